/* Maintenance sheets ("fiches d'entretien"): one intervention of the shop
   on an operator's aircraft, its labour (visit and additional work, in
   minutes, at an hourly rate kept on the sheet) and its article lines.

   Money, one computation for the screen (src/core/money.cpp), this view
   and the printed sheet, on integer cents, a half cent away from zero:
     hundredths of an hour  C = H * 100 + ROUND(M * 100 / 60)
     labour incl. VAT       = C * rate incl. VAT / 100
     line incl. VAT         = quantity * unit price incl. VAT
     excl. VAT              = amount incl. VAT * 100 / (100 + VAT rate)
   each rounded once to the cent; the totals add the rounded amounts.  The
   prices excluding VAT stored (rate and unit prices) are derived the same
   way from those including VAT when written.

   An invoiced sheet (BFAC 'Y') is frozen: no write of any user changes it,
   its lines or its activities.  The flag itself is the invoicing's: the
   sheet procedures never take it from the caller.

   Stock: a line of a managed article (STK_GEST 'Y') not supplied by the
   operator takes its quantity from the article's stock; changing or
   deleting the line (or the sheet) gives it back.

   The two details are BLOB SUB_TYPE TEXT (together more than a row
   holds), at most 8190 characters each as on the screen.

   Every write goes through the procedures (CR 0 done, 1 refused with MSG,
   nothing changed); the roles only read the tables. */

CREATE EXCEPTION E_ENTRETIEN 'Fiche d''entretien refusée';
CREATE SEQUENCE GEN_IDENTRETIEN;
CREATE SEQUENCE GEN_IDLIGENT;
COMMIT;

CREATE TABLE TBENTRETIEN (
  IDENTRETIEN  INTEGER NOT NULL,
  IDCLIENT     INTEGER NOT NULL,
  IDAIRCRAFT   INTEGER,
  LIBTITRE     VARCHAR(32),
  DATE_ENT     DATE NOT NULL,
  DATE_SOR     DATE,
  HDV_ENT      INTEGER,
  BFAC         CHAR(1) DEFAULT 'N' NOT NULL,
  TEXTE1       BLOB SUB_TYPE TEXT,
  TEXTE2       BLOB SUB_TYPE TEXT,
  PUMOHTX      NUMERIC(15, 2) DEFAULT 0 NOT NULL,
  MOTTVA       NUMERIC(5, 2) DEFAULT 0 NOT NULL,
  PUMOTTC      NUMERIC(15, 2) DEFAULT 0 NOT NULL,
  MOVISTOT     INTEGER DEFAULT 0 NOT NULL,
  MOSUPTOT     INTEGER DEFAULT 0 NOT NULL,
  COPECRE      VARCHAR(63),
  DCRE         TIMESTAMP,
  COPEMAJ      VARCHAR(63),
  DMAJ         TIMESTAMP,
  CONSTRAINT PK_TBENTRETIEN PRIMARY KEY (IDENTRETIEN),
  /* an operator or aircraft with sheets stays */
  CONSTRAINT FK_TBENTRETIEN_CLIENT FOREIGN KEY (IDCLIENT) REFERENCES TBCLIENT (IDCLIENT),
  CONSTRAINT FK_TBENTRETIEN_AVION FOREIGN KEY (IDAIRCRAFT) REFERENCES TBAVION (ID),
  CONSTRAINT CK_TBENTRETIEN_BFAC CHECK (BFAC IN ('Y', 'N')),
  CONSTRAINT CK_TBENTRETIEN_PRIX CHECK (PUMOTTC >= 0 AND PUMOTTC < 100000000 AND PUMOHTX >= 0
                                        AND MOTTVA >= 0 AND MOTTVA <= 100),
  CONSTRAINT CK_TBENTRETIEN_MIN CHECK (MOVISTOT >= 0 AND MOVISTOT <= 6000000 AND MOSUPTOT >= 0
                                       AND MOSUPTOT <= 6000000 AND (HDV_ENT IS NULL OR HDV_ENT >= 0)),
  CONSTRAINT CK_TBENTRETIEN_DATES CHECK (DATE_SOR IS NULL OR DATE_SOR >= DATE_ENT)
);
CREATE INDEX IX_TBENTRETIEN_CLIENT ON TBENTRETIEN (IDCLIENT);
CREATE INDEX IX_TBENTRETIEN_AVION ON TBENTRETIEN (IDAIRCRAFT);
CREATE DESCENDING INDEX IX_TBENTRETIEN_DATE ON TBENTRETIEN (DATE_ENT);

CREATE TABLE TBENTRETIENLIG (
  IDENTRETIEN  INTEGER NOT NULL,
  IDLIGENT     INTEGER NOT NULL,
  IDART        INTEGER,
  LDESART      VARCHAR(127) NOT NULL,
  PUHTX        NUMERIC(15, 2) DEFAULT 0 NOT NULL,
  TXTVA        NUMERIC(5, 2) DEFAULT 0 NOT NULL,
  PUTTC        NUMERIC(15, 2) DEFAULT 0 NOT NULL,
  QQTE         NUMERIC(15, 2) DEFAULT 0 NOT NULL,
  BFOURNIS     CHAR(1) DEFAULT 'N' NOT NULL,
  COPECRE      VARCHAR(63),
  DCRE         TIMESTAMP,
  COPEMAJ      VARCHAR(63),
  DMAJ         TIMESTAMP,
  CONSTRAINT PK_TBENTRETIENLIG PRIMARY KEY (IDENTRETIEN, IDLIGENT),
  CONSTRAINT FK_TBENTRETIENLIG_FICHE FOREIGN KEY (IDENTRETIEN) REFERENCES TBENTRETIEN (IDENTRETIEN),
  /* no action: an article in use keeps its code (see 720_articles.sql) */
  CONSTRAINT FK_TBENTRETIENLIG_ART FOREIGN KEY (IDART) REFERENCES TBARTICLE (IDART),
  CONSTRAINT CK_TBENTRETIENLIG_BFOURNIS CHECK (BFOURNIS IN ('Y', 'N')),
  CONSTRAINT CK_TBENTRETIENLIG_MONTANTS CHECK (PUTTC >= 0 AND PUTTC < 100000000 AND PUHTX >= 0
                                               AND TXTVA >= 0 AND TXTVA <= 100
                                               AND QQTE >= 0 AND QQTE < 1000000)
);

