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

/* The administrator works with the manager's menus. */
GRANT GESTTAVMR TO SYSDBA;
COMMIT;
