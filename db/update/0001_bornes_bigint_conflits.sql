/* Brings a database built by the creation scripts of the first shipped
   version to what they build now: bounded settings (E_PARAM, PARAM_BORNES
   and the TBPARAM_BORNES trigger), alert procedures bounded and answering
   conflicts, aircraft and equipment procedures taking BIGINT figures and
   stamping the connected user, UPDATE_TBAVION given the counters as read,
   and the record of the updates applied.

   Procedures are replaced with CREATE OR ALTER so that their grants, both
   those on them and those to them, stay.  A procedure whose parameters
   change is used by others (CHECK_TBAVION, CHECK_TBEQUIPEMENT): those are
   first emptied so that nothing depends on the old parameters. */

CREATE OR ALTER EXCEPTION E_PARAM 'Paramètre incorrect';
COMMIT;

SET TERM ^ ;
ALTER PROCEDURE INSERT_TBAVION AS BEGIN END^
ALTER PROCEDURE UPDATE_TBAVION AS BEGIN END^
ALTER PROCEDURE INSERT_TBEQUIPEMENT AS BEGIN END^
ALTER PROCEDURE UPDATE_TBEQUIPEMENT AS BEGIN END^
SET TERM ; ^
COMMIT;

-- include 015_param_rules.sql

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
CREATE OR ALTER PROCEDURE GENE_ALARME (USERNAME VARCHAR(63))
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
CREATE OR ALTER PROCEDURE UPDATE_ALARME (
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

GRANT EXECUTE ON PROCEDURE PARAM_BORNES TO PROCEDURE GET_PARAM_ENTIER;
COMMIT;

SET TERM ^ ;
/* The checks shared by creation and update; MSG empty when all pass.  The
   counters come as BIGINT so that a figure past what the columns hold is
   refused here rather than cut down on its way in. */
CREATE OR ALTER PROCEDURE CHECK_TBAVION (
  IMMAT VARCHAR(15), HDVCELLDERVIS BIGINT, HDVCELLDERRG BIGINT, HDVCELLNEUF BIGINT,
  IDCLIENT INTEGER, DDEBACT DATE, DFINACT DATE, MTOW INTEGER, RGPERHDV INTEGER)
RETURNS (MSG VARCHAR(255))
AS
BEGIN
  MSG = '';
  IF (TRIM(COALESCE(IMMAT, '')) = '') THEN
    MSG = 'Immatriculation obligatoire.';
  ELSE IF (IDCLIENT IS NULL) THEN
    MSG = 'Exploitant obligatoire.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBCLIENT C WHERE C.IDCLIENT = :IDCLIENT AND C.IDTYPCONTACT = 1)) THEN
    MSG = 'L''exploitant n°' || IDCLIENT || ' n''existe pas (ou n''est pas un exploitant) : choisissez-en un autre.';
  ELSE IF (COALESCE(HDVCELLDERVIS, 0) < 0 OR COALESCE(HDVCELLDERRG, 0) < 0 OR COALESCE(HDVCELLNEUF, 0) < 0) THEN
    MSG = 'Les heures de la cellule ne peuvent pas être négatives.';
  ELSE IF (HDVCELLDERVIS > 2147483647 OR HDVCELLDERRG > 2147483647 OR HDVCELLNEUF > 2147483647) THEN
    MSG = 'Les heures de la cellule ne peuvent pas dépasser 35791394h07.';
  ELSE IF (DDEBACT IS NULL) THEN
    MSG = 'Date de début de suivi obligatoire';
  ELSE IF (DFINACT IS NOT NULL AND DFINACT < DDEBACT) THEN
    MSG = 'La date de fin de suivi précède la date de début de suivi.';
  ELSE IF (MTOW IS NOT NULL AND MTOW <= 0) THEN
    MSG = 'Masse maximale au déccollage incorrecte.';
  ELSE IF (RGPERHDV IS NOT NULL AND RGPERHDV <= 0) THEN
    MSG = 'Périodicité horaire de la RG incorrecte.';
  SUSPEND;
END^

/* Creates an aircraft.  Its number follows the "NAIRCRAFT" setting (see
   PERIODE_NUMEROTATION): a running number, or the next one after the
   highest already given in the period.
   DMAJ and USERNAME are accepted for the caller's sake; the stamps are the
   server's and the connection's (a name passed could be anybody's). */
CREATE OR ALTER PROCEDURE INSERT_TBAVION (
  DDEBACT DATE, DFINACT DATE, CONSTRUCTEUR VARCHAR(32), MODELE VARCHAR(50),
  SN VARCHAR(32), PN VARCHAR(32), IMMAT VARCHAR(15),
  HDVCELLDERVIS BIGINT, HDVCELLDERRG BIGINT, HDVCELLNEUF BIGINT,
  DMAJ TIMESTAMP, USERNAME VARCHAR(63), IDCLIENT INTEGER, TEXTELIBRE VARCHAR(8000),
  RGPERCAL INTEGER, RGPERHDV INTEGER, DATEDERRG DATE, DATEPRMCDN DATE, MTOW INTEGER)
RETURNS (ID INTEGER, CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE PREFIXE VARCHAR(255);
DECLARE VARIABLE VALIDE BOOLEAN;
DECLARE VARIABLE LARGEUR BIGINT;
DECLARE VARIABLE BASE BIGINT;
DECLARE VARIABLE DERNIER BIGINT;
DECLARE VARIABLE NOUVEAU BIGINT;
BEGIN
  ID = NULL;
  CR = 1;
  SELECT MSG FROM CHECK_TBAVION(:IMMAT, :HDVCELLDERVIS, :HDVCELLDERRG, :HDVCELLNEUF,
    :IDCLIENT, :DDEBACT, :DFINACT, :MTOW, :RGPERHDV) INTO :MSG;
  IF (MSG <> '') THEN
  BEGIN
    MSG = MSG || ' Aucun appareil créé.';
    SUSPEND;
    EXIT;
  END

  EXECUTE PROCEDURE PERIODE_NUMEROTATION 'NAIRCRAFT' RETURNING_VALUES :PREFIXE, :VALIDE, :BASE, :LARGEUR;
  IF (PREFIXE = '') THEN
  BEGIN
    NOUVEAU = NEXT VALUE FOR GEN_IDAIRCRAFT;
    WHILE (EXISTS (SELECT 1 FROM TBAVION A WHERE A.ID = :NOUVEAU)) DO
      NOUVEAU = NEXT VALUE FOR GEN_IDAIRCRAFT;
  END
  ELSE
  BEGIN
    IF (NOT VALIDE) THEN
    BEGIN
      MSG = 'Numérotation des appareils incorrecte (« ' || PREFIXE
         || ' ») : corrigez-la dans Paramètres, IdAppareil. Aucun appareil créé.';
      SUSPEND;
      EXIT;
    END
    DERNIER = NULL;
    SELECT MAX(A.ID) FROM TBAVION A
    WHERE A.ID > :BASE AND A.ID < :BASE + :LARGEUR
    INTO :DERNIER;
    NOUVEAU = COALESCE(DERNIER, BASE) + 1;
    IF (NOUVEAU >= BASE + LARGEUR OR NOUVEAU > 2147483647) THEN
    BEGIN
      MSG = 'Plus aucun numéro d''appareil libre pour cette période avec la numérotation « '
         || PREFIXE || ' » : choisissez-en une autre dans Paramètres, IdAppareil. Aucun appareil créé.';
      SUSPEND;
      EXIT;
    END
  END

  BEGIN
    INSERT INTO TBAVION (ID, DDEBACT, DFINACT, CONSTRUCTEUR, MODELE, SN, PN, IMMAT,
      HDVCELLDERVIS, HDVCELLDERRG, HDVCELLNEUF, DCRE, COPECRE, TEXTELIBRE, IDCLIENT,
      RGPERCAL, RGPERHDV, DATEPRMCDN, DATEDERRG, MTOW)
    VALUES (:NOUVEAU, :DDEBACT, :DFINACT, :CONSTRUCTEUR, :MODELE, :SN, :PN, :IMMAT,
      COALESCE(:HDVCELLDERVIS, 0), COALESCE(:HDVCELLDERRG, 0), COALESCE(:HDVCELLNEUF, 0),
      CURRENT_TIMESTAMP, CURRENT_USER, :TEXTELIBRE, :IDCLIENT,
      :RGPERCAL, :RGPERHDV, :DATEPRMCDN, :DATEDERRG, :MTOW);
    ID = NOUVEAU;
    CR = 0;
    MSG = 'Appareil n°' || NOUVEAU || ' créé.';
    /* another workstation took the same number meanwhile */
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      ID = NULL;
      CR = 1;
      MSG = 'Un autre poste vient de créer un appareil sous le même numéro : validez à nouveau.';
    END
  END
  SUSPEND;
END^

/* HDVCELLDERVISLU, HDVCELLDERRGLU, HDVCELLNEUFLU: the counters as the
   caller read them when the change began.  Hours are added to an aircraft
   at any time from another workstation (ADD_AVION_HOUR): a counter given as
   it was read is left as stored, so that those additions survive; a
   counter the user changed is written only if it is still as read, else
   nothing is written.  USERNAME is ignored, as by INSERT_TBAVION. */
CREATE OR ALTER PROCEDURE UPDATE_TBAVION (
  ID INTEGER,
  DDEBACT DATE, DFINACT DATE, CONSTRUCTEUR VARCHAR(32), MODELE VARCHAR(50),
  SN VARCHAR(32), PN VARCHAR(32), IMMAT VARCHAR(15),
  HDVCELLDERVIS BIGINT, HDVCELLDERRG BIGINT, HDVCELLNEUF BIGINT,
  DMAJ TIMESTAMP, USERNAME VARCHAR(63), IDCLIENT INTEGER, TEXTELIBRE VARCHAR(8000),
  RGPERCAL INTEGER, RGPERHDV INTEGER, DATEDERRG DATE, DATEPRMCDN DATE, MTOW INTEGER,
  HDVCELLDERVISLU INTEGER, HDVCELLDERRGLU INTEGER, HDVCELLNEUFLU INTEGER)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE DERVIS INTEGER;
DECLARE VARIABLE DERRG INTEGER;
DECLARE VARIABLE NEUF INTEGER;
DECLARE VARIABLE CHGDERVIS BOOLEAN;
DECLARE VARIABLE CHGDERRG BOOLEAN;
DECLARE VARIABLE CHGNEUF BOOLEAN;
BEGIN
  CR = 1;
  SELECT A.HDVCELLDERVIS, A.HDVCELLDERRG, A.HDVCELLNEUF FROM TBAVION A WHERE A.ID = :ID
  INTO :DERVIS, :DERRG, :NEUF;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    MSG = 'Appareil n°' || COALESCE(CAST(ID AS VARCHAR(12)), '') || ' introuvable : il a peut-être été supprimé depuis un autre poste.';
    SUSPEND;
    EXIT;
  END
  SELECT MSG FROM CHECK_TBAVION(:IMMAT, :HDVCELLDERVIS, :HDVCELLDERRG, :HDVCELLNEUF,
    :IDCLIENT, :DDEBACT, :DFINACT, :MTOW, :RGPERHDV) INTO :MSG;
  IF (MSG <> '') THEN
  BEGIN
    MSG = MSG || ' Modifications non enregistrées.';
    SUSPEND;
    EXIT;
  END
  CHGDERVIS = HDVCELLDERVIS IS NOT NULL AND HDVCELLDERVIS IS DISTINCT FROM HDVCELLDERVISLU;
  CHGDERRG = HDVCELLDERRG IS NOT NULL AND HDVCELLDERRG IS DISTINCT FROM HDVCELLDERRGLU;
  CHGNEUF = HDVCELLNEUF IS NOT NULL AND HDVCELLNEUF IS DISTINCT FROM HDVCELLNEUFLU;
  IF (CHGDERVIS AND DERVIS IS DISTINCT FROM HDVCELLDERVISLU) THEN
    MSG = 'heures depuis la dernière visite : ' || FN_MINTOHS(DERVIS) || ' enregistrées, '
       || COALESCE(FN_MINTOHS(HDVCELLDERVISLU), '?') || ' lues';
  ELSE IF (CHGDERRG AND DERRG IS DISTINCT FROM HDVCELLDERRGLU) THEN
    MSG = 'heures depuis la dernière RG : ' || FN_MINTOHS(DERRG) || ' enregistrées, '
       || COALESCE(FN_MINTOHS(HDVCELLDERRGLU), '?') || ' lues';
  ELSE IF (CHGNEUF AND NEUF IS DISTINCT FROM HDVCELLNEUFLU) THEN
    MSG = 'heures depuis neuf : ' || FN_MINTOHS(NEUF) || ' enregistrées, '
       || COALESCE(FN_MINTOHS(HDVCELLNEUFLU), '?') || ' lues';
  IF (MSG <> '') THEN
  BEGIN
    MSG = 'Les heures de l''appareil ont été modifiées depuis un autre poste (' || MSG
       || ') : relisez l''appareil avant de changer ses compteurs. Modifications non enregistrées.';
    SUSPEND;
    EXIT;
  END
  BEGIN
    UPDATE TBAVION A SET
      A.DDEBACT = :DDEBACT, A.DFINACT = :DFINACT, A.CONSTRUCTEUR = :CONSTRUCTEUR,
      A.MODELE = :MODELE, A.SN = :SN, A.PN = :PN, A.IMMAT = :IMMAT,
      A.HDVCELLDERVIS = IIF(:CHGDERVIS, :HDVCELLDERVIS, A.HDVCELLDERVIS),
      A.HDVCELLDERRG = IIF(:CHGDERRG, :HDVCELLDERRG, A.HDVCELLDERRG),
      A.HDVCELLNEUF = IIF(:CHGNEUF, :HDVCELLNEUF, A.HDVCELLNEUF),
      A.DMAJ = CURRENT_TIMESTAMP, A.COPEMAJ = CURRENT_USER,
      A.IDCLIENT = :IDCLIENT, A.TEXTELIBRE = :TEXTELIBRE,
      A.RGPERCAL = :RGPERCAL, A.RGPERHDV = :RGPERHDV, A.DATEDERRG = :DATEDERRG,
      A.DATEPRMCDN = :DATEPRMCDN, A.MTOW = :MTOW
    WHERE A.ID = :ID;
    CR = 0;
    MSG = 'Appareil n°' || ID || ' modifié.';
    /* changed (hours added, most often) since this transaction began */
    WHEN GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'L''appareil n°' || ID || ' vient d''être modifié depuis un autre poste : validez à nouveau. '
         || 'Modifications non enregistrées.';
    END
  END
  SUSPEND;
END^

/* Adds MINUTES (signed) to the airframe counters, relative to their current
   values so that two workstations adding at once both count.  NAIRCRAFT is
   the number of aircraft moved (0 when the number is unknown).  USERNAME is
   ignored: the history records the connected user. */
CREATE OR ALTER PROCEDURE ADD_AVION_HOUR (IDAIRCRAFT INTEGER, MINUTES BIGINT, USERNAME VARCHAR(63))
RETURNS (NAIRCRAFT INTEGER)
AS
DECLARE VARIABLE DERVIS BIGINT;
DECLARE VARIABLE DERRG BIGINT;
DECLARE VARIABLE AVANT BIGINT;
DECLARE VARIABLE NEUF BIGINT;
DECLARE VARIABLE ESSAI INTEGER = 0;
DECLARE VARIABLE FAIT BOOLEAN = FALSE;
BEGIN
  NAIRCRAFT = 0;
  IF (MINUTES IS NULL OR IDAIRCRAFT IS NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  /* A try would wait for ever on a change (or lock) of this aircraft that
     the caller's own transaction has not committed: refused instead. */
  IF (EXISTS (SELECT 1 FROM TBAVION A WHERE A.ID = :IDAIRCRAFT
              AND A.RDB$RECORD_VERSION = CURRENT_TRANSACTION)) THEN
    EXCEPTION E_AVION 'Appareil n°' || IDAIRCRAFT || ' modifié dans la transaction en cours : '
      || 'validez ou annulez d''abord cette modification, puis ajoutez les heures.';
  /* Each try runs in a transaction of its own, started after the previous
     one failed: a concurrent addition on the same row is waited for, then
     counted in, instead of being overwritten or refused.  A failed try means
     another addition was committed meanwhile, so a workstation adding in a
     tight loop can make this one lose many tries in a row: the bound only
     guards against looping for ever. */
  WHILE (NOT FAIT) DO
  BEGIN
    ESSAI = ESSAI + 1;
    BEGIN
      IN AUTONOMOUS TRANSACTION DO
      BEGIN
        AVANT = NULL;
        /* The update that follows conflicts if the row changes after this
           read: the try is then made again, so the checks hold. */
        SELECT A.HDVCELLDERVIS, A.HDVCELLDERRG, A.HDVCELLNEUF FROM TBAVION A
        WHERE A.ID = :IDAIRCRAFT
        INTO :DERVIS, :DERRG, :AVANT;
        IF (AVANT IS NOT NULL) THEN
        BEGIN
          /* the counters after the addition, in BIGINT and only once
             MINUTES is known to be within their range: no overflow */
          NEUF = NULL;
          IF (MINUTES BETWEEN -2147483647 AND 2147483647) THEN
          BEGIN
            DERVIS = DERVIS + MINUTES;
            DERRG = DERRG + MINUTES;
            NEUF = AVANT + MINUTES;
          END
          IF (MINUTES < -2147483647 OR DERVIS < 0 OR DERRG < 0 OR NEUF < 0) THEN
            EXCEPTION E_AVION 'Retrait refusé : les heures de la cellule de l''appareil n°' || IDAIRCRAFT || ' deviendraient négatives.';
          IF (MINUTES > 2147483647 OR DERVIS > 2147483647 OR DERRG > 2147483647 OR NEUF > 2147483647) THEN
            EXCEPTION E_AVION 'Ajout refusé : les heures de la cellule de l''appareil n°' || IDAIRCRAFT
              || ' dépasseraient 35791394h07, le plus grand nombre d''heures enregistrable.';
          UPDATE TBAVION A SET
            A.HDVCELLDERVIS = A.HDVCELLDERVIS + :MINUTES,
            A.HDVCELLDERRG = A.HDVCELLDERRG + :MINUTES,
            A.HDVCELLNEUF = A.HDVCELLNEUF + :MINUTES
          WHERE A.ID = :IDAIRCRAFT;
          NAIRCRAFT = ROW_COUNT;
          INSERT INTO TBHISTOADDHOUR (IDHISTOADDHOUR, IDAIRCRAFT, HDVCELLNEUFAVANT, ADDHOUR, COPECRE, DCRE)
          VALUES (NEXT VALUE FOR GEN_IDHISTOADDHOUR, :IDAIRCRAFT, :AVANT, :MINUTES,
                  CURRENT_USER, CURRENT_TIMESTAMP);
        END
      END
      FAIT = TRUE;
      WHEN GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock DO
      BEGIN
        NAIRCRAFT = 0;
        IF (ESSAI >= 1000) THEN
          EXCEPTION E_AVION 'Appareil n°' || IDAIRCRAFT || ' en cours de modification sur un autre poste : ajoutez les heures à nouveau.';
      END
    END
  END
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

GRANT EXECUTE ON FUNCTION FN_MINTOHS TO PROCEDURE UPDATE_TBAVION;
COMMIT;

SET TERM ^ ;

/* Checks shared by insert and update; MSG is null when all is well.  The
   hour figures (minutes) come as BIGINT so that one past what the columns
   hold is refused here rather than cut down on its way in. */
CREATE OR ALTER PROCEDURE CHECK_TBEQUIPEMENT (
  IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3), IDTYPEEQP INTEGER,
  DESIGNATION VARCHAR(63), IDTYPESUIVI INTEGER, POTCAL INTEGER,
  POTCALUNIT INTEGER, POTHDV BIGINT, HDVAVPOSE BIGINT, HTAVPOSE BIGINT,
  HDVPOSE BIGINT, IDTYPEACTION INTEGER)
RETURNS (MSG VARCHAR(255))
AS
BEGIN
  MSG = NULL;
  IF (NOT EXISTS (SELECT 1 FROM TBAVION WHERE ID = :IDAIRCRAFT)) THEN
    MSG = 'Appareil n° ' || COALESCE(IDAIRCRAFT, '?') || ' inconnu : aucune modification.';
  ELSE IF (TYPTYPEEQP IS NULL OR TYPTYPEEQP NOT IN ('EQP', 'ABS')) THEN
    MSG = 'Nature d''élément suivi inconnue : aucune modification.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBTYPEEQUIP
                       WHERE TYP = :TYPTYPEEQP AND ID = :IDTYPEEQP)) THEN
    MSG = 'Type d''équipement inconnu : aucune modification.';
  ELSE IF (TRIM(COALESCE(DESIGNATION, '')) = '') THEN
    MSG = 'Désignation obligatoire.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBTYPESUIVI WHERE ID = :IDTYPESUIVI)) THEN
    MSG = 'Type de suivi inconnu : aucune modification.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBTYPEACTION WHERE ID = :IDTYPEACTION)) THEN
    MSG = 'Type d''action inconnu : aucune modification.';
  ELSE IF (POTCALUNIT IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM TBCALUNIT WHERE ID = :POTCALUNIT)) THEN
    MSG = 'Unité calendaire inconnue : aucune modification.';
  ELSE IF (POTCAL < 0) THEN
    MSG = 'Potentiel calendaire incorrect.';
  ELSE IF (POTHDV < 0 OR HDVAVPOSE < 0 OR HTAVPOSE < 0 OR HDVPOSE < 0) THEN
    MSG = 'Les heures et les potentiels ne peuvent pas être négatifs.';
  ELSE IF (POTHDV > 2147483647 OR HDVAVPOSE > 2147483647 OR HTAVPOSE > 2147483647
           OR HDVPOSE > 2147483647) THEN
    MSG = 'Les heures et les potentiels ne peuvent pas dépasser 35791394h07.';
  ELSE IF (HTAVPOSE < HDVAVPOSE) THEN
    MSG = 'Statut des équipements au moment de la pose : les HT ne peuvent être inférieures aux HGV.';
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE INSERT_TBEQUIPEMENT (
  IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3), NEWIDTYPEEQP INTEGER,
  DESIGNATION VARCHAR(63), SN VARCHAR(32), PN VARCHAR(32),
  DATEPRPOSE DATE, DATEPOSE DATE, POTCAL INTEGER, POTCALUNIT INTEGER,
  POTHDV BIGINT, IDTYPESUIVI INTEGER, USERNAME VARCHAR(63),
  HDVAVPOSE BIGINT, HTAVPOSE BIGINT, HDVPOSE BIGINT,
  IDTYPEACTION INTEGER, SB_REF VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), IDEQP INTEGER)