/* a sheet's activities go free when it goes */
ALTER TABLE TBCRA ADD CONSTRAINT FK_TBCRA_ENTRETIEN FOREIGN KEY (IDENTRETIEN)
  REFERENCES TBENTRETIEN (IDENTRETIEN) ON DELETE SET NULL;
COMMIT;

/* The amounts as described above; NLIG the number of lines. */
CREATE VIEW VENTRETIEN AS
SELECT E.IDENTRETIEN, E.LIBTITRE, E.DATE_ENT, E.DATE_SOR, E.HDV_ENT, E.BFAC, E.TEXTE1, E.TEXTE2,
       E.PUMOHTX, E.MOTTVA, E.PUMOTTC, E.MOVISTOT, E.MOSUPTOT,
       CAST(((2 * E.VISC * 10000 + E.TX) / (2 * E.TX)) * 0.01 AS NUMERIC(15, 2)) AS PMOVISHTX,
       CAST(((2 * E.SUPC * 10000 + E.TX) / (2 * E.TX)) * 0.01 AS NUMERIC(15, 2)) AS PMOSUPHTX,
       CAST(E.VISC * 0.01 AS NUMERIC(15, 2)) AS PMOVISTTC,
       CAST(E.SUPC * 0.01 AS NUMERIC(15, 2)) AS PMOSUPTTC,
       CAST(COALESCE(L.HTC, 0) * 0.01 AS NUMERIC(15, 2)) AS PTOTARTHTX,
       CAST(COALESCE(L.TTCC, 0) * 0.01 AS NUMERIC(15, 2)) AS PTOTARTTTC,
       E.COPECRE, E.COPEMAJ, E.DCRE, E.DMAJ,
       E.IDAIRCRAFT, A.CONSTRUCTEUR, A.MODELE, A.SN, A.PN, A.IMMAT, A.HDVCELLNEUF, A.DATEPRMCDN,
       E.IDCLIENT, V.LIBCIV, C.PRENOM, C.NOM, C.DFINACT, C.RAISOC,
       COALESCE(L.NLIG, 0) AS NLIG
FROM (SELECT B.*,
             10000 + CAST(B.MOTTVA * 100 AS BIGINT) AS TX,
             (2 * ((B.MOVISTOT / 60) * 100 + (MOD(B.MOVISTOT, 60) * 100 + 30) / 60)
                * CAST(B.PUMOTTC * 100 AS BIGINT) + 100) / 200 AS VISC,
             (2 * ((B.MOSUPTOT / 60) * 100 + (MOD(B.MOSUPTOT, 60) * 100 + 30) / 60)
                * CAST(B.PUMOTTC * 100 AS BIGINT) + 100) / 200 AS SUPC
      FROM TBENTRETIEN B) E
LEFT JOIN TBAVION A ON A.ID = E.IDAIRCRAFT
LEFT JOIN TBCLIENT C ON C.IDCLIENT = E.IDCLIENT
LEFT JOIN TBCIVILITE V ON V.CODECIV = C.CODECIV
LEFT JOIN (SELECT G.IDENTRETIEN, COUNT(*) AS NLIG, SUM(G.TTCC) AS TTCC,
                  SUM((2 * G.TTCC * 10000 + G.TX) / (2 * G.TX)) AS HTC
           FROM (SELECT X.IDENTRETIEN, 10000 + CAST(X.TXTVA * 100 AS BIGINT) AS TX,
                        (2 * CAST(X.QQTE * 100 AS BIGINT) * CAST(X.PUTTC * 100 AS BIGINT) + 100) / 200 AS TTCC
                 FROM TBENTRETIENLIG X) G
           GROUP BY G.IDENTRETIEN) L ON L.IDENTRETIEN = E.IDENTRETIEN;
COMMIT;

SET TERM ^ ;
/* Every write of a sheet (its lines and the stock they move, its
   activities, its invoicing and un-invoicing, its deletion) first takes the
   sheet's row for its transaction: two such writes from two workstations
   collide there, the second waits for the first (LOCK_TIMEOUT) and is then
   refused, so that an invoice is always the total of the sheet as it
   stays.  Under the snapshot the program reads in, once the row is taken
   the sheet read is the sheet committed.  BFAC null: no such sheet; MSG
   not empty: another workstation holds it or has just changed it. */
CREATE PROCEDURE VERROU_TBENTRETIEN (IDENTRETIEN INTEGER)
RETURNS (BFAC CHAR(1), MSG VARCHAR(255))
AS
BEGIN
  BFAC = NULL;
  MSG = '';
  BEGIN
    SELECT E.BFAC FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :IDENTRETIEN WITH LOCK INTO :BFAC;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
      MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est en cours de modification sur un autre poste, '
         || 'ou vient d''y être modifiée : rien n''a été enregistré. Relisez la fiche, puis réessayez.';
  END
END^

/* An invoiced sheet is frozen; the stamps are the connection's. */
CREATE TRIGGER TBENTRETIEN_FIGE FOR TBENTRETIEN
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (DELETING) THEN
  BEGIN
    IF (OLD.BFAC = 'Y') THEN
      EXCEPTION E_ENTRETIEN 'La fiche d''entretien n°' || OLD.IDENTRETIEN || ' est facturée : elle ne peut pas être supprimée.';
    EXIT;
  END
  IF (UPDATING) THEN
  BEGIN
    IF (OLD.BFAC = 'Y' AND NEW.BFAC = 'Y') THEN
      EXCEPTION E_ENTRETIEN 'La fiche d''entretien n°' || OLD.IDENTRETIEN || ' est facturée : elle ne peut plus être modifiée.';
    NEW.COPECRE = OLD.COPECRE;
    NEW.DCRE = OLD.DCRE;
    NEW.COPEMAJ = CURRENT_USER;
    NEW.DMAJ = CURRENT_TIMESTAMP;
  END
  ELSE
  BEGIN
    NEW.COPECRE = CURRENT_USER;
    NEW.DCRE = CURRENT_TIMESTAMP;
  END
