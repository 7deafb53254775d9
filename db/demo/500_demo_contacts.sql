/* Demo contacts: the shop, the five operators of the demo fleet (1 to 5),
   suppliers and technicians.
   Civilities 0 M., 1 Mme, 2 Société, 3 Association; statuses 0 Actif,
   1 Radié. */

UPDATE TBCLIENT SET
  RAISOC = 'Atelier Aéro du Lac', CODECIV = 2,
  ADRESSE1 = 'Aérodrome de Lac-Vert', ADRESSE2 = 'Hangar 4', ADRESSE3 = 'Route de la Tour',
  CODEPOSTAL = '74210', VILLE = 'Lac-Vert', PAYS = 'France',
  TELBUR = '04 50 12 34 56', TELPORT = '06 12 34 56 78', FAX = '04 50 12 34 57',
  EMAIL = 'atelier@aero-du-lac.fr',
  TEXTELIBRE = 'Atelier d''entretien agréé. Ouvert du lundi au vendredi, 8h-12h et 13h30-18h.'
WHERE IDCLIENT = 0;

UPDATE TBPARAM SET VPARAM = 'FR.CAMO.0421' WHERE CPARAM = 'NAGREMENT' AND COALESCE(VPARAM, '') = '';

/* Operators */
INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (1, 1, 3, 'Aéroclub du Lac-Vert', 0, 'Pierre', 'Marchand',
  'Aérodrome de Lac-Vert', 'BP 12', NULL, '74210', 'Lac-Vert', 'France',
  NULL, '04 50 12 40 00', '06 71 22 33 44', NULL, 'president@aeroclub-lacvert.fr',
  'GERANT', NULL, 'Président : Pierre Marchand. Trésorière : Anne Girod (factures).');

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (2, 1, 0, NULL, 0, 'Jean', 'Dupuis',
  '12 chemin des Prés', NULL, NULL, '74200', 'Thonon-les-Bains', 'France',
  '04 50 71 00 12', NULL, '06 08 09 10 11', NULL, 'jean.dupuis@example.fr',
  'GERANT', NULL, NULL);

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (3, 1, 1, 'Alpes Vol Loisirs SARL', 0, 'Claire', 'Bonnet',
  '5 avenue de Genève', 'Bâtiment B', NULL, '74000', 'Annecy', 'France',
  NULL, '04 50 45 67 89', '06 33 44 55 66', '04 50 45 67 90', 'contact@alpes-vol.fr',
  'GERANT', NULL, 'Location d''avions. Contact technique : Claire Bonnet.');

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (4, 1, 1, NULL, 0, 'Sophie', 'Lambert',
  '3 rue du Lac', NULL, NULL, '1260', 'Nyon', 'Suisse',
  '+41 22 361 00 00', NULL, '+41 79 123 45 67', NULL, 's.lambert@example.ch',
  'GERANT', NULL, NULL);

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (5, 1, 3, 'Club ULM des Trois Lacs', 0, 'Marc', 'Favre',
  'Base ULM des Trois Lacs', NULL, NULL, '74500', 'Évian-les-Bains', 'France',
  NULL, NULL, '06 45 67 89 01', NULL, 'club@ulm-troislacs.fr',
  'GERANT', NULL, NULL);

/* An operator struck off, without aircraft. */
INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (6, 1, 0, NULL, 1, 'Henri', 'Rochat',
  '8 impasse des Tilleuls', NULL, NULL, '74140', 'Douvaine', 'France',
  '04 50 94 11 22', NULL, NULL, NULL, NULL,
  'GERANT', DATE '2024-06-30', 'Avion vendu en 2024.');

/* Suppliers */
INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (7, 2, 0, 'Aéro Pièces Services', 0, 'Luc', 'Perrin',
  'ZI des Guillements', '14 rue de l''Industrie', NULL, '31200', 'Toulouse', 'France',
  NULL, '05 61 00 11 22', NULL, '05 61 00 11 23', 'commandes@aeropieces.example.fr',
  'GERANT', NULL, 'Franco de port à partir de 300 € HT. Compte client n° 40871.');

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (8, 2, 2, 'Hélices et Moteurs de l''Est', 0, NULL, NULL,
  '2 allée des Mécaniciens', NULL, NULL, '67960', 'Entzheim', 'France',
  NULL, '03 88 00 22 33', NULL, NULL, 'atelier@hme.example.fr',
  'GERANT', NULL, 'Révisions générales moteurs et hélices.');

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (9, 2, 1, 'Avionique Savoie', 0, 'Nadia', 'Chevalier',
  '40 rue des Écrins', NULL, NULL, '73100', 'Aix-les-Bains', 'France',
  NULL, '04 79 61 00 00', '06 20 30 40 50', NULL, 'sav@avionique-savoie.example.fr',
  'GERANT', NULL, NULL);

/* Technicians */
INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (10, 3, 0, NULL, 0, 'Thomas', 'Berger',
  '21 rue des Alpes', NULL, NULL, '74210', 'Lac-Vert', 'France',
  '04 50 12 77 88', NULL, '06 55 44 33 22', NULL, 't.berger@aero-du-lac.fr',
  'GERANT', NULL, 'Licence B1. Chef d''atelier.');

INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODECIV, RAISOC, CODESTATUT, PRENOM, NOM,
  ADRESSE1, ADRESSE2, ADRESSE3, CODEPOSTAL, VILLE, PAYS, TELDOM, TELBUR, TELPORT, FAX, EMAIL,
  COPECRE, DFINACT, TEXTELIBRE)
VALUES (11, 3, 1, NULL, 0, 'Julie', 'Morel',
  '4 place du Marché', NULL, NULL, '74200', 'Thonon-les-Bains', 'France',
  NULL, NULL, '06 77 88 99 00', NULL, 'j.morel@aero-du-lac.fr',
  'GERANT', NULL, 'Mécanicienne, licence B1 en cours.');

ALTER SEQUENCE GEN_IDCLIENT RESTART WITH 11;
COMMIT;
