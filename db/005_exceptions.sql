CREATE EXCEPTION E_DROITS 'Vous n''avez pas les droits nécessaires pour cette modification';
COMMIT;
GRANT USAGE ON EXCEPTION E_DROITS TO PUBLIC;
COMMIT;
