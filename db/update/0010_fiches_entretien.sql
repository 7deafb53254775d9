/* Maintenance sheets (TBENTRETIEN, TBENTRETIENLIG, VENTRETIEN, their
   procedures and grants), the link of the activities to them and the new
   versions of TBCRA_CHECK and LINK_TBCRA (CREATE OR ALTER). */

-- include 750_sheets.sql
