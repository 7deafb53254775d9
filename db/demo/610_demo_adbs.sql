/* More repetitive AD/SB on the demo fleet, entered as the AD/SB screen
   does: applied at a date and airframe hours (date before fitting = date of
   application, nothing before it), repeated by calendar and/or hours.
   Codes as in 200_demo_fleet.sql; types 0 AD, 1 BS.  Their alerts are
   generated here, as the program would, so that the demo opens without new
   ones.  Columns of each row: aircraft,
   type, number, label, AD/SB number, follow-up, months since the
   application (plus days), airframe hours at it, calendar period and unit,
   hour period, action, SB reference. */
INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, DESIGNATION, SN, IDTYPESUIVI,
  DATEPRPOSE, DATEPOSE, HDVAVPOSE, HTAVPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION, SB_REF)
SELECT R.IDAIRCRAFT, 'ABS', R.IDTYPEEQP, R.IDEQP, R.DESIGNATION, R.SN, R.IDTYPESUIVI,
  DATEADD(-R.MOIS MONTH TO CURRENT_DATE) + R.JOURS, DATEADD(-R.MOIS MONTH TO CURRENT_DATE) + R.JOURS,
  0, 0, R.HDVPOSE * 60, R.POTCAL, R.POTCALUNIT, R.POTHDV * 60, R.IDTYPEACTION, R.SB_REF
FROM (
  /* F-GKQA (8452h35): seat belt buckles every 12 months / 100 h, due in 42 h;
     the fuel selector every 12 months, due in ten days */
  SELECT 1 AS IDAIRCRAFT, 0 AS IDTYPEEQP, 2 AS IDEQP,
    CAST('Boucles de ceintures de sécurité - inspection' AS VARCHAR(63)) AS DESIGNATION,
    CAST('F-2019-0123' AS VARCHAR(32)) AS SN, 2 AS IDTYPESUIVI, 4 AS MOIS, 0 AS JOURS, 8395 AS HDVPOSE,
    CAST(12 AS INTEGER) AS POTCAL, CAST(1 AS INTEGER) AS POTCALUNIT, CAST(100 AS INTEGER) AS POTHDV,
    3 AS IDTYPEACTION, CAST('Robin SB 172' AS VARCHAR(63)) AS SB_REF FROM RDB$DATABASE
  UNION ALL SELECT 1, 0, 3, 'Robinet sélecteur carburant - contrôle du cran', 'F-2016-0087R1', 0, 12, 10, 8120,
    12, 1, NULL, 4, NULL FROM RDB$DATABASE
  /* F-HBXC (3120h10) */
  UNION ALL SELECT 2, 0, 3, 'Tubes de fixation du siège pilote - ressuage', 'US-2011-10-09', 2, 6, 0, 3050,
    12, 1, 100, 3, 'Cessna SEB11-02' FROM RDB$DATABASE
  UNION ALL SELECT 2, 1, 2, 'Lycoming - bagues d''étanchéité de vilebrequin', 'SB 301B', 1, 3, 0, 3040,
    NULL, NULL, 100, 4, NULL FROM RDB$DATABASE
  /* F-GTZP (5631h50): the wing spar every 2 years or 1000 h */
  UNION ALL SELECT 3, 0, 2, 'Longeron d''aile - inspection par courants de Foucault', 'US-2020-24-01', 2, 20, 0, 5210,
    2, 2, 1000, 0, 'Piper SB 1345' FROM RDB$DATABASE
  UNION ALL SELECT 3, 1, 2, 'Lycoming - guides de soupapes, contrôle', 'SB 388C', 1, 2, 0, 5560,
    NULL, NULL, 100, 4, NULL FROM RDB$DATABASE
  /* F-HDAV (1245h20) */
  UNION ALL SELECT 4, 0, 2, 'Fourche de train avant - inspection', 'EASA 2017-0193', 2, 2, 0, 1180,
    12, 1, 100, 3, 'MSB 40NG-032' FROM RDB$DATABASE
  /* F-HRTM (412h05): the Rotax gearbox every 100 h */
  UNION ALL SELECT 5, 0, 1, 'Rotax 912 - embrayage à friction du réducteur', 'EASA 2019-0099', 1, 5, 0, 330,
    NULL, NULL, 100, 4, 'SB-912-071' FROM RDB$DATABASE
) R;

COMMIT;
