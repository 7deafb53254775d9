/* A large catalogue, always the same: 12 families, 40 suppliers and
   20,000 articles after the labour article (codes 2 to 20001), half of
   them with a managed stock, one in seven at or below its alert level,
   a quarter counted in decimals.  Needs the reference lists of db/
   (statuses).  One statement: run it as it is from a program, or inside
   SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE I INTEGER = 2;
DECLARE F INTEGER = 2;
DECLARE S INTEGER = 1;
DECLARE PA NUMERIC(15, 2);
BEGIN
  WHILE (F <= 13) DO
  BEGIN
    INSERT INTO TBFAMILLEART (IDFAMART, LDESFAMART) VALUES (:F, 'Famille ' || :F);
    F = F + 1;
  END
  WHILE (S <= 40) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, CODESTATUT, ADRESSE1, CODEPOSTAL, VILLE)
    VALUES (1000 + :S, 2, 'Fournisseur aéronautique ' || :S, 0, :S || ' rue des Hangars', '31700', 'Blagnac');
    S = S + 1;
  END
  WHILE (I <= 20001) DO
  BEGIN
    PA = MOD(I * 7919, 50000) / 100.0 + 0.5;
    INSERT INTO TBARTICLE (IDART, IDFAMART, LDESART, PN, STK_GEST, QTEUNITE, STK_RESTANT, STK_ALRT,
                           PATTC, PVTTC, TTVA, IDFOURNIS)
    VALUES (:I, 2 + MOD(:I, 12), 'Pièce de rechange n° ' || :I || ' pour cellule et moteur',
            'PN-' || LPAD(:I, 6, '0'), IIF(MOD(:I, 2) = 0, 'Y', 'N'), IIF(MOD(:I, 4) = 0, 1, 0),
            MOD(:I * 13, 40), MOD(:I, 7) * 3, :PA, :PA * 1.35, IIF(MOD(:I, 10) = 0, 5.5, 20),
            IIF(MOD(:I, 9) = 0, NULL, 1001 + MOD(:I, 40)));
    I = I + 1;
  END
END
