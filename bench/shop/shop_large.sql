/* What a busy shop has beside its fleet, catalogue, sheets and accounts,
   always the same; run last, on top of fleet/fleet_large.sql (aircraft 1
   to 500), stock/articles_large.sql (suppliers 1001 to 1040, articles 2
   to 20001), workshop/sheets_large.sql (operators 2001 to 2050,
   technicians 3001 to 3006, sheets from 1000001) and
   accounts/accounts_large.sql (headings "HANG" and "REGL"):
   - five years of purchase orders, two a week from 2021-01-04 (520,
     numbered from their sequence), six lines each, received a week
     after the order but for the last month's;
   - a work order a quarter for each of the first 250 aircraft (5,000,
     numbered from their sequence), with the aircraft's engine, propeller
     and magneto lines;
   - the shop's own hours: every working day each technician spends an
     hour on a post that is not billed (about 7,800 activities);
   - every finished sheet invoiced as the invoicing does it ("ENTR" at
     its total, the sheet flagged), paid a month later ("REGL").
   Rows are written as they are stored (the orders' totals follow their
   lines through their triggers).  One statement: run it as it is from a
   program, or inside SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE W INTEGER = 0;
DECLARE K INTEGER;
DECLARE L INTEGER;
DECLARE N INTEGER;
DECLARE A INTEGER;
DECLARE Q INTEGER;
DECLARE T INTEGER;
DECLARE POSTE INTEGER;
DECLARE D DATE;
DECLARE DEBUT DATE = '2021-01-04';
DECLARE S INTEGER;
DECLARE C INTEGER;
DECLARE TOTAL NUMERIC(15, 2);
BEGIN
  /* purchase orders */
  WHILE (W < 260) DO
  BEGIN
    K = 0;
    WHILE (K < 2) DO
    BEGIN
      N = NEXT VALUE FOR GEN_IDCDE;
      D = DATEADD(W * 7 + K * 3 DAY TO DEBUT);
      INSERT INTO TBCOMMANDE (IDCDE, DCDE, IDFOURNIS, ADRFOURNIS, TEXTELIBRE, TTVA)
      VALUES (:N, :D, 1001 + MOD(:N, 40), 'Fournisseur aéronautique ' || (1 + MOD(:N, 40)) || ASCII_CHAR(10)
              || (1 + MOD(:N, 40)) || ' rue des Hangars' || ASCII_CHAR(10) || '31700 Blagnac',
              'Livraison à l''atelier, hangar 2', 20);
      L = 1;
      WHILE (L <= 6) DO
      BEGIN
        A = 2 + MOD(N * 61 + L * 7919, 20000);
        INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
        VALUES (:N, :L, :A, 'Pièce de rechange n° ' || :A, 'PN-' || LPAD(:A, 6, '0'), 1 + MOD(:L * 3, 7),
                MOD(:A * 7919, 50000) / 100.0 + 0.5);
        L = L + 1;
      END
      IF (W < 256) THEN
        UPDATE TBCOMMANDE SET DRECEPT = DATEADD(7 DAY TO :D) WHERE IDCDE = :N;
      K = K + 1;
    END
    W = W + 1;
  END
  /* work orders */
  A = 1;
  WHILE (A <= 250) DO
  BEGIN
    Q = 0;
    WHILE (Q < 20) DO
    BEGIN
      N = NEXT VALUE FOR GEN_IDBON;
      INSERT INTO TBBONLANC (IDBON, IDAIRCRAFT, DBON, LNATTRVVIS, LNATTRVPGM, LVISALANC, LLIBCN, LLIBSB, LTRVSUP1)
      VALUES (:N, :A, DATEADD(MOD(:A, 60) DAY TO DATEADD(:Q * 3 MONTH TO :DEBUT)), 'Visite 100 h', 'Programme d''entretien PE-01',
              'Le chef d''atelier', 'Consignes de navigabilité applicables', 'Bulletins service applicables',
              IIF(MOD(:Q, 4) = 0, 'Remplacement de la batterie', NULL));
      INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV)
      VALUES (:N, 1, -1, 'Lycoming', 'O-360-A3A', 'L-' || :A, '2450h00', '850h00', '2000h00');
      INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV)
      VALUES (:N, 2, 0, 'Sensenich', '76EM8S5-0-60', 'H-' || :A, '1200h00', '300h00', '2000h00');
      INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV)
      VALUES (:N, 3, 1, 'Slick', '4371', 'M-' || :A, '900h00', '100h00', '500h00');
      Q = Q + 1;
    END
    A = A + 1;
  END
  /* the shop's own hours */
  POSTE = NEXT VALUE FOR GEN_IDPOSTE;
  INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (:POSTE, 'Rangement, formation', 'N');
  D = DEBUT;
  WHILE (D < DATE '2026-01-01') DO
  BEGIN
    IF (EXTRACT(WEEKDAY FROM D) BETWEEN 1 AND 5) THEN
    BEGIN
      T = 3001;
      WHILE (T <= 3006) DO
      BEGIN
        INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, NBHEURE, NBHEURESUP, IDPOSTE, REMARKS)
        VALUES (:T, :D, NEXT VALUE FOR GEN_IDCRA, 0, 1, 0, :POSTE, 'Rangement du magasin');
        T = T + 1;
      END
    END
    D = D + 1;
  END
  /* the finished sheets invoiced and paid */
  FOR SELECT E.IDENTRETIEN, E.IDCLIENT, E.DATE_SOR, E.PMOVISTTC + E.PMOSUPTTC + E.PTOTARTTTC FROM VENTRETIEN E
      WHERE E.DATE_SOR IS NOT NULL AND E.IDENTRETIEN < 2000000 ORDER BY E.IDENTRETIEN INTO :S, :C, :D, :TOTAL
  DO
  BEGIN
    UPDATE TBENTRETIEN SET BFAC = 'Y' WHERE IDENTRETIEN = :S;
    INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDENTRETIEN,
                          IDTYPEPAIE)
    VALUES (NEXT VALUE FOR GEN_IDOPECPT, :C, :D, 'ENTR', 'D', :TOTAL, 0, 'Fiche d''entretien n°' || :S, :S, 'INT');
    INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
    VALUES (NEXT VALUE FOR GEN_IDOPECPT, :C, DATEADD(1 MONTH TO :D), 'REGL', 'C', 0, :TOTAL, 'Règlement', 'CHQ');
  END
END
