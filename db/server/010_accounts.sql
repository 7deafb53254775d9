/* The account that reads the user list at login: no grant at all, the
   system tables it reads are readable by everybody. */
CREATE OR ALTER USER TEST PASSWORD 'ruvo';
COMMIT;
