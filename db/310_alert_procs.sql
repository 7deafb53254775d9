/* Alert procedures.  Each is called as a selectable procedure and returns
   one row. */

SET TERM ^ ;

/* A whole number from TBPARAM, brought within the setting's bounds
   (PARAM_BORNES) when it has some: a value stored before the bounds, or
   past them, never makes a computation overflow.  0 when the value is
   missing or not a whole number (as the program reads it). */
CREATE PROCEDURE GET_PARAM_ENTIER (CPARAM VARCHAR(20))
RETURNS (VALEUR INTEGER)
AS
DECLARE VARIABLE V VARCHAR(255);
DECLARE VARIABLE N BIGINT;
DECLARE VARIABLE MINI INTEGER;
DECLARE VARIABLE MAXI INTEGER;
BEGIN
  VALEUR = 0;
  SELECT TRIM(VPARAM) FROM TBPARAM WHERE CPARAM = :CPARAM INTO :V;
  IF (V SIMILAR TO '[-]?[0-9]{1,18}') THEN
    N = CAST(V AS BIGINT);
  ELSE IF (V SIMILAR TO '[-]?[0-9]+') THEN
    N = IIF(V STARTING WITH '-', -999999999999999999, 999999999999999999);
  IF (N IS NOT NULL) THEN
  BEGIN
    SELECT MINI, MAXI FROM PARAM_BORNES(:CPARAM) INTO :MINI, :MAXI;
    IF (N < MINI) THEN N = MINI;
    IF (N > MAXI) THEN N = MAXI;
    IF (N BETWEEN -2147483648 AND 2147483647) THEN
      VALEUR = N;
  END
  SUSPEND;
END^

/* Creates one alert, status 0, for each item of a followed aircraft (no
   end of follow-up, or one not passed yet) whose remaining calendar
   potential is at most ALERTEJOUR days or whose remaining hours are at most
   ALERTEHEUR hours: equipment, repetitive AD/SB and visits.  An item that
   still has an alert, whatever its status, gets no second one.
   NBALARME: the number of alerts created.
   The items are read aircraft by aircraft: with the aircraft given, the
   views read its row once and then its items, instead of reading the
   aircraft row again for each item of the fleet (a wide row: its free
   text). */
CREATE PROCEDURE GENE_ALARME (USERNAME VARCHAR(63))
RETURNS (NBALARME INTEGER)
AS
DECLARE VARIABLE JOURS INTEGER;
DECLARE VARIABLE MINUTES BIGINT;
DECLARE VARIABLE IDAVION INTEGER;
DECLARE VARIABLE TYP VARCHAR(3);
DECLARE VARIABLE IDTYPE INTEGER;
DECLARE VARIABLE IDITEM INTEGER;
BEGIN
  NBALARME = 0;
  SELECT VALEUR FROM GET_PARAM_ENTIER('ALERTEJOUR') INTO :JOURS;
  SELECT VALEUR FROM GET_PARAM_ENTIER('ALERTEHEUR') INTO :MINUTES;
  MINUTES = MINUTES * 60;

  FOR SELECT A.ID FROM TBAVION A
      WHERE (A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE)
      INTO :IDAVION
  DO
    FOR SELECT E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP
        FROM VEQUIPEMENT E
        WHERE E.IDAIRCRAFT = :IDAVION
          AND (E.POTRESCAL <= :JOURS OR E.POTRESHDV <= :MINUTES)
        UNION ALL
        SELECT 'VIS', 5, V.IDVIS
        FROM VVISITE V
        WHERE V.IDAIRCRAFT = :IDAVION
          AND (V.POTRESCAL <= :JOURS OR V.POTRESHDV <= :MINUTES)
        INTO :TYP, :IDTYPE, :IDITEM
    DO
    BEGIN
      IF (NOT EXISTS (SELECT 1 FROM TBALARME L
                      WHERE L.IDAIRCRAFT = :IDAVION AND L.TYPTYPEEQP = :TYP
                        AND L.IDTYPEEQP = :IDTYPE AND L.IDEQP = :IDITEM)) THEN
      BEGIN
        INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP,
                              IDSTATUTALERTE, COPECRE, DCRE)
        VALUES (NEXT VALUE FOR GEN_IDALARME, :IDAVION, :TYP, :IDTYPE, :IDITEM,
                0, CURRENT_USER, CURRENT_TIMESTAMP);
        NBALARME = NBALARME + 1;
        /* another workstation created it meanwhile: it exists, nothing to do */
        WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
             GDSCODE update_conflict, GDSCODE deadlock DO
        BEGIN
        END
      END
    END
  SUSPEND;
END^

/* Changes the status of an alert.  The item given must still be the
   alert's: the list the user acted on may be out of date. */
CREATE PROCEDURE UPDATE_ALARME (
  IDALARME INTEGER, IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3),
  IDTYPEEQP INTEGER, IDEQP INTEGER, IDSTATUTALERTE INTEGER,
  USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE LIB VARCHAR(32);
