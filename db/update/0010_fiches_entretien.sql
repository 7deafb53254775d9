/* Maintenance sheets (TBENTRETIEN, TBENTRETIENLIG, VENTRETIEN, their
   procedures and grants), the link of the activities to them and the new
   versions of TBCRA_CHECK and LINK_TBCRA (CREATE OR ALTER).

   No sheet existed before: a sheet number an activity carries names none,
   and would stop the new foreign key.  Those activities become free. */

UPDATE TBCRA SET IDENTRETIEN = NULL WHERE IDENTRETIEN IS NOT NULL;
COMMIT;

-- include 007_input_bounds.sql
-- include 750_sheets.sql
