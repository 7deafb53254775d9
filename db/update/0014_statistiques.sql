/* Statistics: the selectable procedures of the statistics screens and
   their grants. */
-- include 780_statistics.sql
