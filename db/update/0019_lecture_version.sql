/* The workstations read the version of the database at login, to refuse a
   database older or newer than the program. */
GRANT SELECT ON TBSCHEMA_VERSION TO ROLE GESTTAVMR;
GRANT SELECT ON TBSCHEMA_VERSION TO ROLE USERTAVMR;
COMMIT;
