/* Writes that must move together collide in the database: every write of
   a maintenance sheet (its lines and their stock, its activities, its
   invoicing, un-invoicing and deletion) takes the sheet's row first
   (VERROU_TBENTRETIEN), every write of a purchase order's lines takes the
   order's row first.  The procedures bound business dates and single-line
   texts as the screens do (MSG_DATE, MSG_LIGNE) and take overlong texts
   and out-of-range quantities with a French answer.  CREATE OR ALTER keeps
   the grants; the procedures that call a check whose parameters change
   are emptied first, then written again. */

-- include 007_input_bounds.sql

SET TERM ^ ;
CREATE OR ALTER PROCEDURE INSERT_TBENTRETIEN RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE UPDATE_TBENTRETIEN RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE INSERT_TBENTRETIENLIG RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE UPDATE_TBENTRETIENLIG RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE INSERT_TBCOMMANDE RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE UPDATE_TBCOMMANDE RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE INSERT_TBLIGCOMMANDE RETURNS (CR INTEGER) AS BEGIN CR = 1; END^
CREATE OR ALTER PROCEDURE UPDATE_TBLIGCOMMANDE RETURNS (CR INTEGER) AS BEGIN CR = 1; END^

CREATE OR ALTER PROCEDURE VERROU_TBENTRETIEN (IDENTRETIEN INTEGER)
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

