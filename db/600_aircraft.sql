/* Aircraft writes and flight hours.

   INSERT_TBAVION creates an aircraft (numbering of the "NAIRCRAFT" setting,
   as INSERT_CLIENT does for contacts) and answers ID, CR, MSG;
   UPDATE_TBAVION answers CR (0 = done) and MSG; it is given the airframe
   counters as they were read, along with the new ones.  An aircraft is deleted by a
   plain DELETE, refused by the foreign keys while it still has items or
   visits; its alerts and its history of hour additions go with it.

   ADD_AVION_HOUR adds a signed number of minutes to the three airframe
   counters and writes one TBHISTOADDHOUR row, in a transaction of its own
   (committed whatever becomes of the caller's).
   The items' hour figures (VEQUIPEMENT) are derived from the airframe hours
   since new, so they follow the addition without being written. */

CREATE EXCEPTION E_AVION 'Appareil incorrect';
CREATE SEQUENCE GEN_IDHISTOADDHOUR;
COMMIT;

CREATE TABLE TBHISTOADDHOUR (
  IDHISTOADDHOUR    INTEGER NOT NULL,
  IDAIRCRAFT        INTEGER NOT NULL,
  HDVCELLNEUFAVANT  INTEGER NOT NULL,
  ADDHOUR           INTEGER NOT NULL,
  COPECRE           VARCHAR(63),
  DCRE              TIMESTAMP,
  CONSTRAINT PK_TBHISTOADDHOUR PRIMARY KEY (IDHISTOADDHOUR),
  CONSTRAINT FK_TBHISTOADDHOUR_AVION FOREIGN KEY (IDAIRCRAFT) REFERENCES TBAVION (ID) ON DELETE CASCADE
);
CREATE INDEX IX_TBHISTOADDHOUR_AIRCRAFT ON TBHISTOADDHOUR (IDAIRCRAFT, IDHISTOADDHOUR);
COMMIT;

SET TERM ^ ;
/* The checks shared by creation and update; MSG empty when all pass.  The
   counters come as BIGINT so that a figure past what the columns hold is
   refused here rather than cut down on its way in.  The dates and names
   added later come last with a default, so that a call
   written before them still runs. */
CREATE PROCEDURE CHECK_TBAVION (
  IMMAT VARCHAR(15), HDVCELLDERVIS BIGINT, HDVCELLDERRG BIGINT, HDVCELLNEUF BIGINT,
  IDCLIENT INTEGER, DDEBACT DATE, DFINACT DATE, MTOW INTEGER, RGPERHDV INTEGER,
  DATEDERRG DATE = NULL, DATEPRMCDN DATE = NULL, CONSTRUCTEUR VARCHAR(32) = NULL,
  MODELE VARCHAR(50) = NULL, SN VARCHAR(32) = NULL, PN VARCHAR(32) = NULL)
RETURNS (MSG VARCHAR(255))
AS
BEGIN
  MSG = '';
  IF (TRIM(COALESCE(IMMAT, '')) = '') THEN
    MSG = 'Immatriculation obligatoire.';
  ELSE IF (MSG_LIGNE(IMMAT, 'Immatriculation') <> '') THEN
    MSG = MSG_LIGNE(IMMAT, 'Immatriculation');
  ELSE IF (MSG_LIGNE(CONSTRUCTEUR, 'Constructeur') <> '') THEN
    MSG = MSG_LIGNE(CONSTRUCTEUR, 'Constructeur');
  ELSE IF (MSG_LIGNE(MODELE, 'Modèle') <> '') THEN
    MSG = MSG_LIGNE(MODELE, 'Modèle');
  ELSE IF (MSG_LIGNE(SN, 'Numéro de série') <> '') THEN
    MSG = MSG_LIGNE(SN, 'Numéro de série');
  ELSE IF (MSG_LIGNE(PN, 'Part number') <> '') THEN
    MSG = MSG_LIGNE(PN, 'Part number');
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
  ELSE IF (MSG_DATE(DDEBACT, 'Date de début de suivi') <> '') THEN
    MSG = MSG_DATE(DDEBACT, 'Date de début de suivi');
  ELSE IF (MSG_DATE(DFINACT, 'Date de fin de suivi') <> '') THEN
    MSG = MSG_DATE(DFINACT, 'Date de fin de suivi');
  ELSE IF (MSG_DATE(DATEDERRG, 'Date de la dernière RG') <> '') THEN
    MSG = MSG_DATE(DATEDERRG, 'Date de la dernière RG');
  ELSE IF (MSG_DATE(DATEPRMCDN, 'Date du premier certificat de navigabilité') <> '') THEN
    MSG = MSG_DATE(DATEPRMCDN, 'Date du premier certificat de navigabilité');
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
CREATE PROCEDURE INSERT_TBAVION (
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
    :IDCLIENT, :DDEBACT, :DFINACT, :MTOW, :RGPERHDV, :DATEDERRG, :DATEPRMCDN,
    :CONSTRUCTEUR, :MODELE, :SN, :PN) INTO :MSG;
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
   nothing is written (CR 2, changed elsewhere).  DMAJLU: the aircraft's
   stamp as read (see MODIFIE_AILLEURS); the hours added do not change it.
   USERNAME is ignored, as by INSERT_TBAVION. */
