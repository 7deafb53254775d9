/* Five years of a busy shop's maintenance sheets, always the same, on top
   of bench/fleet/fleet_large.sql (aircraft 1 to 500) and
   bench/stock/articles_large.sql (articles 2 to 20001): 50 operators
   (2001 to 2050, aircraft n run by 2001 + n mod 50), 6 technicians and a
   billable post; from 2021-01-04, each week 12 sheets
   (3,120 in all, numbered from 1000001) on the aircraft in turn, each with
   8 article lines and 2 activities of the week attached; the sheets of the
   last year still open, the others finished and invoiced flags left 'N'.
   Sheet 2000000 (aircraft 1, its operator 2002) carries 100 lines: the one a
   screen opens.  Rows are written as they are stored (the stock follows
   the lines through its trigger).  One statement: run it as it is from a
   program, or inside SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE W INTEGER = 0;
DECLARE K INTEGER;
DECLARE L INTEGER;
DECLARE N INTEGER = 1000000;
DECLARE AC INTEGER;
DECLARE OP INTEGER;
DECLARE POSTE INTEGER;
DECLARE D DATE;
DECLARE DEBUT DATE = '2021-01-04';
DECLARE ART INTEGER;
BEGIN
  WHILE (I <= 50) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, CODESTATUT, ADRESSE1, CODEPOSTAL, VILLE)
    VALUES (2000 + :I, 1, 'Aéro-club de la vallée n° ' || :I, 0, :I || ' avenue de l''Aérodrome', '31000', 'Toulouse');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 6) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, NOM, PRENOM, CODESTATUT)
    VALUES (3000 + :I, 3, 'Technicien ' || :I, 'Prénom', 0);
    I = I + 1;
  END
  /* each aircraft run by one of them */
  UPDATE TBAVION SET IDCLIENT = 2001 + MOD(ID, 50) WHERE ID <= 500;
  POSTE = NEXT VALUE FOR GEN_IDPOSTE;
  INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (:POSTE, 'Atelier (banc)', 'Y');
  WHILE (W < 260) DO
  BEGIN
    K = 0;
    WHILE (K < 12) DO
    BEGIN
      N = N + 1;
      AC = 1 + MOD(W * 12 + K, 500);
      OP = 2001 + MOD(AC, 50);
      D = DATEADD(W * 7 + MOD(K, 5) DAY TO DEBUT);
      INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENT, BFAC,
                               TEXTE1, TEXTE2, PUMOHTX, MOTTVA, PUMOTTC, MOVISTOT, MOSUPTOT)
      VALUES (:N, :OP, :AC, 'Visite 50 h', :D, IIF(:W < 208, DATEADD(3 DAY TO :D), NULL), 60000 + :W * 60, 'N',
              'Vidange moteur, remplacement du filtre à huile' || ASCII_CHAR(10) || 'Contrôle des freins',
              IIF(MOD(:K, 3) = 0, 'Remplacement d''une chambre à air', NULL),
              65.00, 20.00, 78.00, 90 + MOD(:K * 37, 300), IIF(MOD(:K, 3) = 0, 75, 0));
      L = 1;
      WHILE (L <= 8) DO
      BEGIN
        ART = 2 + MOD(N * 8 + L * 7919, 20000);
        INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, IDART, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS)
        VALUES (:N, :L, :ART, 'Pièce de rechange n° ' || :ART, 10.00 + :L, 20.00, (10.00 + :L) * 1.2, 1 + MOD(:L, 3),
                IIF(:L = 8, 'Y', 'N'));
        L = L + 1;
      END
      INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, IDAIRCRAFT, NBHEURE, NBHEURESUP, IDPOSTE, REMARKS, IDENTRETIEN)
      VALUES (3001 + MOD(:K, 6), :D, NEXT VALUE FOR GEN_IDCRA, :OP, :AC, 1.5, 0, :POSTE, 'Visite 50 h : carter', :N);
      INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, IDAIRCRAFT, NBHEURE, NBHEURESUP, IDPOSTE, REMARKS, IDENTRETIEN)
      VALUES (3001 + MOD(:K + 1, 6), DATEADD(1 DAY TO :D), NEXT VALUE FOR GEN_IDCRA, :OP, :AC, 2.25, 0.25, :POSTE,
              'Freins et pneumatiques', :N);
      K = K + 1;
    END
    W = W + 1;
  END
  /* the sheet of 100 lines */
  INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENT, BFAC,
                           TEXTE1, TEXTE2, PUMOHTX, MOTTVA, PUMOTTC, MOVISTOT, MOSUPTOT)
  VALUES (2000000, 2002, 1, 'Visite 100 h', '2025-12-01', '2025-12-05', 61000, 'N',
          'Visite 100 h selon programme d''entretien' || ASCII_CHAR(10) || 'Révision des magnétos',
          'Remplacement du pare-brise', 65.00, 20.00, 78.00, 1290, 315);
  L = 1;
  WHILE (L <= 100) DO
  BEGIN
    INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, IDART, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS)
    VALUES (2000000, :L, 1 + :L, 'Pièce de rechange n° ' || (1 + :L) || ' pour cellule et moteur', 10.00 + :L, 20.00,
            (10.00 + :L) * 1.2, 1 + MOD(:L, 4), 'N');
    L = L + 1;
  END
END