AS
BEGIN
  CR = 1;
  IDEQP = NULL;
  SELECT MSG FROM CHECK_TBEQUIPEMENT(:IDAIRCRAFT, :TYPTYPEEQP, :NEWIDTYPEEQP,
    :DESIGNATION, :IDTYPESUIVI, :POTCAL, :POTCALUNIT, :POTHDV, :HDVAVPOSE,
    :HTAVPOSE, :HDVPOSE, :IDTYPEACTION) INTO :MSG;
  IF (MSG IS NULL) THEN
  BEGIN
    SELECT COALESCE(MAX(IDEQP), 0) + 1 FROM TBEQUIPEMENT
    WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :NEWIDTYPEEQP
    INTO :IDEQP;
    INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP,
      DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE,
      DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION, SB_REF,
      COPECRE, DCRE)
    VALUES (:IDAIRCRAFT, :TYPTYPEEQP, :NEWIDTYPEEQP, :IDEQP,
      TRIM(:DESIGNATION), :SN, :PN, :IDTYPESUIVI, :DATEPRPOSE, :HDVAVPOSE,
      :HTAVPOSE, :DATEPOSE, :HDVPOSE, :POTCAL, :POTCALUNIT, :POTHDV,
      :IDTYPEACTION, :SB_REF, CURRENT_USER, CURRENT_TIMESTAMP);
    CR = 0;
    MSG = 'Elément « ' || TRIM(DESIGNATION) || ' » créé (n° ' || IDEQP || ' de son type).';
    /* another workstation took the number meanwhile */
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      IDEQP = NULL;
      MSG = 'Un autre poste modifie les équipements de cet appareil : veuillez valider à nouveau.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE UPDATE_TBEQUIPEMENT (
  IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3), IDTYPEEQP INTEGER, IDEQP INTEGER,
  NEWIDTYPEEQP INTEGER, DESIGNATION VARCHAR(63), SN VARCHAR(32), PN VARCHAR(32),
  DATEPRPOSE DATE, DATEPOSE DATE, POTCAL INTEGER, POTCALUNIT INTEGER,
  POTHDV BIGINT, IDTYPESUIVI INTEGER, USERNAME VARCHAR(63),
  HDVAVPOSE BIGINT, HTAVPOSE BIGINT, HDVPOSE BIGINT,
  IDTYPEACTION INTEGER, SB_REF VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE NEWIDEQP INTEGER;