END^

CREATE TRIGGER TBENTRETIENLIG_FIGE FOR TBENTRETIENLIG
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE FICHE INTEGER;
DECLARE VARIABLE FAC CHAR(1);
BEGIN
  /* the sheet first, before its line and the stock (see
     VERROU_TBENTRETIEN); a write held elsewhere is the engine's conflict */
  FICHE = IIF(DELETING, OLD.IDENTRETIEN, NEW.IDENTRETIEN);
  FAC = NULL;
  SELECT E.BFAC FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :FICHE WITH LOCK INTO :FAC;
  IF (FAC IS NULL AND NOT DELETING) THEN
    EXCEPTION E_ENTRETIEN 'La fiche d''entretien n°' || FICHE || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  IF (FAC = 'Y' OR (UPDATING AND EXISTS (SELECT 1 FROM TBENTRETIEN E WHERE E.IDENTRETIEN = OLD.IDENTRETIEN AND E.BFAC = 'Y'))) THEN
    EXCEPTION E_ENTRETIEN 'La fiche d''entretien n°' || FICHE || ' est facturée : ses lignes ne changent plus.';
  IF (DELETING) THEN
    EXIT;
  IF (INSERTING) THEN
  BEGIN
    NEW.COPECRE = CURRENT_USER;
    NEW.DCRE = CURRENT_TIMESTAMP;
  END
  ELSE
  BEGIN
    NEW.COPECRE = OLD.COPECRE;
    NEW.DCRE = OLD.DCRE;
    NEW.COPEMAJ = CURRENT_USER;
    NEW.DMAJ = CURRENT_TIMESTAMP;
  END
END^

/* The shop's stock follows the lines (see the top of this file). */
CREATE TRIGGER TBENTRETIENLIG_STOCK FOR TBENTRETIENLIG
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 20
AS
BEGIN
  IF (NOT INSERTING AND OLD.IDART IS NOT NULL AND OLD.BFOURNIS = 'N') THEN
    UPDATE TBARTICLE A SET A.STK_RESTANT = COALESCE(A.STK_RESTANT, 0) + OLD.QQTE
    WHERE A.IDART = OLD.IDART AND A.STK_GEST = 'Y';
  IF (NOT DELETING AND NEW.IDART IS NOT NULL AND NEW.BFOURNIS = 'N') THEN
    UPDATE TBARTICLE A SET A.STK_RESTANT = COALESCE(A.STK_RESTANT, 0) - NEW.QQTE
    WHERE A.IDART = NEW.IDART AND A.STK_GEST = 'Y';
END^

/* The checks of a sheet's header, in the screen's order; MSG empty when
   all pass.  Minutes are whole minutes.  The title comes wide so that an
   overlong one gets its message rather than a truncation error. */
CREATE PROCEDURE CHECK_TBENTRETIEN (
  IDCLIENT INTEGER, IDAIRCRAFT INTEGER, DATE_ENT DATE, DATE_SOR DATE, HDV_ENT INTEGER,
  MOTTVA NUMERIC(5, 2), PUMOTTC NUMERIC(15, 2), MOVISTOT INTEGER, MOSUPTOT INTEGER,
  TEXTE1 BLOB SUB_TYPE TEXT, TEXTE2 BLOB SUB_TYPE TEXT, LIBTITRE VARCHAR(1000) = NULL)
RETURNS (MSG VARCHAR(255))
AS
DECLARE VARIABLE OPERATEUR INTEGER;
DECLARE VARIABLE IMMAT VARCHAR(15);
BEGIN
  MSG = '';
  IF (IDCLIENT IS NULL) THEN
    MSG = 'Exploitant obligatoire';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBCLIENT C WHERE C.IDCLIENT = :IDCLIENT AND C.IDTYPCONTACT = 1)) THEN
    MSG = 'N° de contact ' || IDCLIENT || ' inconnu : ce n''est pas un exploitant.';
  ELSE IF (DATE_ENT IS NULL) THEN
    MSG = 'date d''entrée obligatoire';
  ELSE IF (MSG_DATE(DATE_ENT, 'Date d''entrée') <> '') THEN
    MSG = MSG_DATE(DATE_ENT, 'Date d''entrée');
  ELSE IF (DATE_SOR < DATE_ENT) THEN
    MSG = 'La date de sortie ne peut être antérieure à la date d''entrée';
  ELSE IF (DATE_SOR > CURRENT_DATE) THEN
    MSG = 'La date de sortie ne peut être postérieure à aujourd''hui';
  ELSE IF (HDV_ENT < 0) THEN
    MSG = 'Heures de vol à l''entrée incorrectes';
  ELSE IF (MOVISTOT IS NULL OR MOVISTOT < 0 OR MOVISTOT > 6000000
           OR MOSUPTOT IS NULL OR MOSUPTOT < 0 OR MOSUPTOT > 6000000) THEN
    MSG = 'Heures de main d''oeuvre incorrectes';
  ELSE IF (PUMOTTC IS NULL OR PUMOTTC < 0 OR PUMOTTC >= 100000000) THEN
    MSG = 'Tarif horaire de MO incorrect';
  ELSE IF (MOTTVA IS NULL OR MOTTVA < 0 OR MOTTVA > 100) THEN
    MSG = 'Taux de TVA de la main d''oeuvre incorrect';
  ELSE IF (CHAR_LENGTH(TEXTE1) > 8190 OR CHAR_LENGTH(TEXTE2) > 8190) THEN
    MSG = 'Le détail des travaux est limité à 8190 caractères.';
  ELSE IF (CHAR_LENGTH(LIBTITRE) > 32) THEN
    MSG = 'Le titre est limité à 32 caractères.';
  ELSE IF (MSG_LIGNE(LIBTITRE, 'Titre') <> '') THEN
    MSG = MSG_LIGNE(LIBTITRE, 'Titre');
  ELSE IF (IDAIRCRAFT IS NOT NULL) THEN
  BEGIN
    OPERATEUR = NULL;
    SELECT A.IDCLIENT, A.IMMAT FROM TBAVION A WHERE A.ID = :IDAIRCRAFT INTO :OPERATEUR, :IMMAT;
    IF (ROW_COUNT = 0) THEN
      MSG = IDAIRCRAFT || ' ne correspond pas à un appareil connu';
    ELSE IF (OPERATEUR IS NOT NULL AND OPERATEUR <> IDCLIENT) THEN
      MSG = 'L''appareil ' || COALESCE(IMMAT, '') || ' n''est pas exploité par le contact n°' || IDCLIENT || '.';
  END
  SUSPEND;
