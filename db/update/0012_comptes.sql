/* Contacts' accounts and invoicing: TBTYPEPAIE, TBOPECPT, VOPECPT, their
   procedures, FAC_TBENTRETIEN and DEFAC_TBENTRETIEN, the real balance
   (ALTER FUNCTION SOLDE_CLIENT) and DELETE_TBRUBRIQUE refusing a heading
   in use (CREATE OR ALTER).  Otherwise all new objects: the creation
   script is applied as it is. */
-- include 770_accounts.sql