BEGIN
  CR = 1;
  IF (NOT EXISTS (SELECT 1 FROM TBEQUIPEMENT
                  WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
                    AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP)) THEN
  BEGIN
    MSG = 'Equipement introuvable : il a peut-être été supprimé ou renuméroté entre-temps. Aucune modification.';
    SUSPEND;
    EXIT;
  END
  NEWIDTYPEEQP = COALESCE(NEWIDTYPEEQP, IDTYPEEQP);
  SELECT MSG FROM CHECK_TBEQUIPEMENT(:IDAIRCRAFT, :TYPTYPEEQP, :NEWIDTYPEEQP,
    :DESIGNATION, :IDTYPESUIVI, :POTCAL, :POTCALUNIT, :POTHDV, :HDVAVPOSE,
    :HTAVPOSE, :HDVPOSE, :IDTYPEACTION) INTO :MSG;
  IF (MSG IS NULL) THEN
  BEGIN
    NEWIDEQP = IDEQP;
    IF (NEWIDTYPEEQP <> IDTYPEEQP) THEN
      SELECT COALESCE(MAX(IDEQP), 0) + 1 FROM TBEQUIPEMENT
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :NEWIDTYPEEQP
      INTO :NEWIDEQP;
    UPDATE TBEQUIPEMENT
    SET IDTYPEEQP = :NEWIDTYPEEQP, IDEQP = :NEWIDEQP,
        DESIGNATION = TRIM(:DESIGNATION), SN = :SN, PN = :PN,
        IDTYPESUIVI = :IDTYPESUIVI, DATEPRPOSE = :DATEPRPOSE,
        HDVAVPOSE = :HDVAVPOSE, HTAVPOSE = :HTAVPOSE, DATEPOSE = :DATEPOSE,
        HDVPOSE = :HDVPOSE, POTCAL = :POTCAL, POTCALUNIT = :POTCALUNIT,
        POTHDV = :POTHDV, IDTYPEACTION = :IDTYPEACTION, SB_REF = :SB_REF,
        COPEMAJ = CURRENT_USER, DMAJ = CURRENT_TIMESTAMP
    WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP;
    IF (NEWIDTYPEEQP <> IDTYPEEQP) THEN
    BEGIN
      /* close the gap left in the old type */
      UPDATE TBEQUIPEMENT SET IDEQP = -(IDEQP - 1)
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :IDTYPEEQP AND IDEQP > :IDEQP;
      UPDATE TBEQUIPEMENT SET IDEQP = -IDEQP
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :IDTYPEEQP AND IDEQP < 0;
    END
    CR = 0;
    MSG = 'Elément « ' || TRIM(DESIGNATION) || ' » modifié.';
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie les équipements de cet appareil : veuillez valider à nouveau.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE DELETE_TBEQUIPEMENT (
  IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3), IDTYPEEQP INTEGER, IDEQP INTEGER)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE LIB VARCHAR(63);
