/* A large shop, always the same: 500 aircraft of 40 tracked items each
   (20 ATA types, two items of each, engines, propellers and magnetos among
   them) and 5 years of weekly hour additions per aircraft (130,000 rows of
   TBHISTOADDHOUR, numbered from their sequence as ADD_AVION_HOUR numbers
   them, so that the next real addition finds its number free).  Fitting
   dates and figures are fixed; only the remaining calendar figures depend
   on the day it is read.  Needs the reference lists of db/ (types,
   follow-ups, units, actions).  One statement: run it as it is from a
   program, or inside SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE J INTEGER;
DECLARE K INTEGER;
DECLARE CELL INTEGER;
DECLARE ADDM INTEGER;
DECLARE T INTEGER;
DECLARE DEBUT DATE = '2021-01-04';
BEGIN
  WHILE (I <= 500) DO
  BEGIN
    CELL = 60000 + MOD(I * 7919, 3000) * 60;
    INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUF, HDVCELLDERRG,
                         HDVCELLDERVIS, DDEBACT, DATEPRMCDN)
    VALUES (:I, 'F-L' || LPAD(:I, 3, '0'), 'Robin', 'DR400-140B', 'SN' || :I, 'DR400/140B', :CELL,
            :CELL, 0, '2010-01-01', '2010-01-01');
    /* five years of weekly additions; the counters end at their sum */
    K = 0;
    WHILE (K < 260) DO
    BEGIN
      ADDM = 30 + MOD(I * 31 + K * 17, 120);
      INSERT INTO TBHISTOADDHOUR (IDHISTOADDHOUR, IDAIRCRAFT, HDVCELLNEUFAVANT, ADDHOUR, COPECRE, DCRE)
      VALUES (NEXT VALUE FOR GEN_IDHISTOADDHOUR, :I, :CELL, :ADDM, 'SYSDBA', DATEADD(:K * 7 DAY TO CAST(:DEBUT AS TIMESTAMP)));
      CELL = CELL + ADDM;
      K = K + 1;
    END
    UPDATE TBAVION SET HDVCELLNEUF = :CELL, HDVCELLDERRG = :CELL, HDVCELLDERVIS = MOD(:CELL, 3000)
    WHERE ID = :I;
    J = 0;
    WHILE (J < 40) DO
    BEGIN
      T = CASE MOD(J, 20) WHEN 0 THEN 72 WHEN 1 THEN 60 WHEN 2 THEN 74 WHEN 3 THEN 79
          WHEN 4 THEN 21 WHEN 5 THEN 22 WHEN 6 THEN 23 WHEN 7 THEN 24 WHEN 8 THEN 25
          WHEN 9 THEN 26 WHEN 10 THEN 27 WHEN 11 THEN 28 WHEN 12 THEN 29 WHEN 13 THEN 30
          WHEN 14 THEN 31 WHEN 15 THEN 32 WHEN 16 THEN 33 WHEN 17 THEN 34 WHEN 18 THEN 35
          ELSE 37 END;
      /* fitted 400 to 2400 days before the end of the history, with
         potentials that leave a few items due on each aircraft */
      INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, PN,
                                IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE,
                                POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
      VALUES (:I, 'EQP', :T, 1 + :J / 20, 'Equipement ' || :J || ' de l''appareil ' || :I,
              'S' || :I || '-' || :J, 'P-' || :T || '-' || :J, MOD(:I + :J, 4),
              DATEADD(-(400 + MOD(:I * 13 + :J * 101, 2000)) DAY TO DATE '2025-12-29'),
              MOD(:J * 97, 500) * 60, (500 + MOD(:J * 97, 500)) * 60,
              DATEADD(-(400 + MOD(:I * 13 + :J * 101, 2000)) DAY TO DATE '2025-12-29'),
              :CELL - (200 + MOD(:I * 17 + :J * 29, 1500)) * 60,
              4 + MOD(:I + :J * 3, 12), 2,
              (1500 + MOD(:I * 11 + :J * 37, 2000)) * 60 + MOD(:J * 97, 500) * 60,
              MOD(:J, 6));
      J = J + 1;
    END
    I = I + 1;
  END
END