CREATE OR ALTER PROCEDURE CHECK_TBENTRETIEN (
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

CREATE OR ALTER PROCEDURE CHECK_TBENTRETIENLIG (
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

CREATE OR ALTER PROCEDURE CHECK_TBCOMMANDE (DCDE DATE, IDFOURNIS INTEGER, ADRFOURNIS VARCHAR(8000), TTVA NUMERIC(5, 2),
  DRECEPT DATE)
RETURNS (MSG VARCHAR(255))
AS
BEGIN
  MSG = NULL;
  IF (DCDE IS NULL) THEN
    MSG = 'Date de commande obligatoire';
  ELSE IF (MSG_DATE(DCDE, 'Date de commande') <> '') THEN
    MSG = MSG_DATE(DCDE, 'Date de commande');
  ELSE IF (MSG_DATE(DRECEPT, 'Date de réception') <> '') THEN
    MSG = MSG_DATE(DRECEPT, 'Date de réception');
  ELSE IF (TRIM(COALESCE(ADRFOURNIS, '')) = '') THEN
    MSG = 'Il manque l''adresse du fournisseur';
  ELSE IF (TTVA IS NULL OR TTVA < 0 OR TTVA >= 100) THEN
    MSG = 'TVA incorrecte';
  ELSE IF (IDFOURNIS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TBCLIENT
                                                  WHERE IDCLIENT = :IDFOURNIS AND IDTYPCONTACT = 2)) THEN
    MSG = 'N° de fournisseur ' || IDFOURNIS || ' inconnu : aucune modification.';
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE CHECK_TBLIGCOMMANDE (IDCDE INTEGER, IDART INTEGER, LIBELLE VARCHAR(1000), PN VARCHAR(1000),
  QTE NUMERIC(15, 2), PAHTX NUMERIC(15, 2))
RETURNS (MSG VARCHAR(255))
AS
DECLARE VARIABLE ENTIER SMALLINT;
DECLARE VARIABLE CDE INTEGER;
BEGIN
  MSG = NULL;
  CDE = NULL;
  BEGIN
    SELECT C.IDCDE FROM TBCOMMANDE C WHERE C.IDCDE = :IDCDE WITH LOCK INTO :CDE;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
      MSG = 'La commande n°' || IDCDE || ' est en cours de modification sur un autre poste, ou vient d''y être '
         || 'modifiée : rien n''a été enregistré. Relisez la commande, puis réessayez.';
  END
  IF (MSG IS NOT NULL) THEN
  BEGIN
    SUSPEND; EXIT;
  END
  ENTIER = NULL;
  SELECT IIF(A.QTEUNITE = 0, 1, 0) FROM TBARTICLE A WHERE A.IDART = :IDART INTO :ENTIER;
  IF (CDE IS NULL) THEN
    MSG = 'Commande n°' || COALESCE(IDCDE, '?') || ' introuvable (supprimée depuis un autre poste ?) : aucune modification.';
  ELSE IF (IDART IS NULL) THEN
    MSG = 'Article Obligatoire';
  ELSE IF (IDART = 1) THEN
    MSG = 'L''article 1 est la main d''oeuvre : il ne se commande pas.';
  ELSE IF (ENTIER IS NULL) THEN
    MSG = 'Article ' || IDART || ' inconnu';
  ELSE IF (TRIM(COALESCE(LIBELLE, '')) = '' AND TRIM(COALESCE(PN, '')) = '') THEN
    MSG = 'Vous devez fournir un libellé ou un part number';
  ELSE IF (CHAR_LENGTH(TRIM(LIBELLE)) > 127) THEN
    MSG = 'Le libellé est limité à 127 caractères.';
  ELSE IF (CHAR_LENGTH(TRIM(PN)) > 32) THEN
    MSG = 'Le part number est limité à 32 caractères.';
  ELSE IF (MSG_LIGNE(LIBELLE, 'Libellé') <> '') THEN
    MSG = MSG_LIGNE(LIBELLE, 'Libellé');
  ELSE IF (MSG_LIGNE(PN, 'Part number') <> '') THEN
    MSG = MSG_LIGNE(PN, 'Part number');
  ELSE IF (QTE IS NULL OR QTE < 0 OR QTE >= 1000000) THEN
    MSG = 'Quantité incorrecte';
  ELSE IF (ENTIER = 1 AND QTE <> TRUNC(QTE)) THEN
    MSG = 'L''article ' || IDART || ' se compte en unités entières : quantité incorrecte.';
  ELSE IF (PAHTX IS NULL OR PAHTX < 0 OR PAHTX >= 100000000) THEN
    MSG = 'Prix unitaire incorrect';
  ELSE IF (QTE * PAHTX >= 1000000000) THEN
    MSG = 'Montant de la ligne incorrect : un milliard ou plus. Vérifiez la quantité et le prix.';
  SUSPEND;
END^

CREATE OR ALTER TRIGGER TBENTRETIENLIG_FIGE FOR TBENTRETIENLIG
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

CREATE OR ALTER PROCEDURE INSERT_TBENTRETIEN (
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

CREATE OR ALTER PROCEDURE UPDATE_TBENTRETIEN (
  IDENTRETIEN INTEGER, IDCLIENT INTEGER, IDAIRCRAFT INTEGER, LIBTITRE VARCHAR(1000), DATE_ENT DATE, DATE_SOR DATE,
  HDV_ENT INTEGER, BFAC CHAR(1), TEXTE1 BLOB SUB_TYPE TEXT, TEXTE2 BLOB SUB_TYPE TEXT,
  PUMOHTX NUMERIC(15, 2), MOTTVA NUMERIC(5, 2), PUMOTTC NUMERIC(15, 2),
  MOVISTOT INTEGER, MOSUPTOT INTEGER, USERNAME VARCHAR(63), DMAJLU VARCHAR(30) = NULL)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE FAC CHAR(1);
DECLARE VARIABLE STAMP VARCHAR(30);
DECLARE VARIABLE PAR VARCHAR(63);
DECLARE VARIABLE LE TIMESTAMP;
BEGIN
  CR = 1;
  FAC = NULL;
  SELECT E.BFAC, CAST(COALESCE(E.DMAJ, E.DCRE) AS VARCHAR(30)), TRIM(E.COPEMAJ), E.DMAJ FROM TBENTRETIEN E
  WHERE E.IDENTRETIEN = :IDENTRETIEN INTO :FAC, :STAMP, :PAR, :LE;
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  ELSE IF (DMAJLU IS NOT NULL AND STAMP IS DISTINCT FROM DMAJLU) THEN
    /* the client's wording: who and when as the screens show them */
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' a été modifiée depuis un autre poste'
       || IIF(COALESCE(PAR, '') = '' OR LE IS NULL, '',
              ' (' || PAR || ', ' || LPAD(EXTRACT(DAY FROM LE), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM LE), 2, '0')
              || '/' || EXTRACT(YEAR FROM LE)
              || IIF(CAST(LE AS TIME) = TIME '00:00:00', '',
                     ' ' || LPAD(EXTRACT(HOUR FROM LE), 2, '0') || ':' || LPAD(EXTRACT(MINUTE FROM LE), 2, '0')
                     || ':' || LPAD(CAST(TRUNC(EXTRACT(SECOND FROM LE)) AS INTEGER), 2, '0'))
              || ')')
       || ' : votre saisie n''est pas enregistrée. Annulez pour relire la fiche, puis reportez-y vos changements.';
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

CREATE OR ALTER PROCEDURE DELETE_TBENTRETIEN (IDENTRETIEN INTEGER, USERNAME VARCHAR(63))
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

CREATE OR ALTER PROCEDURE INSERT_TBENTRETIENLIG (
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

CREATE OR ALTER PROCEDURE UPDATE_TBENTRETIENLIG (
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

CREATE OR ALTER PROCEDURE DELETE_TBENTRETIENLIG (IDENTRETIEN INTEGER, IDLIGENT INTEGER, USERNAME VARCHAR(63))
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

CREATE OR ALTER PROCEDURE CHECK_TBOPECPT (
  IDCLIENT INTEGER, DATE_OPE DATE, IDRUB VARCHAR(4), LIBOPECPT VARCHAR(1000),
  CREDIT NUMERIC(18, 2), DEBIT NUMERIC(18, 2), IDTYPECPT VARCHAR(4), IDTYPEPAIE VARCHAR(4),
  BANQUE VARCHAR(1000), REF_BANQUE VARCHAR(1000))
RETURNS (MSG VARCHAR(255))
AS
DECLARE VARIABLE MONTANT NUMERIC(18, 2);
BEGIN
  MSG = '';
  MONTANT = IIF(IDTYPECPT = 'C', CREDIT, DEBIT);
  IF (IDCLIENT IS NULL) THEN
    MSG = 'N° de contact incorrect';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBCLIENT C WHERE C.IDCLIENT = :IDCLIENT)) THEN
    MSG = 'N° de contact ' || IDCLIENT || ' inconnu';
  ELSE IF (DATE_OPE IS NULL) THEN
    MSG = 'Date de l''opération incorrecte';
  ELSE IF (MSG_DATE(DATE_OPE, 'Date de l''opération') <> '') THEN
    MSG = MSG_DATE(DATE_OPE, 'Date de l''opération');
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBTYPEPAIE P WHERE P.IDTYPEPAIE = :IDTYPEPAIE)) THEN
    MSG = 'Type de réglement manquant';
  ELSE IF (NOT EXISTS (SELECT 1 FROM TBRUBRIQUE R WHERE R.IDRUB = :IDRUB)) THEN
    MSG = 'Rubrique manquante';
  ELSE IF (IDRUB = 'ENTR') THEN
    MSG = 'La rubrique ENTR est réservée aux fiches d''entretien facturées : elles passent leur écriture elles-mêmes.';
  ELSE IF (IDTYPECPT IS NULL OR IDTYPECPT NOT IN ('C', 'D')) THEN
    MSG = 'Spécifiez s''il s''agit d''un crédit ou d''un débit';
  ELSE IF (MONTANT IS NULL OR MONTANT <= 0 OR MONTANT >= 100000000000) THEN
    MSG = 'Montant incorrect';
  ELSE IF (CHAR_LENGTH(LIBOPECPT) > 128) THEN
    MSG = 'Le libellé est limité à 128 caractères.';
  ELSE IF (CHAR_LENGTH(BANQUE) > 3) THEN
    MSG = 'Le code banque est limité à 3 caractères.';
  ELSE IF (CHAR_LENGTH(REF_BANQUE) > 32) THEN
    MSG = 'La référence bancaire est limitée à 32 caractères.';
  ELSE IF (MSG_LIGNE(LIBOPECPT, 'Libellé') <> '') THEN
    MSG = MSG_LIGNE(LIBOPECPT, 'Libellé');
  ELSE IF (MSG_LIGNE(BANQUE, 'Code banque') <> '') THEN
    MSG = MSG_LIGNE(BANQUE, 'Code banque');
  ELSE IF (MSG_LIGNE(REF_BANQUE, 'Référence bancaire') <> '') THEN
    MSG = MSG_LIGNE(REF_BANQUE, 'Référence bancaire');
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE FAC_TBENTRETIEN (IDENTRETIEN INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), IDOPECPT INTEGER)
AS
DECLARE VARIABLE FAC CHAR(1);
DECLARE VARIABLE DSOR DATE;
DECLARE VARIABLE CLIENT INTEGER;
DECLARE VARIABLE IMMAT VARCHAR(15);
DECLARE VARIABLE TOTAL NUMERIC(18, 2);
BEGIN
  CR = 1;
  IDOPECPT = NULL;
  /* the sheet first: no line changes between its total read here and
     the commit, and a line written meanwhile elsewhere makes this wait,
     then refuses (see VERROU_TBENTRETIEN) */
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN
       || ' vient d''être facturée ou modifiée depuis un autre poste : rechargez-la.';
    SUSPEND; EXIT;
  END
  MSG = NULL;
  SELECT V.DATE_SOR, V.IDCLIENT, V.IMMAT, V.PMOVISTTC + V.PMOSUPTTC + V.PTOTARTTTC
  FROM VENTRETIEN V WHERE V.IDENTRETIEN = :IDENTRETIEN
  INTO :DSOR, :CLIENT, :IMMAT, :TOTAL;
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  ELSE IF (FAC = 'Y') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est déjà facturée.';
  ELSE IF (DSOR IS NULL) THEN
    MSG = 'Date de sortie non renseignée : les travaux doivent être terminés.';
  IF (MSG IS NOT NULL) THEN
  BEGIN
    SUSPEND; EXIT;
  END
  BEGIN
    /* the flag first: a second workstation invoicing now waits here and
       is refused */
    UPDATE TBENTRETIEN E SET E.BFAC = 'Y' WHERE E.IDENTRETIEN = :IDENTRETIEN AND E.BFAC = 'N';
    IF (ROW_COUNT = 0) THEN
      MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' est déjà facturée.';
    ELSE
    BEGIN
      IDOPECPT = NEXT VALUE FOR GEN_IDOPECPT;
      INSERT INTO TBOPECPT (IDOPECPT, IDCLIENT, DATE_OPE, IDRUB, IDTYPECPT, DEBIT, CREDIT, LIBOPECPT,
                            IDENTRETIEN, IDTYPEPAIE)
      VALUES (:IDOPECPT, :CLIENT, CURRENT_DATE, 'ENTR', 'D', :TOTAL, 0,
              'Fiche d''entretien n°' || :IDENTRETIEN || COALESCE(' - ' || TRIM(:IMMAT), ''),
              :IDENTRETIEN, 'INT');
      CR = 0;
      MSG = 'Fiche d''entretien n°' || IDENTRETIEN || ' facturée';
    END
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      IDOPECPT = NULL;
      MSG = 'La fiche d''entretien n°' || IDENTRETIEN
         || ' vient d''être facturée ou modifiée depuis un autre poste : rechargez-la.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE DEFAC_TBENTRETIEN (IDENTRETIEN INTEGER, USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), IDOPECPT INTEGER)