BEGIN
  CR = 1;
  SELECT COALESCE(DESIGNATION, '') FROM TBEQUIPEMENT
  WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
    AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP
  INTO :LIB;
  IF (LIB IS NULL) THEN
    MSG = 'Equipement introuvable : il a peut-être déjà été supprimé.';
  ELSE
  BEGIN
    DELETE FROM TBEQUIPEMENT
    WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP;
    UPDATE TBEQUIPEMENT SET IDEQP = -(IDEQP - 1)
    WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP > :IDEQP;
    UPDATE TBEQUIPEMENT SET IDEQP = -IDEQP
    WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
      AND IDTYPEEQP = :IDTYPEEQP AND IDEQP < 0;
    CR = 0;
    MSG = 'Elément « ' || COALESCE(TRIM(LIB), '') || ' » supprimé.';
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie les équipements de cet appareil : veuillez recommencer.';
    END
  END
  SUSPEND;
END^

/* SENS: -2 to the first place, -1 up one, 1 down one, 2 to the last place.
   NEWIDEQP: the item's number afterwards (unchanged when refused). */
CREATE OR ALTER PROCEDURE RENUM_TBEQUIPEMENT (
  IDAIRCRAFT INTEGER, TYPTYPEEQP VARCHAR(3), IDTYPEEQP INTEGER, IDEQP INTEGER,
  SENS INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), NEWIDEQP INTEGER)
