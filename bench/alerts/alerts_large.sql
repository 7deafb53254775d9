/* A shop of 125 aircraft of 40 items each, one alert per item (5,000
   alerts, statuses in turn 0, 1, 2), always the same but for the dates,
   which are counted back from the day it runs.  The alerts are numbered
   from their sequence, as the generation numbers them, so that the next
   one finds its number free.  Needs the reference lists of db/.  One
   statement: run it as it is from a program, or inside SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE J INTEGER;
DECLARE N INTEGER = 1;
BEGIN
  WHILE (I <= 125) DO BEGIN
    INSERT INTO TBAVION (ID, IMMAT, CONSTRUCTEUR, MODELE, SN, PN, HDVCELLNEUF, DDEBACT, DATEPRMCDN)
    VALUES (1000 + :I, 'F-B' || LPAD(:I, 3, '0'), 'Robin', 'DR400-120', 'SN' || :I, 'PN-400', 180000 + :I * 60,
            DATEADD(-3000 DAY TO CURRENT_DATE), DATEADD(-3000 DAY TO CURRENT_DATE));
    J = 0;
    WHILE (J < 40) DO BEGIN
      INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, PN, IDTYPESUIVI,
                                DATEPRPOSE, HDVAVPOSE, HTAVPOSE, DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION)
      VALUES (1000 + :I, 'EQP', 21 + MOD(:J, 10), 1 + :J / 10, 'Equipement de test ' || :J || ' avec une designation longue',
              'S' || :I || '-' || :J, 'P-' || :J, 2, DATEADD(-400 DAY TO CURRENT_DATE), 3000, 6000,
              DATEADD(-350 DAY TO CURRENT_DATE), 170000, 12, 1, 36000, 0);
      INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE, COPECRE, DCRE)
      VALUES (NEXT VALUE FOR GEN_IDALARME, 1000 + :I, 'EQP', 21 + MOD(:J, 10), 1 + :J / 10, MOD(:N, 3), 'SYSDBA',
              CURRENT_TIMESTAMP);
      N = N + 1;
      J = J + 1;
    END
    I = I + 1;
  END
END
