/* Shared charges: one charge debited to a list of operators is posted
   once.  Its posting (TBREPARTITION) is taken in the transaction that
   posts its debits, under the charge's key: value date, heading, label and
   amount.  The same charge posted again, from this workstation or another,
   meets the key (waiting while the first posting is not committed) and is
   refused, naming who posted it and when; to post another charge like it,
   change its label.  The screen that took a posting may post its rows left
   over under the same number (IDREPART), never an operator twice
   (TBREPARTITIONDEB).

   Each debit (DEBIT_REPARTITION) is written in a block of its own: a
   savepoint, so that a refused debit is undone alone and reported while
   the others of the transaction stay. */

CREATE SEQUENCE GEN_IDREPART;
COMMIT;

CREATE TABLE TBREPARTITION (
  IDREPART  INTEGER NOT NULL,
  DATE_OPE  DATE NOT NULL,
  IDRUB     VARCHAR(4) NOT NULL,
  LIBELLE   VARCHAR(128) NOT NULL,
  MONTANT   NUMERIC(15, 2) NOT NULL,
  COPECRE   VARCHAR(63),
  DCRE      TIMESTAMP,
  CONSTRAINT PK_TBREPARTITION PRIMARY KEY (IDREPART),
  CONSTRAINT UQ_TBREPARTITION_CHARGE UNIQUE (DATE_OPE, IDRUB, LIBELLE, MONTANT)
);

/* The operators a posting debited, each once; IDOPECPT the operation. */
CREATE TABLE TBREPARTITIONDEB (
  IDREPART  INTEGER NOT NULL,
  IDCLIENT  INTEGER NOT NULL,
  IDOPECPT  INTEGER NOT NULL,
  CONSTRAINT PK_TBREPARTITIONDEB PRIMARY KEY (IDREPART, IDCLIENT),
  CONSTRAINT FK_TBREPARTITIONDEB_REPART FOREIGN KEY (IDREPART) REFERENCES TBREPARTITION (IDREPART)
);
COMMIT;

SET TERM ^ ;

/* Takes the posting of a charge: ID its number.  IDREPART given: the
   posting this screen took before, for its rows left over. */
CREATE PROCEDURE PREND_REPARTITION (
  IDREPART INTEGER, DATE_OPE DATE, IDRUB VARCHAR(4), LIBELLE VARCHAR(1000), MONTANT NUMERIC(18, 2),
  USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), ID INTEGER)
AS
DECLARE VARIABLE LIB VARCHAR(1000);
DECLARE VARIABLE PAR VARCHAR(63);
DECLARE VARIABLE LE TIMESTAMP;
BEGIN
  CR = 1;
  ID = NULL;
  MSG = NULL;
  LIB = TRIM(LIBELLE);
  IF (DATE_OPE IS NULL OR IDRUB IS NULL OR COALESCE(LIB, '') = '' OR MONTANT IS NULL OR MONTANT <= 0) THEN
    MSG = 'Charge incomplète : date, rubrique, libellé et montant sont nécessaires.';
  ELSE IF (CHAR_LENGTH(LIB) > 128) THEN
    MSG = 'Le libellé est limité à 128 caractères.';
  ELSE IF (IDREPART IS NOT NULL) THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM TBREPARTITION R WHERE R.IDREPART = :IDREPART AND R.DATE_OPE = :DATE_OPE
                AND R.IDRUB = :IDRUB AND R.LIBELLE = :LIB AND R.MONTANT = :MONTANT)) THEN
    BEGIN
      CR = 0;
      ID = IDREPART;
      MSG = '';
    END
    ELSE
      MSG = 'La charge n°' || IDREPART || ' n''existe plus ou a changé : préparez-la à nouveau.';
  END
  ELSE
  BEGIN
    ID = NEXT VALUE FOR GEN_IDREPART;
    INSERT INTO TBREPARTITION (IDREPART, DATE_OPE, IDRUB, LIBELLE, MONTANT, COPECRE, DCRE)
    VALUES (:ID, :DATE_OPE, :IDRUB, :LIB, :MONTANT, CURRENT_USER, CURRENT_TIMESTAMP);
    CR = 0;
    MSG = '';
    /* the same charge posted by another workstation: committed, it is
       named (read as it stands now); still being posted, it is said so */
    WHEN ANY DO
    BEGIN
      CR = 1;
      ID = NULL;
      PAR = NULL;
      LE = NULL;
      IN AUTONOMOUS TRANSACTION DO
        SELECT TRIM(R.COPECRE), R.DCRE FROM TBREPARTITION R
        WHERE R.DATE_OPE = :DATE_OPE AND R.IDRUB = :IDRUB AND R.LIBELLE = :LIB AND R.MONTANT = :MONTANT
        INTO :PAR, :LE;
      IF (LE IS NOT NULL) THEN
        MSG = 'Cette charge a déjà été générée par ' || COALESCE(PAR, '?') || ' le '
           || LPAD(EXTRACT(DAY FROM LE), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM LE), 2, '0') || '/'
           || EXTRACT(YEAR FROM LE) || ' à ' || LPAD(EXTRACT(HOUR FROM LE), 2, '0') || ':'
           || LPAD(EXTRACT(MINUTE FROM LE), 2, '0')
           || ' : rien n''a été débité. Pour une autre charge semblable, changez son libellé.';
      ELSE
        MSG = 'Cette charge est en cours de génération sur un autre poste : rien n''a été débité.';
    END
  END
  SUSPEND;
