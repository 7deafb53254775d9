/* Work orders kept in the database: the header table TBBONLANC, its lines
   TBBONLANCEQP, the view VBONLANC, their procedures and grants.  All new
   objects: the creation script is applied as it is. */

-- include 007_input_bounds.sql
-- include 650_workorders.sql