END^

/* A price excluding VAT from the price including it, as VARTICLE. */
CREATE FUNCTION PRIX_HTX (TTC NUMERIC(15, 2), TVA NUMERIC(5, 2)) RETURNS NUMERIC(15, 2)
AS
DECLARE VARIABLE C BIGINT;
DECLARE VARIABLE TX BIGINT;
BEGIN
  C = CAST(TTC * 100 AS BIGINT);
  TX = 10000 + CAST(TVA * 100 AS BIGINT);
  RETURN CAST(SIGN(C) * ((2 * ABS(C) * 10000 + TX) / (2 * TX)) * 0.01 AS NUMERIC(15, 2));
END^

/* A new sheet; ID its number, after the "NENTRETIEN" setting (see
   PERIODE_NUMEROTATION).  BFAC is the invoicing's: a new sheet is not
   invoiced. */
CREATE PROCEDURE INSERT_TBENTRETIEN (
  IDCLIENT INTEGER, IDAIRCRAFT INTEGER, LIBTITRE VARCHAR(1000), DATE_ENT DATE, DATE_SOR DATE,
  HDV_ENT INTEGER, BFAC CHAR(1), TEXTE1 BLOB SUB_TYPE TEXT, TEXTE2 BLOB SUB_TYPE TEXT,
  PUMOHTX NUMERIC(15, 2), MOTTVA NUMERIC(5, 2), PUMOTTC NUMERIC(15, 2),
  MOVISTOT INTEGER, MOSUPTOT INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), ID INTEGER)
AS
DECLARE VARIABLE PREFIXE VARCHAR(255);
DECLARE VARIABLE VALIDE BOOLEAN;
DECLARE VARIABLE LARGEUR BIGINT;
DECLARE VARIABLE BASE BIGINT;
DECLARE VARIABLE DERNIER BIGINT;
DECLARE VARIABLE NOUVEAU BIGINT;
BEGIN
  CR = 1;
  ID = NULL;
  SELECT MSG FROM CHECK_TBENTRETIEN(:IDCLIENT, :IDAIRCRAFT, :DATE_ENT, :DATE_SOR, :HDV_ENT,
                                    :MOTTVA, :PUMOTTC, :MOVISTOT, :MOSUPTOT, :TEXTE1, :TEXTE2, :LIBTITRE) INTO :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  EXECUTE PROCEDURE PERIODE_NUMEROTATION 'NENTRETIEN' RETURNING_VALUES :PREFIXE, :VALIDE, :BASE, :LARGEUR;
  IF (PREFIXE = '') THEN
  BEGIN
    NOUVEAU = NEXT VALUE FOR GEN_IDENTRETIEN;
    WHILE (EXISTS (SELECT 1 FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :NOUVEAU)) DO
      NOUVEAU = NEXT VALUE FOR GEN_IDENTRETIEN;
  END
  ELSE
  BEGIN
    IF (NOT VALIDE) THEN
    BEGIN
      MSG = 'Numérotation des fiches d''entretien incorrecte (« ' || PREFIXE
         || ' ») : corrigez-la dans Paramètres. Aucune fiche créée.';
      SUSPEND; EXIT;
    END
    DERNIER = NULL;
    SELECT MAX(E.IDENTRETIEN) FROM TBENTRETIEN E
    WHERE E.IDENTRETIEN > :BASE AND E.IDENTRETIEN < :BASE + :LARGEUR
    INTO :DERNIER;
    NOUVEAU = COALESCE(DERNIER, BASE) + 1;
    IF (NOUVEAU >= BASE + LARGEUR OR NOUVEAU > 2147483647) THEN
    BEGIN
      MSG = 'Plus aucun numéro de fiche d''entretien libre pour cette période avec la numérotation « '
         || PREFIXE || ' » : choisissez-en une autre dans Paramètres. Aucune fiche créée.';
      SUSPEND; EXIT;
    END
  END
  BEGIN
    INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENT, BFAC,
                             TEXTE1, TEXTE2, PUMOHTX, MOTTVA, PUMOTTC, MOVISTOT, MOSUPTOT)
    VALUES (:NOUVEAU, :IDCLIENT, :IDAIRCRAFT, TRIM(:LIBTITRE), :DATE_ENT, :DATE_SOR, :HDV_ENT, 'N',
            :TEXTE1, :TEXTE2, PRIX_HTX(:PUMOTTC, :MOTTVA), :MOTTVA, :PUMOTTC, :MOVISTOT, :MOSUPTOT);
    ID = NOUVEAU;
    CR = 0;
    MSG = 'Fiche d''entretien n°' || NOUVEAU || ' créée.';
    /* another workstation took the same number meanwhile */
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      ID = NULL;
      MSG = 'Un autre poste vient de créer une fiche d''entretien sous le même numéro : validez à nouveau.';
    END
  END
  SUSPEND;
END^

