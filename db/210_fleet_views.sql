/* Limits and remaining potentials of the tracked items and of the visits.

   Equipment and AD/SB (view VEQUIPEMENT):
   - Potentials.  Calendar potential: the follow-up label contains "date" and
     POTCAL and its unit are filled.  Hour potential: the label contains
     "heur" and POTHDV is filled.  A missing potential has all its figures
     (limit, remaining) null.
   - Hour limit BUTHDV = airframe hours at fitting (HDVPOSE)
                         + hour potential (POTHDV)
                         - hours used since the last overhaul before fitting
                           (HGV, HDVAVPOSE).
     Remaining POTRESHDV = BUTHDV - the aircraft's hours since new; it is
     negative once exceeded and follows every addition of hours at once.
   - Calendar start = date of first fitting (DATEPRPOSE), else date of
     fitting (DATEPOSE), but never before the aircraft's first certificate of
     airworthiness (DATEPRMCDN); an item without either date counts from
     that certificate rather than showing no limit at all.
     Limit BUTDATE = start + POTCAL days, months or years.  Months and years
     keep the day of the month; a start on the last day of a month ends on
     the last day of the target month (30/04 + 1 month = 31/05,
     31/01 + 1 month = 28 or 29/02).
     Remaining POTRESCAL = days from today to BUTDATE, unit "jours".

   Visits: view VVISITE, in 215_visit_view.sql.

   Display texts (columns ending in S): hours, "h", two-digit minutes, with
   the sign: -30 minutes gives -0h30, 125 gives 2h05.

   The hour figures are sums and products of INTEGER columns, BIGINT in
   dialect 3: whatever the columns hold, reading a list never overflows. */

SET TERM ^ ;

/* Minutes as hours text: 125 -> 2h05, -30 -> -0h30. */
CREATE FUNCTION FN_MINTOHS (M BIGINT) RETURNS VARCHAR(24)
AS
DECLARE VARIABLE SIGNE VARCHAR(1) = '';
BEGIN
  IF (M IS NULL) THEN RETURN NULL;
  IF (M < 0) THEN SIGNE = '-';
  RETURN SIGNE || CAST(ABS(M) / 60 AS VARCHAR(20)) || 'h'
         || LPAD(CAST(MOD(ABS(M), 60) AS VARCHAR(2)), 2, '0');
END^

/* A date as dd/mm/yyyy text. */
CREATE FUNCTION FN_DATETOS (D DATE) RETURNS VARCHAR(10)
AS
BEGIN
  IF (D IS NULL) THEN RETURN NULL;
  RETURN LPAD(CAST(EXTRACT(DAY FROM D) AS VARCHAR(2)), 2, '0') || '/'
      || LPAD(CAST(EXTRACT(MONTH FROM D) AS VARCHAR(2)), 2, '0') || '/'
      || LPAD(CAST(EXTRACT(YEAR FROM D) AS VARCHAR(4)), 4, '0');
END^

/* D + N calendar units (J days, M months, A years); a month end stays a
   month end.  A result out of the date range gives null rather than an
   error that would stop every list reading the view. */
CREATE FUNCTION FN_ADDCAL (D DATE, N INTEGER, UNITE CHAR(1)) RETURNS DATE
AS
BEGIN
  IF (D IS NULL OR N IS NULL OR UNITE IS NULL) THEN RETURN NULL;
  BEGIN
    IF (UNITE = 'J') THEN RETURN D + N;
    IF (EXTRACT(DAY FROM D + 1) = 1) THEN
    BEGIN
      IF (UNITE = 'M') THEN RETURN DATEADD(N MONTH TO D + 1) - 1;
      IF (UNITE = 'A') THEN RETURN DATEADD(N YEAR TO D + 1) - 1;
    END
    IF (UNITE = 'M') THEN RETURN DATEADD(N MONTH TO D);
    IF (UNITE = 'A') THEN RETURN DATEADD(N YEAR TO D);
    WHEN ANY DO RETURN NULL;
  END
  RETURN NULL;
END^

SET TERM ; ^
COMMIT;

CREATE VIEW VEQUIPEMENT (
  IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, LIBTYPEEQP, IMMAT,
  DESIGNATION, SN, PN, IDTYPESUIVI,
  DATEPRPOSE, HDVAVPOSE, HDVAVPOSES, HTAVPOSE, HTAVPOSES,
  DATEPOSE, HDVPOSE, HDVPOSES,
  POTCAL, POTCALUNIT, POTHDV, POTHDVS,
  BUTDATE, BUTHDV, BUTHDVS,
  POTRESCAL, POTRESCALUNIT, POTRESHDV, POTRESHDVS,
  IDTYPEACTION, SB_REF,
  COPECRE, DCRE, COPEMAJ, DMAJ)
