/* The rules of the settings, enforced whoever writes: the bounds of the
   numeric ones, the numbering prefixes, and who may change what; and the
   rule of a record changed elsewhere since it was read.  Written
   with CREATE OR ALTER so that an update script can apply this file again. */
SET TERM ^ ;
/* The numeric settings and the values they accept: a number of MINI to
   MAXI UNITE with at most DECIMALES decimals ("." as separator).  No row
   for the other keys.  The database computes with some of them (alert
   generation): a value out of these bounds would overflow there. */
CREATE OR ALTER PROCEDURE PARAM_BORNES (CLE VARCHAR(20))
RETURNS (LIBELLE VARCHAR(60), UNITE VARCHAR(20), MINI INTEGER, MAXI INTEGER, DECIMALES SMALLINT)
AS
BEGIN
  DECIMALES = 0;
  IF (CLE = 'ALERTEJOUR') THEN
    SELECT 'Délai des alertes calendaires', 'jours', 0, 3650 FROM RDB$DATABASE
    INTO :LIBELLE, :UNITE, :MINI, :MAXI;
  ELSE IF (CLE = 'ALERTEHEUR') THEN
    SELECT 'Délai des alertes horaires', 'heures', 0, 10000 FROM RDB$DATABASE
    INTO :LIBELLE, :UNITE, :MINI, :MAXI;
  ELSE IF (CLE = 'IMPEXPENT') THEN
    SELECT 'Nombre d''exemplaires des fiches d''entretien', 'exemplaires', 0, 99 FROM RDB$DATABASE
    INTO :LIBELLE, :UNITE, :MINI, :MAXI;
  ELSE IF (CLE = 'IMPEXPREL') THEN
    SELECT 'Nombre d''exemplaires des relevés de compte', 'exemplaires', 0, 99 FROM RDB$DATABASE
    INTO :LIBELLE, :UNITE, :MINI, :MAXI;
  ELSE IF (CLE = 'TTVA') THEN
    SELECT 'Taux de TVA par défaut', '%', 0, 100, 2 FROM RDB$DATABASE
    INTO :LIBELLE, :UNITE, :MINI, :MAXI, :DECIMALES;
  IF (LIBELLE IS NOT NULL) THEN
    SUSPEND;
END^

/* Whoever writes, a numeric setting is stored only within its bounds.  A
   value already stored and not changed is left as it is. */
CREATE OR ALTER TRIGGER TBPARAM_BORNES FOR TBPARAM
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
DECLARE VARIABLE LIBELLE VARCHAR(60);
DECLARE VARIABLE UNITE VARCHAR(20);
DECLARE VARIABLE MINI INTEGER;
DECLARE VARIABLE MAXI INTEGER;
DECLARE VARIABLE DECIMALES SMALLINT;
DECLARE VARIABLE V VARCHAR(255);
DECLARE VARIABLE MOTIF VARCHAR(60);
DECLARE VARIABLE ATTENDU VARCHAR(120);
BEGIN
  IF (UPDATING AND NEW.CPARAM = OLD.CPARAM AND NEW.VPARAM IS NOT DISTINCT FROM OLD.VPARAM) THEN
    EXIT;
  SELECT LIBELLE, UNITE, MINI, MAXI, DECIMALES FROM PARAM_BORNES(NEW.CPARAM)
  INTO :LIBELLE, :UNITE, :MINI, :MAXI, :DECIMALES;
  IF (LIBELLE IS NULL) THEN
    EXIT;
  V = TRIM(COALESCE(NEW.VPARAM, ''));
  /* at most 9 digits before the point: the cast cannot fail */
  MOTIF = '[0-9]{1,9}';
  IF (DECIMALES > 0) THEN
    MOTIF = MOTIF || '([.][0-9]{1,' || DECIMALES || '})?';
  IF (V SIMILAR TO MOTIF) THEN
    IF (CAST(V AS NUMERIC(18, 4)) BETWEEN MINI AND MAXI) THEN
      EXIT;
  IF (CHAR_LENGTH(V) > 20) THEN
    V = LEFT(V, 20) || '…';
  ATTENDU = 'un nombre entier de ' || MINI || ' à ' || MAXI || ' ' || UNITE;
  IF (DECIMALES > 0) THEN
    ATTENDU = 'un nombre de ' || MINI || ' à ' || MAXI || ' ' || UNITE || ', ' || DECIMALES || ' décimales au plus';
  EXCEPTION E_PARAM LIBELLE || ' incorrect : « ' || V || ' » n''est pas ' || ATTENDU || '. Paramètre non enregistré.';
END^
SET TERM ; ^
COMMIT;

GRANT EXECUTE ON PROCEDURE PARAM_BORNES TO TRIGGER TBPARAM_BORNES;
GRANT USAGE ON EXCEPTION E_PARAM TO TRIGGER TBPARAM_BORNES;
COMMIT;