AS
DECLARE VARIABLE N INTEGER;
BEGIN
  CR = 1;
  NEWIDEQP = IDEQP;
  SELECT COUNT(*) FROM TBEQUIPEMENT
  WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP AND IDTYPEEQP = :IDTYPEEQP
  INTO :N;
  IF (NOT EXISTS (SELECT 1 FROM TBEQUIPEMENT
                  WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
                    AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP)) THEN
    MSG = 'Equipement introuvable : il a peut-être été supprimé ou déplacé entre-temps.';
  ELSE IF (SENS IS NULL OR SENS NOT IN (-2, -1, 1, 2)) THEN
    MSG = 'Sens de déplacement inconnu : aucune modification.';
  ELSE
  BEGIN
    NEWIDEQP = CASE SENS WHEN -2 THEN 1 WHEN -1 THEN IDEQP - 1
                         WHEN 1 THEN IDEQP + 1 ELSE N END;
    IF (NEWIDEQP < 1) THEN
    BEGIN
      NEWIDEQP = IDEQP;
      MSG = 'Cet équipement est déjà le premier de son type.';
    END
    ELSE IF (NEWIDEQP > N) THEN
    BEGIN
      NEWIDEQP = IDEQP;
      MSG = 'Cet équipement est déjà le dernier de son type.';
    END
    ELSE IF (NEWIDEQP = IDEQP) THEN
      MSG = CASE WHEN SENS < 0 THEN 'Cet équipement est déjà le premier de son type.'
                 ELSE 'Cet équipement est déjà le dernier de son type.' END;
    ELSE
    BEGIN
      /* out of the way, shift the others by one, then into its place */
      UPDATE TBEQUIPEMENT SET IDEQP = -(:N + 1)
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = :IDEQP;
      IF (NEWIDEQP < IDEQP) THEN
        UPDATE TBEQUIPEMENT SET IDEQP = -(IDEQP + 1)
        WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
          AND IDTYPEEQP = :IDTYPEEQP AND IDEQP >= :NEWIDEQP AND IDEQP < :IDEQP;
      ELSE
        UPDATE TBEQUIPEMENT SET IDEQP = -(IDEQP - 1)
        WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
          AND IDTYPEEQP = :IDTYPEEQP AND IDEQP > :IDEQP AND IDEQP <= :NEWIDEQP;
      UPDATE TBEQUIPEMENT SET IDEQP = :NEWIDEQP,
             COPEMAJ = CURRENT_USER, DMAJ = CURRENT_TIMESTAMP
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :IDTYPEEQP AND IDEQP = -(:N + 1);
      UPDATE TBEQUIPEMENT SET IDEQP = -IDEQP
      WHERE IDAIRCRAFT = :IDAIRCRAFT AND TYPTYPEEQP = :TYPTYPEEQP
        AND IDTYPEEQP = :IDTYPEEQP AND IDEQP < 0;
      CR = 0;
      MSG = 'Equipement placé en position ' || NEWIDEQP || ' de son type.';
      WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
           GDSCODE update_conflict, GDSCODE deadlock DO
      BEGIN
        CR = 1;
        NEWIDEQP = IDEQP;
        MSG = 'Un autre poste modifie les équipements de cet appareil : veuillez recommencer.';
      END
    END
  END
  SUSPEND;
