/* The alert life cycle and a list that costs what the alerts are.

   - TBBUTEE, the items' limits as the views give them, kept by triggers
     (305_alert_limits.sql), filled here from the items in place.
   - GENE_ALARME marks "Traitée" the open alerts whose item is no longer
     due and gives a due item whose alert was treated a new unread one;
     UPDATE_ALARME accepts only the statuses the program sends, 0 and 1
     (310_alert_procs.sql).  An alert set to 2 by hand while its item is
     still due comes back unread at the next generation.
   - VALARME starts from the alerts and reads each one's item, limits and
     aircraft by their keys (320_alert_list.sql).

   The rights the old generation and the old view had on the views and
   tables they no longer read are taken back first, as a new database
   never had them. */

REVOKE SELECT ON VEQUIPEMENT FROM PROCEDURE GENE_ALARME;
REVOKE SELECT ON VVISITE FROM PROCEDURE GENE_ALARME;
REVOKE SELECT ON VEQUIPEMENT FROM VIEW VALARME;
REVOKE SELECT ON VVISITE FROM VIEW VALARME;
REVOKE EXECUTE ON FUNCTION FN_MINTOHS FROM VIEW VALARME;
REVOKE EXECUTE ON FUNCTION FN_DATETOS FROM VIEW VALARME;
COMMIT;

-- include 305_alert_limits.sql
-- include 310_alert_procs.sql
-- include 320_alert_list.sql

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N INTEGER;
BEGIN
  SELECT NBBUTEE FROM CALC_TBBUTEE(NULL) INTO :N;
END^
SET TERM ; ^
COMMIT;
