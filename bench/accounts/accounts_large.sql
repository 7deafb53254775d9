/* A large shop's accounts, always the same: 2,000 operators (numbers
   20001 to 22000, one in twenty struck off) and five years of operations
   up to the day: the membership fee every 1 December (one operator in
   ten a year late), hangar rent every month, a payment every other month,
   a counter-entry now and then; about 190,000 operations.  Needs the
   headings and payment types of db/.  One statement: run it as it is from
   a program, or inside SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE C INTEGER = 20001;
DECLARE M INTEGER;
DECLARE ID INTEGER;
DECLARE H INTEGER;
DECLARE D DATE;
DECLARE DEBUT DATE;
DECLARE LOYER NUMERIC(15, 2);
BEGIN
  INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) VALUES ('HANG', 'Location hangar', 'D', 'N', 'N');
  INSERT INTO TBRUBRIQUE (IDRUB, LIBRUB, IDTYPECPT, BANQUE_CHEQUE, RONLY) VALUES ('REGL', 'Règlement', 'C', 'Y', 'N');
  DEBUT = DATEADD(-60 MONTH TO CURRENT_DATE);
  WHILE (C <= 22000) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, PRENOM, NOM, CODESTATUT, VILLE, DFINACT)
    VALUES (:C, 1, IIF(MOD(:C, 3) = 0, 'Aéroclub n° ' || :C, NULL), 'Pilote', 'Exploitant ' || :C, 0, 'Annecy',
            IIF(MOD(:C, 20) = 0, DATEADD(-MOD(:C, 400) DAY TO CURRENT_DATE), NULL));
    LOYER = 150 + MOD(:C * 37, 200) + MOD(:C, 100) / 100.0;
    M = 0;
    WHILE (M < 60) DO
    BEGIN
      D = DATEADD(:M MONTH TO DEBUT);
      ID = NEXT VALUE FOR GEN_IDOPECPT;
      H = ID;
      INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
      VALUES (:ID, :C, :D, 'HANG', 'D', :LOYER, 0, 'Location hangar', 'INT');
      IF (MOD(M, 2) = 1) THEN
      BEGIN
        ID = NEXT VALUE FOR GEN_IDOPECPT;
        INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE,
                              BANQUE, REF_BANQUE)
        VALUES (:ID, :C, DATEADD(3 DAY TO :D), 'REGL', 'C', 0, 2 * :LOYER - IIF(MOD(:C + :M, 7) = 0, 10, 0),
                'Virement', 'VIR', 'BNP', 'VIR ' || :ID);
      END
      IF (EXTRACT(MONTH FROM D) = 12 AND NOT (MOD(C, 10) = 0 AND M >= 48)) THEN
      BEGIN
        ID = NEXT VALUE FOR GEN_IDOPECPT;
        INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE)
        VALUES (:ID, :C, DATEADD(1 - EXTRACT(DAY FROM :D) DAY TO :D), 'COT', 'D', 150, 0, 'Cotisation', 'INT');
      END
      IF (MOD(C * 13 + M, 97) = 0) THEN
      BEGIN
        ID = NEXT VALUE FOR GEN_IDOPECPT;
        INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT, IDTYPEPAIE,
                              IDANNULE)
        VALUES (:ID, :C, DATEADD(1 DAY TO :D), 'HANG', 'C', 0, :LOYER, 'Annulation', 'INT', :H);
      END
      M = M + 1;
    END
    C = C + 1;
  END
END
