/* Alert procedures.  Each is called as a selectable procedure and returns
   one row.  CREATE OR ALTER: the update scripts include this file. */

SET TERM ^ ;

/* A whole number from TBPARAM, brought within the setting's bounds
   (PARAM_BORNES) when it has some: a value stored before the bounds, or
   past them, never makes a computation overflow.  0 when the value is
   missing or not a whole number (as the program reads it). */
CREATE OR ALTER PROCEDURE GET_PARAM_ENTIER (CPARAM VARCHAR(20))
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

/* The alert life cycle.  An item (equipment, AD/SB, visit) is due when
   its aircraft is followed (no end of follow-up, or one not passed yet)
   and its remaining calendar potential is at most ALERTEJOUR days or its
   remaining hours at most ALERTEHEUR hours.
   - A due item without an alert gets one, "Non lue" (0); the user moves
     it between 0 and 1 ("Lue, en attente") through UPDATE_ALARME.
   - An open alert (0 or 1) whose item is no longer due (renewed,
     executed, its potential changed, the hours corrected, the lead times
     changed, the follow-up ended) is marked "Traitée" (2) here, and only
     here: the program cannot send 2.  Only a treated alert may be
     deleted (DELETE_ALARME).
   - An item due again while its alert is treated gets a new unread alert
     in its place (a new number); one whose alert is open gets nothing:
     never two alerts for an item (UQ_TBALARME_ITEM).
   NBALARME: the new unread alerts.
   Cost follows what can be due, not the items of the fleet: one pass
   over the aircraft, each giving its open alerts and, through the
   indexes of the limits kept in TBBUTEE, its due items;
   nothing is written when nothing changed.  A row another workstation
   holds is left to the next generation. */
CREATE OR ALTER PROCEDURE GENE_ALARME (USERNAME VARCHAR(63))
RETURNS (NBALARME INTEGER)
AS
DECLARE VARIABLE JOURS INTEGER;
DECLARE VARIABLE MINUTES BIGINT;
DECLARE VARIABLE DLIM DATE;
DECLARE VARIABLE HLIM BIGINT;
DECLARE VARIABLE IDAVION INTEGER;
DECLARE VARIABLE TYP VARCHAR(3);
DECLARE VARIABLE IDTYPE INTEGER;
DECLARE VARIABLE IDITEM INTEGER;
DECLARE VARIABLE IDAL INTEGER;
DECLARE VARIABLE STATUT INTEGER;
DECLARE VARIABLE SUIVI INTEGER;
BEGIN
  NBALARME = 0;
  SELECT VALEUR FROM GET_PARAM_ENTIER('ALERTEJOUR') INTO :JOURS;
  SELECT VALEUR FROM GET_PARAM_ENTIER('ALERTEHEUR') INTO :MINUTES;
  MINUTES = MINUTES * 60;
  DLIM = CURRENT_DATE + JOURS;

  /* one pass over the aircraft, each row read once */
  FOR SELECT A.ID, A.HDVCELLNEUF + :MINUTES,
             IIF(A.DFINACT IS NULL OR A.DFINACT >= CURRENT_DATE, 1, 0)
      FROM TBAVION A
      INTO :IDAVION, :HLIM, :SUIVI
  DO
  BEGIN
    /* its open alerts whose item is no longer due: treated (the status
       kept out of the index choice: the aircraft's own alerts are few) */
    FOR SELECT L.IDALARME FROM TBALARME L
        WHERE L.IDAIRCRAFT = :IDAVION AND L.IDSTATUTALERTE + 0 < 2
          AND (:SUIVI = 0
               OR NOT EXISTS (SELECT 1 FROM TBBUTEE B
                              WHERE B.IDAIRCRAFT = L.IDAIRCRAFT AND B.TYPTYPEEQP = L.TYPTYPEEQP
                                AND B.IDTYPEEQP = L.IDTYPEEQP AND B.IDEQP = L.IDEQP
                                AND (B.BUTDATE <= :DLIM OR B.BUTHDV <= :HLIM)))
        INTO :IDAL
    DO
    BEGIN
      UPDATE TBALARME SET IDSTATUTALERTE = 2, COPEMAJ = CURRENT_USER, DMAJ = CURRENT_TIMESTAMP
      WHERE IDALARME = :IDAL AND IDSTATUTALERTE < 2;
      WHEN GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock DO
      BEGIN
      END
    END

    /* its due items, through the two indexes: a new alert unless an open
       one is there */
    IF (SUIVI = 1) THEN
      FOR SELECT B.TYPTYPEEQP, B.IDTYPEEQP, B.IDEQP FROM TBBUTEE B
          /* written so, each side finds its index */
          WHERE (B.IDAIRCRAFT = :IDAVION AND B.BUTDATE <= :DLIM)
             OR (B.IDAIRCRAFT = :IDAVION AND B.BUTHDV <= :HLIM)
          INTO :TYP, :IDTYPE, :IDITEM
      DO
      BEGIN
        IDAL = NULL;
        STATUT = NULL;
        SELECT L.IDALARME, L.IDSTATUTALERTE FROM TBALARME L
        WHERE L.IDAIRCRAFT = :IDAVION AND L.TYPTYPEEQP = :TYP
          AND L.IDTYPEEQP = :IDTYPE AND L.IDEQP = :IDITEM
        INTO :IDAL, :STATUT;
        IF (IDAL IS NULL) THEN
        BEGIN
          INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP,
                                IDSTATUTALERTE, COPECRE, DCRE)
          VALUES (NEXT VALUE FOR GEN_IDALARME, :IDAVION, :TYP, :IDTYPE, :IDITEM,
                  0, CURRENT_USER, CURRENT_TIMESTAMP);
          NBALARME = NBALARME + 1;
        END
        ELSE IF (STATUT = 2) THEN
        BEGIN
          UPDATE TBALARME
          SET IDALARME = NEXT VALUE FOR GEN_IDALARME, IDSTATUTALERTE = 0,
              COPECRE = CURRENT_USER, DCRE = CURRENT_TIMESTAMP, COPEMAJ = NULL, DMAJ = NULL
          WHERE IDALARME = :IDAL AND IDSTATUTALERTE = 2;
          NBALARME = NBALARME + ROW_COUNT;
        END
        /* another workstation made or changed it meanwhile: it is done there */
        WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
             GDSCODE update_conflict, GDSCODE deadlock DO
        BEGIN
        END
      END
  END
  SUSPEND;