AS
DECLARE VARIABLE FAC CHAR(1);
DECLARE VARIABLE TRANSFERT CHAR(1);
DECLARE VARIABLE DTRANS DATE;
DECLARE VARIABLE NTRANS INTEGER;
BEGIN
  CR = 1;
  IDOPECPT = NULL;
  /* the sheet first (see VERROU_TBENTRETIEN) */
  EXECUTE PROCEDURE VERROU_TBENTRETIEN :IDENTRETIEN RETURNING_VALUES :FAC, :MSG;
  IF (MSG <> '') THEN
  BEGIN
    SUSPEND; EXIT;
  END
  MSG = NULL;
  SELECT O.IDOPECPT, O.TRANSFERT, O.DATE_TRANS, O.NUM_TRANS FROM TBOPECPT O WHERE O.IDENTRETIEN = :IDENTRETIEN
  INTO :IDOPECPT, :TRANSFERT, :DTRANS, :NTRANS;
  IF (FAC IS NULL) THEN
    MSG = 'La fiche d''entretien n°' || COALESCE(CAST(IDENTRETIEN AS VARCHAR(12)), '')
       || ' n''existe plus : elle a peut-être été supprimée depuis un autre poste.';
  ELSE IF (FAC = 'N') THEN
    MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' n''est pas facturée.';
  ELSE IF (TRANSFERT = 'Y') THEN
    MSG = 'L''écriture de la fiche d''entretien n°' || IDENTRETIEN || ' a été validée le '
       || COALESCE(LPAD(EXTRACT(DAY FROM DTRANS), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM DTRANS), 2, '0')
                   || '/' || EXTRACT(YEAR FROM DTRANS), '')
       || COALESCE(' (transfert n°' || NTRANS || ')', '') || ' : la fiche ne peut plus être dé-facturée.';
  IF (MSG IS NOT NULL) THEN
  BEGIN
    IDOPECPT = NULL;
    SUSPEND; EXIT;
  END
  BEGIN
    DELETE FROM TBOPECPT O WHERE O.IDENTRETIEN = :IDENTRETIEN AND O.TRANSFERT = 'N';
    UPDATE TBENTRETIEN E SET E.BFAC = 'N' WHERE E.IDENTRETIEN = :IDENTRETIEN AND E.BFAC = 'Y';
    IF (ROW_COUNT = 0) THEN
    BEGIN
      IDOPECPT = NULL;
      MSG = 'La fiche d''entretien n°' || IDENTRETIEN || ' n''est pas facturée.';
      EXCEPTION E_ENTRETIEN MSG;
    END
    CR = 0;
    MSG = 'Fiche d''entretien n°' || IDENTRETIEN || ' dé-facturée';
    WHEN EXCEPTION E_ENTRETIEN, GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      IDOPECPT = NULL;
      MSG = COALESCE(MSG, 'La fiche d''entretien n°' || IDENTRETIEN
         || ' vient d''être modifiée depuis un autre poste : rechargez-la.');
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE INSERT_TBCOMMANDE (
  DCDE DATE, DRECEPT DATE, IDFOURNIS INTEGER, ADRFOURNIS VARCHAR(8000),
  TEXTELIBRE VARCHAR(8000), TTVA NUMERIC(5, 2), USERNAME VARCHAR(63))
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
  EXECUTE PROCEDURE CHECK_TBCOMMANDE :DCDE, :IDFOURNIS, :ADRFOURNIS, :TTVA, :DRECEPT RETURNING_VALUES :MSG;
  IF (MSG IS NOT NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE PERIODE_NUMEROTATION 'NCOMMANDE' RETURNING_VALUES :PREFIXE, :VALIDE, :BASE, :LARGEUR;
  IF (PREFIXE = '') THEN
  BEGIN
    NOUVEAU = NEXT VALUE FOR GEN_IDCDE;
    WHILE (EXISTS (SELECT 1 FROM TBCOMMANDE C WHERE C.IDCDE = :NOUVEAU)) DO
      NOUVEAU = NEXT VALUE FOR GEN_IDCDE;
  END
  ELSE
  BEGIN
    IF (NOT VALIDE) THEN
    BEGIN
      MSG = 'Numérotation des commandes incorrecte (« ' || PREFIXE
         || ' ») : corrigez-la dans Paramètres. Aucune commande créée.';
      SUSPEND;
      EXIT;
    END
    DERNIER = NULL;
    SELECT MAX(C.IDCDE) FROM TBCOMMANDE C
    WHERE C.IDCDE > :BASE AND C.IDCDE < :BASE + :LARGEUR
    INTO :DERNIER;
    NOUVEAU = COALESCE(DERNIER, BASE) + 1;
    IF (NOUVEAU >= BASE + LARGEUR OR NOUVEAU > 2147483647) THEN
    BEGIN
      MSG = 'Plus aucun numéro de commande libre pour cette période avec la numérotation « '
         || PREFIXE || ' » : choisissez-en une autre dans Paramètres. Aucune commande créée.';
      SUSPEND;
      EXIT;
    END
  END
  BEGIN
    /* received only once it has lines: the date goes in afterwards */
    INSERT INTO TBCOMMANDE (IDCDE, DCDE, IDFOURNIS, ADRFOURNIS, DRECEPT, TEXTELIBRE, TTVA)
    VALUES (:NOUVEAU, :DCDE, :IDFOURNIS, :ADRFOURNIS, :DRECEPT, :TEXTELIBRE, :TTVA);
    ID = NOUVEAU;
    CR = 0;
    MSG = 'Commande n°' || NOUVEAU || ' créée.';
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      ID = NULL;
      MSG = 'Un autre poste vient de créer une commande sous le même numéro : validez à nouveau.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE UPDATE_TBCOMMANDE (
  IDCDE INTEGER, DCDE DATE, DRECEPT DATE, IDFOURNIS INTEGER, ADRFOURNIS VARCHAR(8000),
  TEXTELIBRE VARCHAR(8000), TTVA NUMERIC(5, 2), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE AVANT DATE;
BEGIN
  CR = 1;
  EXECUTE PROCEDURE CHECK_TBCOMMANDE :DCDE, :IDFOURNIS, :ADRFOURNIS, :TTVA, :DRECEPT RETURNING_VALUES :MSG;
  IF (MSG IS NULL) THEN
  BEGIN
    AVANT = NULL;
    SELECT C.DRECEPT FROM TBCOMMANDE C WHERE C.IDCDE = :IDCDE INTO :AVANT;
    UPDATE TBCOMMANDE C SET C.DCDE = :DCDE, C.DRECEPT = :DRECEPT, C.IDFOURNIS = :IDFOURNIS,
      C.ADRFOURNIS = :ADRFOURNIS, C.TEXTELIBRE = :TEXTELIBRE, C.TTVA = :TTVA
    WHERE C.IDCDE = :IDCDE;
    IF (ROW_COUNT = 0) THEN
      MSG = 'Commande n°' || COALESCE(IDCDE, '?') || ' introuvable (supprimée depuis un autre poste ?) : rien n''a été modifié.';
    ELSE
    BEGIN
      CR = 0;
      MSG = CASE WHEN AVANT IS NULL AND DRECEPT IS NOT NULL
                   THEN 'Commande n°' || IDCDE || ' reçue : le stock des articles gérés a été augmenté.'
                 WHEN AVANT IS NOT NULL AND DRECEPT IS NULL
                   THEN 'Réception de la commande n°' || IDCDE || ' annulée : le stock des articles gérés a été diminué.'
                 ELSE 'Commande n°' || IDCDE || ' modifiée.' END;
    END
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie cette commande ou ses articles : veuillez recommencer.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE INSERT_TBLIGCOMMANDE (IDCDE INTEGER, IDART INTEGER, LIBELLE VARCHAR(1000), PN VARCHAR(1000),
  QTE NUMERIC(15, 2), PAHTX NUMERIC(15, 2), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255), IDLIGCDE INTEGER)
