/* The update scripts of db/update/ applied to this database, one row each
   (create_db.sh --upgrade).  A database built by these scripts is already
   at the last update: create_db.sh records them all at creation. */

CREATE TABLE TBSCHEMA_VERSION (
  NUMERO INTEGER NOT NULL,
  NOM VARCHAR(100) NOT NULL,
  DAPPLIQUE TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK_TBSCHEMA_VERSION PRIMARY KEY (NUMERO)
);
COMMIT;

/* read by the workstations at login */
GRANT SELECT ON TBSCHEMA_VERSION TO ROLE GESTTAVMR;
GRANT SELECT ON TBSCHEMA_VERSION TO ROLE USERTAVMR;
COMMIT;
