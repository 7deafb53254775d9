/* What the procedures accept of any client, as the screens do: a business
   date lies from 01/01/1900 to 31/12/2099, and a text of one line (a title,
   a label, a name) holds no control character (tabulation, line break...).
   Each answers '' when the value passes (null passes: obligation is the
   caller's check) or the French refusal, QUOI naming the field. */

SET TERM ^ ;
CREATE OR ALTER FUNCTION MSG_DATE (D DATE, QUOI VARCHAR(100)) RETURNS VARCHAR(255)
AS
BEGIN
  IF (D < DATE '1900-01-01' OR D > DATE '2099-12-31') THEN
    RETURN QUOI || ' incorrecte : une date va du 01/01/1900 au 31/12/2099.';
  RETURN '';
END^

CREATE OR ALTER FUNCTION MSG_LIGNE (S VARCHAR(8191), QUOI VARCHAR(100)) RETURNS VARCHAR(255)
AS
DECLARE VARIABLE C INTEGER = 0;
BEGIN
  IF (S IS NOT NULL) THEN
    WHILE (C < 32) DO
    BEGIN
      IF (POSITION(ASCII_CHAR(C) IN S) > 0) THEN
        RETURN QUOI || ' : les caractères de contrôle (tabulation, retour à la ligne...) n''y sont pas admis.';
      C = C + 1;
    END
  IF (POSITION(ASCII_CHAR(127) IN S) > 0) THEN
    RETURN QUOI || ' : les caractères de contrôle (tabulation, retour à la ligne...) n''y sont pas admis.';
  RETURN '';
END^
SET TERM ; ^
COMMIT;

/* pure: whoever may call a procedure may call them */
GRANT EXECUTE ON FUNCTION MSG_DATE TO PUBLIC;
GRANT EXECUTE ON FUNCTION MSG_LIGNE TO PUBLIC;
COMMIT;