/* The sheet as typed; BFAC sent is ignored (the invoicing's).  DMAJLU is
   the sheet's stamp as the screen read it (see MODIFIE_AILLEURS): a sheet
   changed since is refused with CR 2, whoever calls; null leaves it
   unchecked.  Two saves at once cannot both pass: the later one's UPDATE
   meets the earlier one's row and fails with an update conflict. */
CREATE PROCEDURE UPDATE_TBENTRETIEN (
  IDENTRETIEN INTEGER, IDCLIENT INTEGER, IDAIRCRAFT INTEGER, LIBTITRE VARCHAR(1000), DATE_ENT DATE, DATE_SOR DATE,
  HDV_ENT INTEGER, BFAC CHAR(1), TEXTE1 BLOB SUB_TYPE TEXT, TEXTE2 BLOB SUB_TYPE TEXT,
  PUMOHTX NUMERIC(15, 2), MOTTVA NUMERIC(5, 2), PUMOTTC NUMERIC(15, 2),
  MOVISTOT INTEGER, MOSUPTOT INTEGER, USERNAME VARCHAR(63), DMAJLU VARCHAR(30) = NULL)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE FAC CHAR(1);
DECLARE VARIABLE CREE TIMESTAMP;
DECLARE VARIABLE LE TIMESTAMP;
DECLARE VARIABLE PAR VARCHAR(63);
BEGIN
  CR = 1;
  FAC = NULL;
  SELECT E.BFAC, E.DCRE, E.DMAJ, E.COPEMAJ FROM TBENTRETIEN E
  WHERE E.IDENTRETIEN = :IDENTRETIEN INTO :FAC, :CREE, :LE, :PAR;
  MSG = MODIFIE_AILLEURS('La fiche d''entretien n°' || IDENTRETIEN, TRUE, :DMAJLU, :CREE, :LE, :PAR);
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  ELSE IF (MSG IS NOT NULL) THEN
    CR = 2;
  ELSE IF (FAC = 'Y') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est facturée : elle ne peut plus être modifiée.';
  ELSE
    SELECT MSG FROM CHECK_TBENTRETIEN(:IDCLIENT, :IDAIRCRAFT, :DATE_ENT, :DATE_SOR, :HDV_ENT,
                                      :MOTTVA, :PUMOTTC, :MOVISTOT, :MOSUPTOT, :TEXTE1, :TEXTE2, :LIBTITRE) INTO :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  UPDATE TBENTRETIEN E SET E.IDCLIENT = :IDCLIENT, E.IDAIRCRAFT = :IDAIRCRAFT, E.LIBTITRE = TRIM(:LIBTITRE),
    E.DATE_ENT = :DATE_ENT, E.DATE_SOR = :DATE_SOR, E.HDV_ENT = :HDV_ENT, E.TEXTE1 = :TEXTE1, E.TEXTE2 = :TEXTE2,
    E.PUMOHTX = PRIX_HTX(:PUMOTTC, :MOTTVA), E.MOTTVA = :MOTTVA, E.PUMOTTC = :PUMOTTC,
    E.MOVISTOT = :MOVISTOT, E.MOSUPTOT = :MOSUPTOT
  WHERE E.IDENTRETIEN = :IDENTRETIEN AND E.BFAC = 'N';
  CR = 0;
  MSG = 'Modification effectuée';
  SUSPEND;
END^

/* A sheet goes with its lines (their stock comes back) and frees its
   activities. */
CREATE PROCEDURE DELETE_TBENTRETIEN (IDENTRETIEN INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE FAC CHAR(1);
BEGIN
  CR = 1;
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être déjà été supprimée.';
  ELSE IF (FAC = 'Y') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est facturée : elle ne peut pas être supprimée.';
  ELSE
  BEGIN
    UPDATE TBCRA A SET A.IDENTRETIEN = NULL WHERE A.IDENTRETIEN = :IDENTRETIEN;
    DELETE FROM TBENTRETIENLIG L WHERE L.IDENTRETIEN = :IDENTRETIEN;
    DELETE FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :IDENTRETIEN;
    CR = 0;
    MSG = 'Suppression effectuée';
    /* an activity or an article's stock held elsewhere */
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie une activité de cette fiche d''entretien ou le stock d''un de ses articles : '
         || 'la fiche n''a pas été supprimée. Réessayez dans un instant.';
    END
  END
  SUSPEND;
END^

/* The checks of a line, in the screen's order; MSG empty when all pass.
   The sheet is taken first (VERROU_TBENTRETIEN): what is checked of it
   stays so until the line is written.  The label comes wide so that an
   overlong one gets its message rather than a truncation error. */
CREATE PROCEDURE CHECK_TBENTRETIENLIG (
  IDENTRETIEN INTEGER, IDART INTEGER, LDESART VARCHAR(1000), TXTVA NUMERIC(5, 2),
  PUTTC NUMERIC(15, 2), QQTE NUMERIC(15, 2), BFOURNIS CHAR(1))
RETURNS (MSG VARCHAR(255))
AS
DECLARE VARIABLE FAC CHAR(1);
DECLARE VARIABLE QTEUNITE SMALLINT;
BEGIN
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  QTEUNITE = 1;
  SELECT A.QTEUNITE FROM TBARTICLE A WHERE A.IDART = :IDART INTO :QTEUNITE;
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  ELSE IF (FAC = 'Y') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est facturée : ses lignes ne changent plus.';
  ELSE IF (TRIM(COALESCE(LDESART, '')) = '') THEN
    MSG = 'Libellé d''article obligatoire';
  ELSE IF (CHAR_LENGTH(TRIM(LDESART)) > 127) THEN
    MSG = 'Le libellé d''article est limité à 127 caractères.';
  ELSE IF (MSG_LIGNE(LDESART, 'Libellé d''article') <> '') THEN
    MSG = MSG_LIGNE(LDESART, 'Libellé d''article');
  ELSE IF (IDART = 1) THEN
    MSG = 'Veuillez placer la main d''oeuvre dans l''entête de la fiche d''entretien';
  ELSE IF (IDART IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TBARTICLE A WHERE A.IDART = :IDART)) THEN
    MSG = 'Article ' || IDART || ' inconnu';
  ELSE IF (QQTE IS NULL OR QQTE < 0 OR QQTE >= 1000000) THEN
    MSG = 'Quantité incorrecte';
  ELSE IF (QTEUNITE = 0 AND QQTE <> TRUNC(QQTE)) THEN
    MSG = 'Pour cet article, la quantité doit être un entier';
  ELSE IF (BFOURNIS IS NULL OR BFOURNIS NOT IN ('Y', 'N')) THEN
    MSG = 'Fourni par l''exploitant : Y (oui) ou N (non).';
  ELSE IF (QQTE = 0 AND BFOURNIS <> 'Y') THEN
    MSG = 'Quantité incorrecte';
  ELSE IF (TXTVA IS NULL OR TXTVA < 0 OR TXTVA > 100) THEN
    MSG = 'Tva incorrecte';
  ELSE IF (PUTTC IS NULL OR PUTTC < 0 OR PUTTC >= 100000000) THEN
    MSG = 'Prix unitaire TTC incorrect';
  SUSPEND;