CREATE PROCEDURE UPDATE_TBAVION (
  ID INTEGER,
  DDEBACT DATE, DFINACT DATE, CONSTRUCTEUR VARCHAR(32), MODELE VARCHAR(50),
  SN VARCHAR(32), PN VARCHAR(32), IMMAT VARCHAR(15),
  HDVCELLDERVIS BIGINT, HDVCELLDERRG BIGINT, HDVCELLNEUF BIGINT,
  DMAJ TIMESTAMP, USERNAME VARCHAR(63), IDCLIENT INTEGER, TEXTELIBRE VARCHAR(8000),
  RGPERCAL INTEGER, RGPERHDV INTEGER, DATEDERRG DATE, DATEPRMCDN DATE, MTOW INTEGER,
  HDVCELLDERVISLU INTEGER, HDVCELLDERRGLU INTEGER, HDVCELLNEUFLU INTEGER, DMAJLU VARCHAR(30) = NULL)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE CREE TIMESTAMP;
DECLARE VARIABLE LE TIMESTAMP;
DECLARE VARIABLE PAR VARCHAR(63);
DECLARE VARIABLE DERVIS INTEGER;
DECLARE VARIABLE DERRG INTEGER;
DECLARE VARIABLE NEUF INTEGER;
DECLARE VARIABLE CHGDERVIS BOOLEAN;
DECLARE VARIABLE CHGDERRG BOOLEAN;
DECLARE VARIABLE CHGNEUF BOOLEAN;
BEGIN
  CR = 1;
  SELECT A.HDVCELLDERVIS, A.HDVCELLDERRG, A.HDVCELLNEUF, A.DCRE, A.DMAJ, A.COPEMAJ FROM TBAVION A WHERE A.ID = :ID
  INTO :DERVIS, :DERRG, :NEUF, :CREE, :LE, :PAR;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    MSG = 'Appareil n°' || COALESCE(CAST(ID AS VARCHAR(12)), '') || ' introuvable : il a peut-être été supprimé depuis un autre poste.';
    SUSPEND;
    EXIT;
  END
  MSG = MODIFIE_AILLEURS('L''appareil n°' || ID, FALSE, :DMAJLU, :CREE, :LE, :PAR);
  IF (MSG IS NOT NULL) THEN
  BEGIN
    CR = 2;
    SUSPEND;
    EXIT;
  END
  SELECT MSG FROM CHECK_TBAVION(:IMMAT, :HDVCELLDERVIS, :HDVCELLDERRG, :HDVCELLNEUF,
    :IDCLIENT, :DDEBACT, :DFINACT, :MTOW, :RGPERHDV, :DATEDERRG, :DATEPRMCDN,
    :CONSTRUCTEUR, :MODELE, :SN, :PN) INTO :MSG;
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
    CR = 2;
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
CREATE PROCEDURE ADD_AVION_HOUR (IDAIRCRAFT INTEGER, MINUTES BIGINT, USERNAME VARCHAR(63))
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

GRANT USAGE ON EXCEPTION E_AVION TO PROCEDURE ADD_AVION_HOUR;

GRANT SELECT ON TBCLIENT TO PROCEDURE CHECK_TBAVION;

GRANT EXECUTE ON PROCEDURE CHECK_TBAVION TO PROCEDURE INSERT_TBAVION;
GRANT SELECT, INSERT ON TBAVION TO PROCEDURE INSERT_TBAVION;
GRANT EXECUTE ON PROCEDURE PERIODE_NUMEROTATION TO PROCEDURE INSERT_TBAVION;
GRANT USAGE ON SEQUENCE GEN_IDAIRCRAFT TO PROCEDURE INSERT_TBAVION;

GRANT EXECUTE ON PROCEDURE CHECK_TBAVION TO PROCEDURE UPDATE_TBAVION;
GRANT SELECT, UPDATE ON TBAVION TO PROCEDURE UPDATE_TBAVION;
GRANT EXECUTE ON FUNCTION FN_MINTOHS TO PROCEDURE UPDATE_TBAVION;

GRANT SELECT, UPDATE ON TBAVION TO PROCEDURE ADD_AVION_HOUR;
GRANT INSERT ON TBHISTOADDHOUR TO PROCEDURE ADD_AVION_HOUR;
GRANT USAGE ON SEQUENCE GEN_IDHISTOADDHOUR TO PROCEDURE ADD_AVION_HOUR;

GRANT EXECUTE ON PROCEDURE INSERT_TBAVION TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE INSERT_TBAVION TO ROLE USERTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_TBAVION TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_TBAVION TO ROLE USERTAVMR;
GRANT EXECUTE ON PROCEDURE ADD_AVION_HOUR TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE ADD_AVION_HOUR TO ROLE USERTAVMR;
GRANT DELETE ON TBAVION TO ROLE GESTTAVMR;
GRANT DELETE ON TBAVION TO ROLE USERTAVMR;
GRANT SELECT ON TBHISTOADDHOUR TO ROLE GESTTAVMR;
GRANT SELECT ON TBHISTOADDHOUR TO ROLE USERTAVMR;
COMMIT;
