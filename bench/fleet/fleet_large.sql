/* A large shop, always the same: 500 aircraft of 40 tracked items each
   (20 ATA types, two items of each, engines, propellers and magnetos among
   them), 4 repetitive AD/SB and 5 visits each, and 5 years of weekly hour
   additions per aircraft (130,000 rows of TBHISTOADDHOUR, numbered from
   their sequence as ADD_AVION_HOUR numbers them, so that the next real
   addition finds its number free).  The equipment's fitting dates and
   figures are fixed, so only its remaining calendar figures depend on the
   day it is read; AD/SB and visits count back from the day it runs.
   Needs the reference lists of db/ (types, follow-ups, units, actions).
   One statement: run it as it is from a program, or inside SET TERM in
   isql. */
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
    /* four repetitive AD/SB (types 0 AD and 1 SB, two of each) and five
       visits, applied and executed lately, counted back from the day it
       runs so that about as many stay due whenever it is run */
    INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, SB_REF,
                              IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE,
                              POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
    VALUES (:I, 'ABS', 0, 1, 'Inspection ferrures de voilure (100 h)', 'F-2005-117', 'AD F-2005-117R2',
            1, CURRENT_DATE - MOD(:I * 11, 300), 0, 0, CURRENT_DATE - MOD(:I * 11, 300),
            :CELL - MOD(:I * 17, 105) * 60, NULL, NULL, 6000, 3);
    INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, SB_REF,
                              IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE,
                              POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
    VALUES (:I, 'ABS', 0, 2, 'Rails de sièges (12 mois)', '87-20-03', 'AD 87-20-03R2',
            0, CURRENT_DATE - MOD(:I * 19, 380), 0, 0, CURRENT_DATE - MOD(:I * 19, 380),
            :CELL, 12, 1, NULL, 3);
    INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, SB_REF,
                              IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE,
                              POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
    VALUES (:I, 'ABS', 1, 1, 'Filtre à huile (50 h ou 6 mois)', 'SB 480F', 'SB 480F',
            2, CURRENT_DATE - MOD(:I * 23, 190), 0, 0, CURRENT_DATE - MOD(:I * 23, 190),
            :CELL - MOD(:I * 7, 52) * 60, 6, 1, 3000, 3);
    INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, SB_REF,
                              IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE,
                              POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
    VALUES (:I, 'ABS', 1, 2, 'Silencieux d''échappement (24 mois)', 'SEB07-5', 'SB SEB07-5',
            0, CURRENT_DATE - MOD(:I * 31, 700), 0, 0, CURRENT_DATE - MOD(:I * 31, 700),
            :CELL, 24, 1, NULL, 3);
    /* visit numbers from their sequence, as the program's inserts take them */
    INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT, DDERVIS, HDVCELLDERVIS)
    VALUES (:I, '50h00', 50, NULL, NULL, CURRENT_DATE - MOD(:I * 7, 40), :CELL - MOD(:I * 7 + 3, 60) * 60);
    INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT, DDERVIS, HDVCELLDERVIS)
    VALUES (:I, '100h00 - 12 mois', 100, 12, 1, CURRENT_DATE - MOD(:I * 37, 400),
            :CELL - MOD(:I * 13, 110) * 60);
    INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT, DDERVIS, HDVCELLDERVIS)
    VALUES (:I, '1 années', NULL, 1, 2, CURRENT_DATE - MOD(:I * 53, 380), :CELL);
    INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT, DDERVIS, HDVCELLDERVIS)
    VALUES (:I, '500h00', 500, NULL, NULL, CURRENT_DATE - MOD(:I * 41, 900),
            :CELL - MOD(:I * 29, 520) * 60);
    INSERT INTO TBVISITE (IDAIRCRAFT, DESIGNATION, HDVVIS, CALVIS, CALUNIT, DDERVIS, HDVCELLDERVIS)
    VALUES (:I, '1000h00 - 6 années', 1000, 6, 2, CURRENT_DATE - MOD(:I * 43, 2300),
            :CELL - MOD(:I * 47, 1050) * 60);
    I = I + 1;
  END
END
