/* The history of the airworthiness and money records: its table, view and
   the procedure of the users screen, then the triggers made from the
   catalogue as the tables are now.  The history starts empty. */
-- include 950_history.sql
-- include 955_history_triggers.sql
