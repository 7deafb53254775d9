/* Demo: two orders to the demo suppliers.  The oil and filters from Aéro
   Pièces Services came in last month (their quantities are in the stock);
   the spark plugs and Rotax filters from Hélices et Moteurs de l'Est are
   awaited. */
INSERT INTO TBCOMMANDE (IDCDE, DCDE, IDFOURNIS, ADRFOURNIS, TEXTELIBRE, TTVA)
VALUES (26000001, '2026-11-09', 7,
  'Aéro Pièces Services' || ASCII_CHAR(10) || 'M. Luc Perrin' || ASCII_CHAR(10) || 'ZI des Guillements'
  || ASCII_CHAR(10) || '14 rue de l''Industrie' || ASCII_CHAR(10) || '31200 Toulouse' || ASCII_CHAR(10) || 'France',
  'Adresse de Livraison : ' || ASCII_CHAR(10) || 'Atelier Aéro du Lac' || ASCII_CHAR(10) || 'Aérodrome de Lac-Vert'
  || ASCII_CHAR(10) || 'Hangar 4' || ASCII_CHAR(10) || 'Route de la Tour' || ASCII_CHAR(10) || '74210 Lac-Vert'
  || ASCII_CHAR(10) || 'France' || ASCII_CHAR(10) || 'Compte client n° 40871 - livraison avant 17h.', 20);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000001, 1, 2, 'Huile Aeroshell W100 Plus 15W50 (1 l)', 'AS-W100P-1L', 24, 12.00);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000001, 2, 7, 'Filtre à huile Champion CH48110-1', 'CH48110-1', 6, 32.00);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000001, 3, 10, 'Filtre à air Brackett BA-5110', 'BA-5110', 2, 39.00);
UPDATE TBCOMMANDE SET DRECEPT = '2026-11-16' WHERE IDCDE = 26000001;

INSERT INTO TBCOMMANDE (IDCDE, DCDE, IDFOURNIS, ADRFOURNIS, TEXTELIBRE, TTVA)
VALUES (26000002, '2026-12-08', 8,
  'Hélices et Moteurs de l''Est' || ASCII_CHAR(10) || '2 allée des Mécaniciens' || ASCII_CHAR(10)
  || '67960 Entzheim' || ASCII_CHAR(10) || 'France',
  'Adresse de Livraison : ' || ASCII_CHAR(10) || 'Atelier Aéro du Lac' || ASCII_CHAR(10) || 'Aérodrome de Lac-Vert'
  || ASCII_CHAR(10) || 'Hangar 4' || ASCII_CHAR(10) || 'Route de la Tour' || ASCII_CHAR(10) || '74210 Lac-Vert'
  || ASCII_CHAR(10) || 'France' || ASCII_CHAR(10) || 'Urgent : visite 100 h du F-GKQA prévue le 18/12.', 20);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000002, 1, 13, 'Bougie Champion REM38E', 'REM38E', 12, 27.00);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000002, 2, 16, 'Bougie NGK DCPR8E (Rotax)', 'DCPR8E', 8, 8.00);
INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
VALUES (26000002, 3, 9, 'Filtre à huile Rotax 825701', '825701', 4, 24.60);
COMMIT;