AS
BEGIN
  CR = 1;
  IDLIGCDE = NULL;
  EXECUTE PROCEDURE CHECK_TBLIGCOMMANDE :IDCDE, :IDART, :LIBELLE, :PN, :QTE, :PAHTX RETURNING_VALUES :MSG;
  IF (MSG IS NULL) THEN
  BEGIN
    SELECT COALESCE(MAX(L.IDLIGCDE), 0) + 1 FROM TBLIGCOMMANDE L WHERE L.IDCDE = :IDCDE INTO :IDLIGCDE;
    INSERT INTO TBLIGCOMMANDE (IDCDE, IDLIGCDE, IDART, LIBELLE, PN, QTE, PAHTX)
    VALUES (:IDCDE, :IDLIGCDE, :IDART, TRIM(:LIBELLE), TRIM(:PN), :QTE, :PAHTX);
    CR = 0;
    MSG = 'Ligne ' || IDLIGCDE || ' ajoutée.';
    WHEN GDSCODE unique_key_violation, GDSCODE lock_conflict, GDSCODE update_conflict,
         GDSCODE deadlock, GDSCODE foreign_key DO
    BEGIN
      CR = 1;
      IDLIGCDE = NULL;
      MSG = 'Un autre poste modifie cette commande ou cet article : validez à nouveau.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE UPDATE_TBLIGCOMMANDE (IDCDE INTEGER, IDLIGCDE INTEGER, IDART INTEGER, LIBELLE VARCHAR(1000),
  PN VARCHAR(1000), QTE NUMERIC(15, 2), PAHTX NUMERIC(15, 2), USERNAME VARCHAR(63))
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
BEGIN
  CR = 1;
  EXECUTE PROCEDURE CHECK_TBLIGCOMMANDE :IDCDE, :IDART, :LIBELLE, :PN, :QTE, :PAHTX RETURNING_VALUES :MSG;
  IF (MSG IS NULL) THEN
  BEGIN
    UPDATE TBLIGCOMMANDE L SET L.IDART = :IDART, L.LIBELLE = TRIM(:LIBELLE), L.PN = TRIM(:PN),
      L.QTE = :QTE, L.PAHTX = :PAHTX
    WHERE L.IDCDE = :IDCDE AND L.IDLIGCDE = :IDLIGCDE;
    IF (ROW_COUNT = 0) THEN
      MSG = 'Ligne ' || COALESCE(IDLIGCDE, '?') || ' introuvable (supprimée depuis un autre poste ?) : rien n''a été modifié.';
    ELSE
    BEGIN
      CR = 0;
      MSG = 'Ligne ' || IDLIGCDE || ' modifiée.';
    END
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE foreign_key DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie cette commande ou cet article : veuillez recommencer.';
    END
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE DELETE_TBLIGCOMMANDE (IDCDE INTEGER, IDLIGCDE INTEGER)
RETURNS (CR INTEGER, MSG VARCHAR(255))
AS
DECLARE VARIABLE CDE INTEGER;
BEGIN
  CR = 1;
  BEGIN
    /* the order first (see CHECK_TBLIGCOMMANDE) */
    SELECT C.IDCDE FROM TBCOMMANDE C WHERE C.IDCDE = :IDCDE WITH LOCK INTO :CDE;
    DELETE FROM TBLIGCOMMANDE L WHERE L.IDCDE = :IDCDE AND L.IDLIGCDE = :IDLIGCDE;
    IF (ROW_COUNT = 0) THEN
      MSG = 'Ligne ' || COALESCE(IDLIGCDE, '?') || ' introuvable : elle a peut-être déjà été supprimée.';
    ELSE
    BEGIN
      CR = 0;
      MSG = 'Ligne ' || IDLIGCDE || ' supprimée.';
    END
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      CR = 1;
      MSG = 'Un autre poste modifie cette commande : veuillez recommencer.';
    END
  END
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

GRANT SELECT, UPDATE ON TBENTRETIEN TO PROCEDURE VERROU_TBENTRETIEN;
GRANT UPDATE ON TBENTRETIEN TO TRIGGER TBENTRETIENLIG_FIGE;
GRANT UPDATE ON TBENTRETIEN TO TRIGGER TBCRA_CHECK;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE LINK_TBCRA;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE CHECK_TBENTRETIENLIG;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE DELETE_TBENTRETIENLIG;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE FAC_TBENTRETIEN;
GRANT EXECUTE ON PROCEDURE VERROU_TBENTRETIEN TO PROCEDURE DEFAC_TBENTRETIEN;
GRANT UPDATE ON TBCOMMANDE TO PROCEDURE CHECK_TBLIGCOMMANDE;
GRANT SELECT, UPDATE ON TBCOMMANDE TO PROCEDURE DELETE_TBLIGCOMMANDE;
COMMIT;