SET TERM ^ ;
/* A numbering setting names one of the prefixes that PERIODE_NUMEROTATION
   knows, or none (a running number). */
CREATE OR ALTER TRIGGER TBPARAM_NUMEROTATION FOR TBPARAM
ACTIVE BEFORE INSERT OR UPDATE POSITION 11
AS
BEGIN
  IF (NEW.CPARAM IN ('NCLIENT', 'NAIRCRAFT', 'NCOMMANDE', 'NENTRETIEN')
      AND TRIM(COALESCE(NEW.VPARAM, '')) NOT IN ('', 'A', 'AMM', 'AA', 'AAMM', 'AAA', 'AAAMM', 'AAAA', 'AAAAMM')) THEN
    EXCEPTION E_PARAM 'Numérotation incorrecte : « ' || LEFT(TRIM(NEW.VPARAM), 20)
      || ' » n''est pas l''un des choix proposés. Paramètre non enregistré.';
END^

/* Who may change what follows the menus: the settings a plain user sees
   (alert lead times, numbering of contacts, aircraft and orders, copies,
   the work-order document) are his too; the VAT, the numbering of the
   maintenance sheets and the rest belong to the manager. */
CREATE OR ALTER TRIGGER TBPARAM_BU FOR TBPARAM
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (CURRENT_USER <> 'SYSDBA' AND CURRENT_ROLE <> 'GESTTAVMR'
      AND OLD.CPARAM NOT IN ('ALERTEJOUR', 'ALERTEHEUR', 'NCLIENT', 'NAIRCRAFT', 'NCOMMANDE',
                             'IMPEXPENT', 'IMPEXPREL', 'TYPEBL', 'BLPAGE', 'BLEDIT', 'BLAMEND',
                             'BLDATE', 'BLDERNUM', 'NAGREMENT')) THEN
    EXCEPTION E_DROITS;
  IF (NEW.CPARAM <> OLD.CPARAM) THEN
    EXCEPTION E_DROITS;
END^
SET TERM ; ^
COMMIT;

GRANT USAGE ON EXCEPTION E_PARAM TO TRIGGER TBPARAM_NUMEROTATION;
COMMIT;

/* A record changed elsewhere since a screen read it (here, with the rules
   the update scripts apply first, because the procedures of every later
   creation script call it).

   The record screens read a record's stamp, DMAJ (DCRE until it is first
   changed) CAST AS VARCHAR(30), to the fraction of a second, and send it
   back with their save (the update procedures' last parameter, DMAJLU;
   null leaves the record unchecked).  MODIFIE_AILLEURS compares it with
   the stored one: null when the record is as read, else the refusal naming
   who changed it and when, in the one wording of every screen:
     <SUJET> a été modifié(e) depuis un autre poste (<who>, <dd/mm/yyyy hh:mm:ss>) :
     votre saisie n'est pas enregistrée.
   The update procedures answer it with CR 2, "changed elsewhere": the
   screens then read the record again.  Figures that other workstations
   move without a user's edit (stock, airframe hours) do not change the
   stamp; the procedures compare those one by one. */

SET TERM ^ ;
CREATE OR ALTER FUNCTION MODIFIE_AILLEURS (
  SUJET VARCHAR(150), FEMININ BOOLEAN, DMAJLU VARCHAR(30), DCRE TIMESTAMP, DMAJ TIMESTAMP, PAR VARCHAR(63))
RETURNS VARCHAR(255)
AS
BEGIN
  /* no stamp stored: a record gone (the procedure says so) or never stamped */
  IF (DMAJLU IS NULL OR COALESCE(DMAJ, DCRE) IS NULL
      OR DMAJLU = CAST(COALESCE(DMAJ, DCRE) AS VARCHAR(30))) THEN
    RETURN NULL;
  RETURN SUJET || ' a été modifié' || TRIM(IIF(FEMININ, 'e', '')) || ' depuis un autre poste'
      || IIF(COALESCE(TRIM(PAR), '') = '' OR DMAJ IS NULL, '',
             ' (' || TRIM(PAR) || ', ' || LPAD(EXTRACT(DAY FROM DMAJ), 2, '0') || '/'
             || LPAD(EXTRACT(MONTH FROM DMAJ), 2, '0') || '/' || EXTRACT(YEAR FROM DMAJ)
             || IIF(CAST(DMAJ AS TIME) = TIME '00:00:00', '',
                    ' ' || LPAD(EXTRACT(HOUR FROM DMAJ), 2, '0') || ':' || LPAD(EXTRACT(MINUTE FROM DMAJ), 2, '0')
                    || ':' || LPAD(CAST(TRUNC(EXTRACT(SECOND FROM DMAJ)) AS INTEGER), 2, '0'))
             || ')')
      || ' : votre saisie n''est pas enregistrée.';
END^
SET TERM ; ^
COMMIT;

/* no table behind it: every procedure may ask */
GRANT EXECUTE ON FUNCTION MODIFIE_AILLEURS TO PUBLIC;
COMMIT;
