/* Visits: the next due figures counted from the aircraft's start of
   follow-up for a visit never executed, the visit writes (updates,
   execution, deletion with the item links), DIV and the rights of the
   client's own statements on visits and items. */

-- include 215_visit_view.sql
-- include 007_input_bounds.sql
-- include 620_visits.sql