END^

/* A new line; IDLIGENT its number.  A supplied article costs nothing; the
   price excluding VAT derives from the one including it. */
CREATE PROCEDURE INSERT_TBENTRETIENLIG (
  IDENTRETIEN INTEGER, IDART INTEGER, LDESART VARCHAR(1000), PUHTX NUMERIC(15, 2), TXTVA NUMERIC(5, 2),
  PUTTC NUMERIC(15, 2), QQTE NUMERIC(15, 2), BFOURNIS CHAR(1), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), IDLIGENT INTEGER)
AS
BEGIN
  CR = 1;
  IDLIGENT = NULL;
  SELECT MSG FROM CHECK_TBENTRETIENLIG(:IDENTRETIEN, :IDART, :LDESART, :TXTVA, :PUTTC, :QQTE, :BFOURNIS)
  INTO :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  IF (BFOURNIS = 'Y') THEN PUTTC = 0;
  BEGIN
    IDLIGENT = NEXT VALUE FOR GEN_IDLIGENT;
    INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, IDART, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS)
    VALUES (:IDENTRETIEN, :IDLIGENT, :IDART, TRIM(:LDESART), PRIX_HTX(:PUTTC, :TXTVA), :TXTVA, :PUTTC,
            :QQTE, :BFOURNIS);
    CR = 0;
    MSG = 'Insertion effectuée';
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE foreign_key DO
    BEGIN
      CR = 1;
      IDLIGENT = NULL;
      MSG = 'Un autre poste modifie cette fiche d''entretien ou le stock de cet article : '
         || 'la ligne n''a pas été enregistrée. Relisez la fiche, puis réessayez.';
    END
  END
  SUSPEND;
END^

