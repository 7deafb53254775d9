/* Demo work orders: the 100 h visit of F-GKQA last week, with the situation
   of its airframe, engine and propeller at the end of the work; the annual
   visit of F-HBXC a month ago, an SB applied and work deferred. */

INSERT INTO TBBONLANC (IDBON, IDAIRCRAFT, DBON, LNATTRVVIS, LNATTRVPGM, LVISALANC, LVISAEXEC,
  LLIBCN, LLIBSB, LVISACNLANC, LVISACNEXEC, LTRVSUP1, LTRVSUPLANC, LTRVSUPEXEC, LTRVREPORT,
  LAMENDPAGE, LAMENDEDIT, LAMENDNUM, LAMENDDATE, COPECRE, DCRE)
VALUES (1, 1, DATEADD(-7 DAY TO CURRENT_DATE),
  'Visite 100 h cellule, moteur et hélice selon programme d''entretien Robin DR400.',
  'Programme d''entretien PE-DR400-120 rév. 4 : visite 100 h, vidange et filtre à huile, '
  || 'contrôle compressions, bougies nettoyées et permutées.',
  'P. Morel', 'P. Morel - L. Besson',
  'CN 2025-0187 (Robin) contrôle ferrure de train', 'Robin SB 145',
  'P. Morel', 'L. Besson',
  '
- Programmés : remplacement du joint de hublot gauche.


- Découverts en visite : pneu principal droit usé, remplacé (P/N 15x6.00-6).',
  'P. Morel', 'L. Besson',
  'Peinture du capot moteur écaillée : à reprendre à la visite 50 h.',
  '1', '1', '0', '01/01/2026', 'GERANT', DATEADD(-7 DAY TO CURRENT_TIMESTAMP));

INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (1, 1, -1, 'Robin', 'DR400-120 Petit Prince', '2198', '8452h35', '42h35', '1452h35', 'GERANT');
INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (1, 2, 0, NULL, 'Moteur Lycoming O-235-L2A', 'L-21345-15', '6792h35', NULL, '1562h35', 'GERANT');
INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (1, 3, 1, NULL, 'Hélice bois Evra D6-161-M', 'E-3356', '962h35', NULL, '552h35', 'GERANT');

INSERT INTO TBBONLANC (IDBON, IDAIRCRAFT, DBON, LNATTRVVIS, LNATTRVPGM, LVISALANC, LVISAEXEC,
  LLIBCN, LLIBSB, LVISACNLANC, LVISACNEXEC, LTRVSUP1, LTRVSUPLANC, LTRVSUPEXEC, LTRVREPORT,
  LAMENDPAGE, LAMENDEDIT, LAMENDNUM, LAMENDDATE, COPECRE, DCRE)
VALUES (2, 2, DATEADD(-1 MONTH TO CURRENT_DATE),
  'Visite annuelle cellule et moteur.',
  'Programme constructeur Cessna 172S : inspection annuelle, ELT testée, magnétos calées.',
  'L. Besson', 'L. Besson',
  NULL, 'Lycoming SB 388C', 'L. Besson', 'L. Besson',
  NULL, NULL, NULL,
  'Siège pilote : rail à remplacer (pièce commandée).',
  '1', '1', '0', '01/01/2026', 'GERANT', DATEADD(-1 MONTH TO CURRENT_TIMESTAMP));

INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (2, 1, -1, 'Cessna', '172S Skyhawk SP', '172S11245', '3120h10', '55h10', '3120h10', 'GERANT');
INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (2, 2, 0, NULL, 'Moteur Lycoming IO-360-L2A', 'L-34127-51A', '3120h10', NULL, '470h10', 'GERANT');
INSERT INTO TBBONLANCEQP (IDBON, ID, IDTYPE, LMARQUE, LTYPE, LSN, LHT, LHR, LHGV, COPECRE)
VALUES (2, 3, 1, NULL, 'Hélice McCauley 1C235/LFA7570', 'ZA1234', '2360h10', NULL, '1020h10', 'GERANT');

ALTER SEQUENCE GEN_IDBON RESTART WITH 2;
COMMIT;