BEGIN
  CR = 1;
  SELECT LIB FROM TBSTATUTALERTE WHERE ID = :IDSTATUTALERTE INTO :LIB;
  IF (NOT EXISTS (SELECT 1 FROM TBALARME WHERE IDALARME = :IDALARME)) THEN
    MSG = 'Alerte introuvable : elle a peut-être été supprimée entre-temps. Rafraîchissez la liste des alertes.';
  ELSE IF (LIB IS NULL) THEN
    MSG = 'Statut d''alerte inconnu : aucune modification.';
  ELSE
  BEGIN
    UPDATE TBALARME
    SET IDSTATUTALERTE = :IDSTATUTALERTE, COPEMAJ = CURRENT_USER, DMAJ = CURRENT_TIMESTAMP
    WHERE IDALARME = :IDALARME
      AND IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP;
    IF (ROW_COUNT = 0) THEN
      MSG = 'Cette alerte ne correspond plus à l''élément affiché : aucune modification. Rafraîchissez la liste des alertes.';
    ELSE
    BEGIN
      CR = 0;
      MSG = 'Alerte n° ' || IDALARME || ' : statut « ' || LIB || ' » enregistré.';
    END
    /* another workstation changed or deleted it meanwhile */
    WHEN GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Cette alerte vient d''être modifiée depuis un autre poste : aucune modification. '
         || 'Rafraîchissez la liste des alertes et réessayez.';
    END
  END
  SUSPEND;
END^

/* Deletes an alert, only when its STORED status is 2: the status the
   program passes is not trusted. */
CREATE PROCEDURE DELETE_ALARME (IDALARME INTEGER, IDSTATUTALERTE INTEGER)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE LIB VARCHAR(32);
DECLARE VARIABLE LIB2 VARCHAR(32);
BEGIN
  CR = 1;
  MSG = NULL;
  BEGIN
    DELETE FROM TBALARME WHERE IDALARME = :IDALARME AND IDSTATUTALERTE = 2;
    IF (ROW_COUNT > 0) THEN
    BEGIN
      CR = 0;
      MSG = 'Alerte n° ' || IDALARME || ' supprimée.';
    END
    /* another workstation changed or deleted it meanwhile */
    WHEN GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock DO
      MSG = 'Cette alerte vient d''être modifiée depuis un autre poste : elle n''a pas été supprimée. '
         || 'Rafraîchissez la liste des alertes et réessayez.';
  END
  IF (MSG IS NULL) THEN
  BEGIN
    SELECT S.LIB FROM TBALARME L INNER JOIN TBSTATUTALERTE S ON S.ID = L.IDSTATUTALERTE
    WHERE L.IDALARME = :IDALARME INTO :LIB;
    SELECT LIB FROM TBSTATUTALERTE WHERE ID = 2 INTO :LIB2;
    IF (LIB IS NULL) THEN
      MSG = 'Alerte introuvable : elle a peut-être déjà été supprimée.';
    ELSE
      MSG = 'Suppression refusée : seule une alerte au statut « ' || COALESCE(LIB2, '2')
         || ' » peut être supprimée (statut actuel : « ' || LIB || ' »).';
  END
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

GRANT SELECT ON TBPARAM TO PROCEDURE GET_PARAM_ENTIER;
GRANT EXECUTE ON PROCEDURE PARAM_BORNES TO PROCEDURE GET_PARAM_ENTIER;

GRANT EXECUTE ON PROCEDURE GET_PARAM_ENTIER TO PROCEDURE GENE_ALARME;
GRANT SELECT ON VEQUIPEMENT TO PROCEDURE GENE_ALARME;
GRANT SELECT ON VVISITE TO PROCEDURE GENE_ALARME;
GRANT SELECT ON TBAVION TO PROCEDURE GENE_ALARME;
GRANT SELECT, INSERT ON TBALARME TO PROCEDURE GENE_ALARME;
GRANT USAGE ON SEQUENCE GEN_IDALARME TO PROCEDURE GENE_ALARME;

GRANT SELECT, UPDATE ON TBALARME TO PROCEDURE UPDATE_ALARME;
GRANT SELECT ON TBSTATUTALERTE TO PROCEDURE UPDATE_ALARME;

GRANT SELECT, DELETE ON TBALARME TO PROCEDURE DELETE_ALARME;
GRANT SELECT ON TBSTATUTALERTE TO PROCEDURE DELETE_ALARME;

GRANT EXECUTE ON PROCEDURE GENE_ALARME TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE GENE_ALARME TO ROLE USERTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_ALARME TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_ALARME TO ROLE USERTAVMR;
GRANT EXECUTE ON PROCEDURE DELETE_ALARME TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE DELETE_ALARME TO ROLE USERTAVMR;
COMMIT;
