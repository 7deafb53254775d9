/* Demo maintenance sheets: one per followed aircraft (1 to 4), written
   through the procedures as the screen does: the 50 h visit with oil,
   filters and spark plugs, some additional work, the technicians' visit
   hours of the period attached.  The two older ones are finished (exit
   date set), the others still in the shop; none is invoiced. */

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE AC INTEGER;
  DECLARE VARIABLE OP INTEGER;
  DECLARE VARIABLE HDV INTEGER;
  DECLARE VARIABLE DENT DATE;
  DECLARE VARIABLE DSOR DATE;
  DECLARE VARIABLE FICHE INTEGER;
  DECLARE VARIABLE CR INTEGER;
  DECLARE VARIABLE MSG VARCHAR(255);
  DECLARE VARIABLE L INTEGER;
  DECLARE VARIABLE TECH INTEGER;
  DECLARE VARIABLE DACT DATE;
  DECLARE VARIABLE IDCRA INTEGER;
  DECLARE VARIABLE MINUTES INTEGER;
  DECLARE VARIABLE TAUX NUMERIC(15, 2);
  DECLARE VARIABLE TVA NUMERIC(5, 2);
BEGIN
  SELECT PVTTC, TTVA FROM TBARTICLE WHERE IDART = 1 INTO :TAUX, :TVA;
  K = 1;
  WHILE (K <= 4) DO
  BEGIN
    AC = NULL;
    SELECT ID, IDCLIENT, HDVCELLNEUF FROM TBAVION WHERE ID = :K INTO :AC, :OP, :HDV;
    IF (AC IS NOT NULL AND OP IS NOT NULL) THEN
    BEGIN
      DENT = DATEADD(-(30 - 6 * K) DAY TO CURRENT_DATE);
      DSOR = IIF(K <= 2, DATEADD(4 DAY TO DENT), NULL);
      SELECT CR, MSG, ID FROM INSERT_TBENTRETIEN(:OP, :AC, 'Visite 50 h', :DENT, :DSOR, :HDV, 'N',
        'Vidange moteur, remplacement du filtre à huile' || ASCII_CHAR(10) ||
        'Contrôle et nettoyage des bougies' || ASCII_CHAR(10) ||
        'Contrôle des freins et des pneumatiques' || ASCII_CHAR(10) ||
        'Graissage des commandes, contrôle des câbles' || ASCII_CHAR(10) ||
        'Essai moteur au point fixe',
        IIF(MOD(:K, 2) = 1, 'Remplacement d''une chambre à air train principal gauche', NULL),
        0, :TVA, :TAUX, 0, IIF(MOD(:K, 2) = 1, 75, 0), 'GERANT')
      INTO :CR, :MSG, :FICHE;
      IF (CR <> 0) THEN
        EXCEPTION E_ENTRETIEN MSG;
      /* the visit hours of the period charged on the sheet */
      MINUTES = 0;
      FOR SELECT A.IDTECH, A.DATEACT, A.ID, CAST((A.NBHEURE + A.NBHEURESUP) * 60 AS INTEGER) FROM TBCRA A
          JOIN TBCRAPOSTE P ON P.IDPOSTE = A.IDPOSTE AND P.FACTURABLE = 'Y'
          WHERE A.IDCLIENT = :OP AND A.IDAIRCRAFT = :AC AND A.IDENTRETIEN IS NULL
            AND A.DATEACT >= :DENT AND A.DATEACT <= COALESCE(:DSOR, CURRENT_DATE)
          INTO :TECH, :DACT, :IDCRA, :L DO
      BEGIN
        SELECT CR, MSG FROM LINK_TBCRA(:FICHE, :FICHE, :DACT, :TECH, :IDCRA) INTO :CR, :MSG;
        IF (CR <> 0) THEN
          EXCEPTION E_ENTRETIEN MSG;
        MINUTES = MINUTES + L;
      END
      IF (MINUTES = 0) THEN MINUTES = 150;
      UPDATE TBENTRETIEN SET MOVISTOT = :MINUTES WHERE IDENTRETIEN = :FICHE;
      /* oil, filter, plugs as sold */
      SELECT CR FROM INSERT_TBENTRETIENLIG(:FICHE, 2, (SELECT LDESART FROM TBARTICLE WHERE IDART = 2), 0, 20,
        (SELECT PVTTC FROM TBARTICLE WHERE IDART = 2), 6, 'N', 'GERANT') INTO :CR;
      SELECT CR FROM INSERT_TBENTRETIENLIG(:FICHE, 7, (SELECT LDESART FROM TBARTICLE WHERE IDART = 7), 0, 20,
        (SELECT PVTTC FROM TBARTICLE WHERE IDART = 7), 1, 'N', 'GERANT') INTO :CR;
      SELECT CR FROM INSERT_TBENTRETIENLIG(:FICHE, 17, (SELECT LDESART FROM TBARTICLE WHERE IDART = 17), 0, 20,
        (SELECT PVTTC FROM TBARTICLE WHERE IDART = 17), 8, 'N', 'GERANT') INTO :CR;
      IF (MOD(K, 2) = 1) THEN
        SELECT CR FROM INSERT_TBENTRETIENLIG(:FICHE, 20, (SELECT LDESART FROM TBARTICLE WHERE IDART = 20), 0, 20,
          (SELECT PVTTC FROM TBARTICLE WHERE IDART = 20), 1, 'N', 'GERANT') INTO :CR;
      ELSE
        SELECT CR FROM INSERT_TBENTRETIENLIG(:FICHE, 14, 'Bougie Champion REM40E (fournie par l''exploitant)', 0, 20,
          0, 8, 'Y', 'GERANT') INTO :CR;
    END
    K = K + 1;
  END
END^
SET TERM ; ^
COMMIT;
