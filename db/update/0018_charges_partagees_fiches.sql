/* A shared charge is posted once, its debits in one transaction (one
   savepoint each); the plain role reads the sheets' numbers and titles
   through a view without prices instead of the whole table. */

-- include 775_shared_charges.sql

REVOKE SELECT ON TBENTRETIEN FROM ROLE USERTAVMR;
COMMIT;

-- include 755_sheet_titles.sql