CREATE PROCEDURE UPDATE_TBENTRETIENLIG (
  IDENTRETIEN INTEGER, IDLIGENT INTEGER, IDART INTEGER, LDESART VARCHAR(1000), PUHTX NUMERIC(15, 2),
  TXTVA NUMERIC(5, 2), PUTTC NUMERIC(15, 2), QQTE NUMERIC(15, 2), BFOURNIS CHAR(1), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
BEGIN
  CR = 1;
  SELECT MSG FROM CHECK_TBENTRETIENLIG(:IDENTRETIEN, :IDART, :LDESART, :TXTVA, :PUTTC, :QQTE, :BFOURNIS)
  INTO :MSG;
  IF (MSG = '' AND NOT EXISTS (SELECT 1 FROM TBENTRETIENLIG L
                               WHERE L.IDENTRETIEN = :IDENTRETIEN AND L.IDLIGENT = :IDLIGENT)) THEN
    MSG = 'La ligne n°' || COALESCE(CAST(IDLIGENT AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  IF (BFOURNIS = 'Y') THEN PUTTC = 0;
  BEGIN
    UPDATE TBENTRETIENLIG L SET L.IDART = :IDART, L.LDESART = TRIM(:LDESART), L.PUHTX = PRIX_HTX(:PUTTC, :TXTVA),
      L.TXTVA = :TXTVA, L.PUTTC = :PUTTC, L.QQTE = :QQTE, L.BFOURNIS = :BFOURNIS
    WHERE L.IDENTRETIEN = :IDENTRETIEN AND L.IDLIGENT = :IDLIGENT;
    CR = 0;
    MSG = 'Modification effectuée';
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE foreign_key DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie cette fiche d''entretien ou le stock de cet article : '
         || 'la ligne n''a pas été enregistrée. Relisez la fiche, puis réessayez.';
    END
  END
  SUSPEND;
END^

CREATE PROCEDURE DELETE_TBENTRETIENLIG (IDENTRETIEN INTEGER, IDLIGENT INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE FAC CHAR(1);
BEGIN
  CR = 1;
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  IF (FAC = 'Y') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est facturée : ses lignes ne changent plus.';
  ELSE
  BEGIN
    DELETE FROM TBENTRETIENLIG L WHERE L.IDENTRETIEN = :IDENTRETIEN AND L.IDLIGENT = :IDLIGENT;
    IF (ROW_COUNT = 0) THEN
      MSG = 'La ligne n''existe plus : elle a peut-être déjà été supprimée.';
    ELSE
    BEGIN
      CR = 0;
      MSG = 'Suppression effectuée';
    END
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie cette fiche d''entretien ou le stock de cet article : '
         || 'la ligne n''a pas été supprimée. Relisez la fiche, puis réessayez.';
    END
  END
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

/* The activities now know their sheets: those of an invoiced sheet are
   frozen like it, and a link names an existing, uninvoiced sheet of the
   activity's operator and aircraft.  Replaces the versions of
   730_activity.sql. */
SET TERM ^ ;
CREATE OR ALTER TRIGGER TBCRA_CHECK FOR TBCRA
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE MSG VARCHAR(255);
DECLARE VARIABLE FAC CHAR(1);
BEGIN
  IF (DELETING) THEN
  BEGIN
    IF (OLD.IDENTRETIEN IS NOT NULL) THEN
      EXCEPTION E_CRA 'Cette activité est rattachée à la fiche d''entretien n°' || OLD.IDENTRETIEN
        || ' : retirez-la d''abord de la fiche.';
    EXIT;
  END
  /* the sheets concerned first (see VERROU_TBENTRETIEN): an activity does
     not change under a sheet being invoiced; a sheet held elsewhere is
     the engine's conflict */
  IF (UPDATING AND OLD.IDENTRETIEN IS NOT NULL) THEN
    SELECT E.BFAC FROM TBENTRETIEN E WHERE E.IDENTRETIEN = OLD.IDENTRETIEN WITH LOCK INTO :FAC;
  IF (NEW.IDENTRETIEN IS NOT NULL AND (INSERTING OR NEW.IDENTRETIEN IS DISTINCT FROM OLD.IDENTRETIEN)) THEN
    SELECT E.BFAC FROM TBENTRETIEN E WHERE E.IDENTRETIEN = NEW.IDENTRETIEN WITH LOCK INTO :FAC;
  IF (UPDATING AND OLD.IDENTRETIEN IS NOT NULL
      AND EXISTS (SELECT 1 FROM TBENTRETIEN E WHERE E.IDENTRETIEN = OLD.IDENTRETIEN AND E.BFAC = 'Y')) THEN
    EXCEPTION E_CRA 'Cette activité est sur la fiche d''entretien n°' || OLD.IDENTRETIEN
      || ', facturée : elle ne change plus.';
  IF (NEW.IDENTRETIEN IS NOT NULL AND (INSERTING OR NEW.IDENTRETIEN IS DISTINCT FROM OLD.IDENTRETIEN)
      AND EXISTS (SELECT 1 FROM TBENTRETIEN E WHERE E.IDENTRETIEN = NEW.IDENTRETIEN AND E.BFAC = 'Y')) THEN
    EXCEPTION E_CRA 'La fiche d''entretien n°' || NEW.IDENTRETIEN || ' est facturée : aucune activité ne s''y ajoute.';
  IF (UPDATING AND OLD.IDENTRETIEN IS NOT NULL AND NEW.IDENTRETIEN IS NOT NULL
      AND NEW.IDENTRETIEN <> OLD.IDENTRETIEN) THEN
    EXCEPTION E_CRA 'Cette activité est déjà rattachée à la fiche d''entretien n°' || OLD.IDENTRETIEN || '.';
  IF (INSERTING OR NEW.IDTECH <> OLD.IDTECH OR NEW.DATEACT <> OLD.DATEACT
      OR NEW.IDCLIENT <> OLD.IDCLIENT OR NEW.IDAIRCRAFT IS DISTINCT FROM OLD.IDAIRCRAFT
      OR NEW.NBHEURE <> OLD.NBHEURE OR NEW.NBHEURESUP <> OLD.NBHEURESUP OR NEW.IDPOSTE <> OLD.IDPOSTE) THEN
  BEGIN
    SELECT MSG FROM CHECK_TBCRA(NEW.IDTECH, NEW.IDCLIENT, NEW.IDAIRCRAFT, NEW.DATEACT,
                                NEW.NBHEURE, NEW.NBHEURESUP, NEW.IDPOSTE) INTO :MSG;
    IF (MSG <> '') THEN
      EXCEPTION E_CRA MSG;
  END
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_IDCRA;
    IF (NEW.COPECRE IS NULL) THEN NEW.COPECRE = CURRENT_USER;
    IF (NEW.DCRE IS NULL) THEN NEW.DCRE = CURRENT_TIMESTAMP;
  END
END^

/* One line of a sheet's choice of activities.  IDENTRETIEN is the sheet
   being saved, LIEN what the line asks: that sheet (attach) or null
   (detach).  The sheet exists and is not invoiced; attaching takes a free
   activity (or one of this sheet) of the sheet's operator and aircraft;
   detaching leaves alone an activity of another sheet; a line naming
   another sheet is refused. */
CREATE OR ALTER PROCEDURE LINK_TBCRA (
  IDENTRETIEN INTEGER, LIEN INTEGER, DATEACT DATE, IDTECH INTEGER, ID INTEGER)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE ACTUEL INTEGER;
DECLARE VARIABLE CLIENT INTEGER;
DECLARE VARIABLE AVION INTEGER;
DECLARE VARIABLE FCLIENT INTEGER;
DECLARE VARIABLE FAVION INTEGER;
DECLARE VARIABLE FAC CHAR(1);
BEGIN
  CR = 1;
  IF (IDENTRETIEN IS NULL) THEN
  BEGIN
    MSG = 'Fiche d''entretien non précisée : activité non rattachée.';
    SUSPEND; EXIT;
  END
  IF (LIEN IS NOT NULL AND LIEN <> IDENTRETIEN) THEN
  BEGIN
    MSG = 'Activité n°' || COALESCE(CAST(ID AS VARCHAR(12)), '') || ' : la ligne désigne la fiche n°' || LIEN
       || ', pas la fiche n°' || IDENTRETIEN || ' enregistrée.';
    SUSPEND; EXIT;
  END
  /* the sheet first (see VERROU_TBENTRETIEN) */
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  SELECT E.IDCLIENT, E.IDAIRCRAFT FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :IDENTRETIEN
  INTO :FCLIENT, :FAVION;
  IF (FAC IS NULL) THEN
  BEGIN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' n''existe pas : activité non rattachée.';
    SUSPEND; EXIT;
  END
  IF (FAC = 'Y') THEN
  BEGIN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est facturée : ses activités ne changent plus.';
    SUSPEND; EXIT;
  END
  SELECT A.IDENTRETIEN, A.IDCLIENT, A.IDAIRCRAFT FROM TBCRA A
  WHERE A.DATEACT = :DATEACT AND A.IDTECH = :IDTECH AND A.ID = :ID
  INTO :ACTUEL, :CLIENT, :AVION;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    MSG = 'Activité n°' || COALESCE(CAST(ID AS VARCHAR(12)), '') || ' introuvable : elle a peut-être été supprimée.';
    SUSPEND; EXIT;
  END
  IF (ACTUEL IS NOT NULL AND ACTUEL <> IDENTRETIEN) THEN
  BEGIN
    /* someone else's: a detach leaves it, an attach is refused */
    IF (LIEN IS NULL) THEN
    BEGIN
      CR = 0; MSG = '';
    END
    ELSE
      MSG = 'L''activité n°' || ID || ' est déjà rattachée à la fiche d''entretien n°' || ACTUEL || '.';
    SUSPEND; EXIT;
  END
  IF (LIEN IS NOT NULL AND (CLIENT <> FCLIENT OR AVION IS DISTINCT FROM FAVION)) THEN
  BEGIN
    MSG = 'L''activité n°' || ID || ' ne porte pas sur l''exploitant et l''appareil de la fiche d''entretien n°'
       || IDENTRETIEN || '.';
    SUSPEND; EXIT;
  END
  BEGIN
    UPDATE TBCRA A SET A.IDENTRETIEN = :LIEN
    WHERE A.DATEACT = :DATEACT AND A.IDTECH = :IDTECH AND A.ID = :ID;
    CR = 0;
    MSG = '';
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'L''activité n°' || ID || ' est en cours de modification sur un autre poste : activité non rattachée.';
    END
  END
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

GRANT SELECT, UPDATE ON TBENTRETIEN TO PROCEDURE VERROU_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE LINK_TBCRA;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE CHECK_TBENTRETIENLIG;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIENLIG;
GRANT USAGE ON EXCEPTION E_ENTRETIEN TO TRIGGER TBENTRETIEN_FIGE;
GRANT USAGE ON EXCEPTION E_ENTRETIEN TO TRIGGER TBENTRETIENLIG_FIGE;
GRANT SELECT, UPDATE ON TBENTRETIEN TO TRIGGER TBENTRETIENLIG_FIGE;
GRANT SELECT, UPDATE ON TBARTICLE TO TRIGGER TBENTRETIENLIG_STOCK;
GRANT SELECT, UPDATE ON TBENTRETIEN TO TRIGGER TBCRA_CHECK;
GRANT SELECT ON TBENTRETIEN TO PROCEDURE LINK_TBCRA;
GRANT SELECT ON TBCLIENT TO PROCEDURE CHECK_TBENTRETIEN;
GRANT SELECT ON TBAVION TO PROCEDURE CHECK_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE CHECK_TBENTRETIEN TO PROCEDURE INSERT_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE PERIODE_NUMEROTATION TO PROCEDURE INSERT_TBENTRETIEN;
GRANT EXECUTE ON FUNCTION PRIX_HTX TO PROCEDURE INSERT_TBENTRETIEN;
GRANT USAGE ON SEQUENCE GEN_IDENTRETIEN TO PROCEDURE INSERT_TBENTRETIEN;
GRANT SELECT, INSERT ON TBENTRETIEN TO PROCEDURE INSERT_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE CHECK_TBENTRETIEN TO PROCEDURE UPDATE_TBENTRETIEN;
GRANT EXECUTE ON FUNCTION PRIX_HTX TO PROCEDURE UPDATE_TBENTRETIEN;
GRANT SELECT, UPDATE ON TBENTRETIEN TO PROCEDURE UPDATE_TBENTRETIEN;
GRANT SELECT, DELETE ON TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIEN;
GRANT SELECT, DELETE ON TBENTRETIENLIG TO PROCEDURE DELETE_TBENTRETIEN;
GRANT SELECT, UPDATE ON TBCRA TO PROCEDURE DELETE_TBENTRETIEN;
GRANT SELECT ON TBENTRETIEN TO PROCEDURE CHECK_TBENTRETIENLIG;
GRANT SELECT ON TBARTICLE TO PROCEDURE CHECK_TBENTRETIENLIG;
GRANT EXECUTE ON PROCEDURE CHECK_TBENTRETIENLIG TO PROCEDURE INSERT_TBENTRETIENLIG;
GRANT EXECUTE ON FUNCTION PRIX_HTX TO PROCEDURE INSERT_TBENTRETIENLIG;
GRANT USAGE ON SEQUENCE GEN_IDLIGENT TO PROCEDURE INSERT_TBENTRETIENLIG;
GRANT INSERT ON TBENTRETIENLIG TO PROCEDURE INSERT_TBENTRETIENLIG;
GRANT EXECUTE ON PROCEDURE CHECK_TBENTRETIENLIG TO PROCEDURE UPDATE_TBENTRETIENLIG;
GRANT EXECUTE ON FUNCTION PRIX_HTX TO PROCEDURE UPDATE_TBENTRETIENLIG;
GRANT SELECT, UPDATE ON TBENTRETIENLIG TO PROCEDURE UPDATE_TBENTRETIENLIG;
GRANT SELECT ON TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIENLIG;
GRANT SELECT, DELETE ON TBENTRETIENLIG TO PROCEDURE DELETE_TBENTRETIENLIG;

/* The sheets are the manager's (the menu is his); the other users read
   their numbers and titles, without prices, through VFICHEENTRETIEN. */
GRANT SELECT ON TBENTRETIEN TO ROLE GESTTAVMR;
GRANT SELECT ON TBENTRETIENLIG TO ROLE GESTTAVMR;
GRANT SELECT ON VENTRETIEN TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE INSERT_TBENTRETIEN TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_TBENTRETIEN TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE DELETE_TBENTRETIEN TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE INSERT_TBENTRETIENLIG TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE UPDATE_TBENTRETIENLIG TO ROLE GESTTAVMR;
GRANT EXECUTE ON PROCEDURE DELETE_TBENTRETIENLIG TO ROLE GESTTAVMR;
COMMIT;
