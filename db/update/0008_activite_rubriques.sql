/* Technicians' activity (TBCRAPOSTE, TBCRA, their procedures and grants)
   and the accounting headings (TBTYPECPT, TBRUBRIQUE with the fixed
   headings ENTR and COT).  All new objects: the creation scripts are
   applied as they are. */

-- include 007_input_bounds.sql
-- include 730_activity.sql
-- include 740_headings.sql
