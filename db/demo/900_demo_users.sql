/* Demo staff: GERANT is the manager (holding both roles, listed once as
   manager), MECANO a plain user. */
GRANT GESTTAVMR TO GERANT;
GRANT USERTAVMR TO GERANT;
GRANT USERTAVMR TO MECANO;
COMMIT;