AS
SELECT X.IDAIRCRAFT, X.TYPTYPEEQP, X.IDTYPEEQP, X.IDEQP, X.LIBTYPEEQP, X.IMMAT,
       X.DESIGNATION, X.SN, X.PN, X.IDTYPESUIVI,
       X.DATEPRPOSE, X.HDVAVPOSE, FN_MINTOHS(X.HDVAVPOSE),
       X.HTAVPOSE, FN_MINTOHS(X.HTAVPOSE),
       X.DATEPOSE, X.HDVPOSE, FN_MINTOHS(X.HDVPOSE),
       X.POTCAL, X.POTCALUNIT, X.POTHDV, FN_MINTOHS(X.POTHDV),
       X.BUTDATE, X.BUTHDV, FN_MINTOHS(X.BUTHDV),
       CAST(DATEDIFF(DAY FROM CURRENT_DATE TO X.BUTDATE) AS INTEGER),
       CAST(CASE WHEN X.BUTDATE IS NULL THEN NULL ELSE 'jours' END AS VARCHAR(10)),
       X.BUTHDV - X.HDVCELLNEUF, FN_MINTOHS(X.BUTHDV - X.HDVCELLNEUF),
       X.IDTYPEACTION, X.SB_REF,
       X.COPECRE, X.DCRE, X.COPEMAJ, X.DMAJ
FROM (
  SELECT E.IDAIRCRAFT, E.TYPTYPEEQP, E.IDTYPEEQP, E.IDEQP, B.LIB AS LIBTYPEEQP, A.IMMAT,
         E.DESIGNATION, E.SN, E.PN, E.IDTYPESUIVI,
         E.DATEPRPOSE, E.HDVAVPOSE, E.HTAVPOSE, E.DATEPOSE, E.HDVPOSE,
         E.POTCAL, E.POTCALUNIT, E.POTHDV, E.IDTYPEACTION, E.SB_REF,
         E.COPECRE, E.DCRE, E.COPEMAJ, E.DMAJ,
         A.HDVCELLNEUF,
         CASE WHEN POSITION('date' IN LOWER(S.LIB)) > 0 THEN
           FN_ADDCAL(
             CASE WHEN A.DATEPRMCDN > COALESCE(E.DATEPRPOSE, E.DATEPOSE) THEN A.DATEPRMCDN
                  ELSE COALESCE(E.DATEPRPOSE, E.DATEPOSE, A.DATEPRMCDN) END,
             E.POTCAL, U.UNITE)
         END AS BUTDATE,
         CASE WHEN POSITION('heur' IN LOWER(S.LIB)) > 0 AND E.POTHDV IS NOT NULL THEN
           COALESCE(E.HDVPOSE, 0) + E.POTHDV - COALESCE(E.HDVAVPOSE, 0)
         END AS BUTHDV
  FROM TBEQUIPEMENT E
  INNER JOIN TBAVION A ON A.ID = E.IDAIRCRAFT
  LEFT JOIN TBTYPEEQUIP B ON B.TYP = E.TYPTYPEEQP AND B.ID = E.IDTYPEEQP
  LEFT JOIN TBTYPESUIVI S ON S.ID = E.IDTYPESUIVI
  LEFT JOIN TBCALUNIT U ON U.ID = E.POTCALUNIT
) X;

COMMIT;

GRANT EXECUTE ON FUNCTION FN_MINTOHS TO VIEW VEQUIPEMENT;
GRANT EXECUTE ON FUNCTION FN_ADDCAL TO VIEW VEQUIPEMENT;
GRANT SELECT ON TBEQUIPEMENT TO VIEW VEQUIPEMENT;
GRANT SELECT ON TBAVION TO VIEW VEQUIPEMENT;
GRANT SELECT ON TBTYPEEQUIP TO VIEW VEQUIPEMENT;
GRANT SELECT ON TBTYPESUIVI TO VIEW VEQUIPEMENT;
GRANT SELECT ON TBCALUNIT TO VIEW VEQUIPEMENT;

/* The helpers are pure computations, usable in any read. */
GRANT EXECUTE ON FUNCTION FN_MINTOHS TO ROLE GESTTAVMR;
GRANT EXECUTE ON FUNCTION FN_MINTOHS TO ROLE USERTAVMR;
GRANT EXECUTE ON FUNCTION FN_DATETOS TO ROLE GESTTAVMR;
GRANT EXECUTE ON FUNCTION FN_DATETOS TO ROLE USERTAVMR;
GRANT EXECUTE ON FUNCTION FN_ADDCAL TO ROLE GESTTAVMR;
GRANT EXECUTE ON FUNCTION FN_ADDCAL TO ROLE USERTAVMR;

GRANT SELECT ON VEQUIPEMENT TO ROLE GESTTAVMR;
GRANT SELECT ON VEQUIPEMENT TO ROLE USERTAVMR;
COMMIT;