END^

/* One debit of a posting taken by PREND_REPARTITION: ID the operation. */
CREATE PROCEDURE DEBIT_REPARTITION (IDREPART INTEGER, IDCLIENT INTEGER, DEBIT NUMERIC(18, 2), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), ID INTEGER)
AS
DECLARE VARIABLE DATE_OPE DATE;
DECLARE VARIABLE IDRUB VARCHAR(4);
DECLARE VARIABLE LIB VARCHAR(128);
DECLARE VARIABLE DEJA INTEGER;
BEGIN
  CR = 1;
  ID = NULL;
  SELECT R.DATE_OPE, R.IDRUB, R.LIBELLE FROM TBREPARTITION R WHERE R.IDREPART = :IDREPART
  INTO :DATE_OPE, :IDRUB, :LIB;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    MSG = 'La charge n°' || COALESCE(CAST(IDREPART AS VARCHAR(12)), '') || ' n''existe pas.';
    SUSPEND; EXIT;
  END
  DEJA = NULL;
  SELECT D.IDOPECPT FROM TBREPARTITIONDEB D WHERE D.IDREPART = :IDREPART AND D.IDCLIENT = :IDCLIENT INTO :DEJA;
  IF (DEJA IS NOT NULL) THEN
  BEGIN
    MSG = 'L''exploitant n°' || IDCLIENT || ' a déjà été débité de cette charge (opération n°' || DEJA || ').';
    SUSPEND; EXIT;
  END
  /* the savepoint of this debit */
  BEGIN
    SELECT P.CR, P.MSG, P.ID FROM INSERT_TBOPECPT(:IDCLIENT, :DATE_OPE, :IDRUB, :LIB, NULL, :DEBIT, 'D', 'INT',
                                                  NULL, NULL, NULL, :USERNAME) P
    INTO :CR, :MSG, :ID;
    IF (CR = 0) THEN
      INSERT INTO TBREPARTITIONDEB (IDREPART, IDCLIENT, IDOPECPT) VALUES (:IDREPART, :IDCLIENT, :ID);
    ELSE
      ID = NULL;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_timeout DO
    BEGIN
      CR = 1;
      ID = NULL;
      MSG = 'Le compte de l''exploitant n°' || COALESCE(CAST(IDCLIENT AS VARCHAR(12)), '')
         || ' est en cours de modification sur un autre poste : il n''a pas été débité.';
    END
    WHEN ANY DO
    BEGIN
      CR = 1;
      ID = NULL;
      MSG = 'Le débit de l''exploitant n°' || COALESCE(CAST(IDCLIENT AS VARCHAR(12)), '')
         || ' a été refusé par la base de données (code ' || GDSCODE || ') : il n''a pas été débité.';
    END
  END
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

GRANT USAGE ON SEQUENCE GEN_IDREPART TO PROCEDURE PREND_REPARTITION;
GRANT SELECT, INSERT ON TBREPARTITION TO PROCEDURE PREND_REPARTITION;
GRANT SELECT ON TBREPARTITION TO PROCEDURE DEBIT_REPARTITION;
GRANT SELECT, INSERT ON TBREPARTITIONDEB TO PROCEDURE DEBIT_REPARTITION;
GRANT EXECUTE ON PROCEDURE INSERT_TBOPECPT TO PROCEDURE DEBIT_REPARTITION;

/* The accounts are the manager's. */
GRANT SELECT ON TBREPARTITION TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE PREND_REPARTITION TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE DEBIT_REPARTITION TO ROLE GESTTAVMR;
COMMIT;
