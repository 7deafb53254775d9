/* The accounts of the shop of stats_large.sql (run after it): every sheet
   invoiced on its exit date under "ENTR" (its total incl. VAT), one in
   fifty cancelled by a counter-entry ten days later, a yearly fee ("COT")
   per operator in January, a payment ("REGL") a month after each invoice
   and a monthly hangar rent ("HANG") for one operator in four: about
   16,000 operations.  One statement, as stats_large.sql. */
EXECUTE BLOCK AS
DECLARE N INTEGER = 0;
DECLARE S INTEGER;
DECLARE C INTEGER;
DECLARE D DATE;
DECLARE T NUMERIC(15, 2);
DECLARE Y INTEGER;
DECLARE M INTEGER;
BEGIN
  INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) VALUES ('REGL', 'Règlement', 'C', 'Y', 'N');
  INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) VALUES ('HANG', 'Location hangar', 'D', 'N', 'N');
  FOR SELECT E.IDENTRETIEN, E.IDCLIENT, E.DATE_SOR, E.PMOVISTTC + E.PMOSUPTTC + E.PTOTARTTTC FROM VENTRETIEN E
      ORDER BY E.IDENTRETIEN INTO :S, :C, :D, :T
  DO
  BEGIN
    N = N + 1;
    INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDENTRETIEN,
                          IDTYPEPAIE)
    VALUES (:N, :C, :D, 'ENTR', 'D', :T, 0, 'Fiche d''entretien n°' || :S, :S, 'INT');
    IF (MOD(S, 50) = 0) THEN
    BEGIN
      N = N + 1;
      INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE,
                            IDANNULE)
      VALUES (:N, :C, :D + 10, 'ENTR', 'C', 0, :T, 'Annulation', 'INT', :N - 1);
    END
    ELSE
    BEGIN
      N = N + 1;
      INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
      VALUES (:N, :C, DATEADD(1 MONTH TO :D), 'REGL', 'C', 0, :T, 'Règlement', 'CHQ');
    END
  END
  Y = 2021;
  WHILE (Y <= 2025) DO
  BEGIN
    C = 1;
    WHILE (C <= 200) DO
    BEGIN
      N = N + 1;
      INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
      VALUES (:N, :C, CAST(:Y || '-01-15' AS DATE), 'COT', 'D', 150, 0, 'Cotisation ' || :Y, 'CHQ');
      IF (MOD(C, 4) = 0) THEN
      BEGIN
        M = 1;
        WHILE (M <= 12) DO
        BEGIN
          N = N + 1;
          INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
          VALUES (:N, :C, CAST(:Y || '-' || :M || '-01' AS DATE), 'HANG', 'D', 85, 0, 'Hangar', 'VIR');
          M = M + 1;
        END
      END
      C = C + 1;
    END
    Y = Y + 1;
  END
END
