/* The rules of the settings, enforced whoever writes: the bounds of the
   numeric ones, the numbering prefixes, and who may change what.  Written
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