END^

/* Replaces every item of the kind on IDDEST by copies of IDSOURCE's (same
   types and numbers).  The destination's alerts go with its items; the
   copies get theirs at the next generation. */
CREATE OR ALTER PROCEDURE COPY_TBEQUIPEMENT (
  IDSOURCE INTEGER, IDDEST INTEGER, TYPTYPEEQP VARCHAR(3), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE N INTEGER;
BEGIN
  CR = 1;
  IF (IDSOURCE IS NULL OR IDDEST IS NULL OR IDSOURCE = IDDEST) THEN
    MSG = 'Vous ne pouvez pas recopier les équipements d''un appareil sur le même appareil.';
  ELSE IF (TYPTYPEEQP IS NULL OR TYPTYPEEQP NOT IN ('EQP', 'ABS')) THEN
    MSG = 'Nature d''élément suivi inconnue : aucune modification.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBAVION WHERE ID = :IDSOURCE)) THEN
    MSG = 'Appareil n° ' || IDSOURCE || ' inconnu : aucune modification.';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBAVION WHERE ID = :IDDEST)) THEN
    MSG = 'Appareil n° ' || IDDEST || ' inconnu : aucune modification.';
  ELSE
  BEGIN
    SELECT COUNT(*) FROM TBEQUIPEMENT
    WHERE IDAIRCRAFT = :IDSOURCE AND TYPTYPEEQP = :TYPTYPEEQP INTO :N;
    /* an empty source would only destroy the destination's items */
    IF (N = 0) THEN
      MSG = 'L''appareil n° ' || IDSOURCE || ' n''a aucun élément à recopier : aucune modification.';
    ELSE
    BEGIN
      DELETE FROM TBEQUIPEMENT WHERE IDAIRCRAFT = :IDDEST AND TYPTYPEEQP = :TYPTYPEEQP;
      INSERT INTO TBEQUIPEMENT (IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP,
        DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE,
        DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION, SB_REF,
        COPECRE, DCRE)
      SELECT :IDDEST, TYPTYPEEQP, IDTYPEEQP, IDEQP,
        DESIGNATION, SN, PN, IDTYPESUIVI, DATEPRPOSE, HDVAVPOSE, HTAVPOSE,
        DATEPOSE, HDVPOSE, POTCAL, POTCALUNIT, POTHDV, IDTYPEACTION, SB_REF,
        CURRENT_USER, CURRENT_TIMESTAMP
      FROM TBEQUIPEMENT
      WHERE IDAIRCRAFT = :IDSOURCE AND TYPTYPEEQP = :TYPTYPEEQP;
      CR = 0;
      MSG = N || ' élément(s) recopié(s) de l''appareil n° ' || IDSOURCE
         || ' sur l''appareil n° ' || IDDEST || '.';
      WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
      BEGIN
        CR = 1;
        MSG = 'Un autre poste modifie les équipements de ces appareils : veuillez recommencer.';
      END
    END
  END
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

-- include 990_schema_version.sql
