/* The sheet's update refuses a sheet changed since the screen read it
   (UPDATE_TBENTRETIEN given DMAJ as read, last and optional: callers that
   do not send it are served as before).  CREATE OR ALTER keeps the grants. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE UPDATE_TBENTRETIEN (
  IDENTRETIEN INTEGER, IDCLIENT INTEGER, IDAIRCRAFT INTEGER, LIBTITRE VARCHAR(32), DATE_ENT DATE, DATE_SOR DATE,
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
                                      :MOTTVA, :PUMOTTC, :MOVISTOT, :MOSUPTOT, :TEXTE1, :TEXTE2) INTO :MSG;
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

SET TERM ; ^
COMMIT;
