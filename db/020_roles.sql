/* Roles: GESTTAVMR the manager, USERTAVMR the plain user, USERALARME the
   users managed from the program.  Rights per table are granted by the
   script that creates the table. */
CREATE ROLE GESTTAVMR;
CREATE ROLE USERTAVMR;
CREATE ROLE USERALARME;
COMMIT;

GRANT SELECT, UPDATE ON TBPARAM TO ROLE GESTTAVMR;
GRANT SELECT, UPDATE ON TBPARAM TO ROLE USERTAVMR;
COMMIT;

/* A plain user may change the alert lead times only; the other settings
   belong to the manager. */
SET TERM ^ ;
CREATE OR ALTER TRIGGER TBPARAM_BU FOR TBPARAM
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (CURRENT_USER <> 'SYSDBA' AND CURRENT_ROLE <> 'GESTTAVMR'
      AND OLD.CPARAM NOT IN ('ALERTEJOUR', 'ALERTEHEUR')) THEN
    EXCEPTION E_DROITS;
  IF (NEW.CPARAM <> OLD.CPARAM) THEN
    EXCEPTION E_DROITS;
END^
SET TERM ; ^
COMMIT;

/* The administrator works with the manager's menus. */
GRANT GESTTAVMR TO SYSDBA;
COMMIT;