END^

/* Changes the status of an alert between the two the user gives: 0
   "Non lue" and 1 "Lue, en attente".  "Traitée" (2) is the database's
   word, given by GENE_ALARME; a treated alert keeps it until deleted.
   The item given must still be the alert's: the list the user acted on
   may be out of date. */
CREATE OR ALTER PROCEDURE UPDATE_ALARME (
  IDALARME INTEGER, IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3),
  IDTYPEEQP INTEGER, IDEQP INTEGER, IDSTATUTALERTE INTEGER,
  USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE LIB VARCHAR(32);
DECLARE VARIABLE STOCKE INTEGER;
BEGIN
  CR = 1;
  SELECT LIB FROM TBSTATUTALERTE WHERE ID = :IDSTATUTALERTE INTO :LIB;
  SELECT IDSTATUTALERTE FROM TBALARME WHERE IDALARME = :IDALARME INTO :STOCKE;
  IF (STOCKE IS NULL) THEN
    MSG = 'Alerte introuvable : elle a peut-être été supprimée entre-temps. Rafraîchissez la liste des alertes.';
  ELSE IF (LIB IS NULL) THEN
    MSG = 'Statut d''alerte inconnu : aucune modification.';
  ELSE IF (IDSTATUTALERTE NOT IN (0, 1)) THEN
    MSG = 'Statut « ' || LIB || ' » refusé : une alerte est traitée d''elle-même quand son élément '
       || 'n''est plus à échéance (renouvelé, exécuté). Aucune modification.';
  ELSE
  BEGIN
    UPDATE TBALARME
    SET IDSTATUTALERTE = :IDSTATUTALERTE, COPEMAJ = CURRENT_USER, DMAJ = CURRENT_TIMESTAMP
    WHERE IDALARME = :IDALARME
      AND IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP
      AND IDSTATUTALERTE < 2;
    IF (ROW_COUNT > 0) THEN
    BEGIN
      CR = 0;
      MSG = 'Alerte n° ' || IDALARME || ' : statut « ' || LIB || ' » enregistré.';
    END
    ELSE IF (STOCKE = 2) THEN
      MSG = 'Alerte n° ' || IDALARME || ' traitée : son élément n''est plus à échéance, son statut ne change '
         || 'plus. Elle peut être supprimée.';
    ELSE
      MSG = 'Cette alerte ne correspond plus à l''élément affiché : aucune modification. Rafraîchissez la liste des alertes.';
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
CREATE OR ALTER PROCEDURE DELETE_ALARME (IDALARME INTEGER, IDSTATUTALERTE INTEGER)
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
GRANT SELECT ON TBBUTEE TO PROCEDURE GENE_ALARME;
GRANT SELECT ON TBAVION TO PROCEDURE GENE_ALARME;
GRANT SELECT, INSERT, UPDATE ON TBALARME TO PROCEDURE GENE_ALARME;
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
