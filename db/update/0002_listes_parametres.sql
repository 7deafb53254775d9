/* The reference lists' writes and rules (position-coded civilities and
   statuses, reserved ATA codes, a type in use never renumbered) and the
   settings' rules (copies from 0, numbering prefixes, a plain user may
   change the settings his menus show him). */

ALTER TABLE TBEQUIPEMENT DROP CONSTRAINT FK_TBEQUIPEMENT_TYPE;
ALTER TABLE TBEQUIPEMENT ADD CONSTRAINT FK_TBEQUIPEMENT_TYPE FOREIGN KEY (TYPTYPEEQP, IDTYPEEQP)
  REFERENCES TBTYPEEQUIP (TYP, ID);
COMMIT;

-- include 015_param_rules.sql
-- include 800_lists_writes.sql
