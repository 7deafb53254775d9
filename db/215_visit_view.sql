/* Next due figures of the visits (view VVISITE).  A visit is a tracked item
   of kind "VIS" (type 5 in the alerts), counted from its last execution:

   - Hour limit BUTHDV = airframe hours at the last execution (HDVCELLDERVIS)
     + the hour period (HDVVIS hours); null without an hour period.
   - Calendar limit BUTDATE = date of the last execution (DDERVIS) + CALVIS
     days, months or years (FN_ADDCAL: a month end stays a month end); null
     without a calendar period or with a unit the database cannot tell.
   - A visit never executed counts from the aircraft's start of follow-up:
     its dates from the start of maintenance (DDEBACT, else the first
     certificate of airworthiness), its hours from zero, since the shop
     keeps no airframe figure of that day: an hour visit shows as due until
     its execution is recorded.
   - Remaining figures as for equipment: POTRESCAL days from today to the
     limit (unit "jours"), POTRESHDV = hour limit - airframe hours since new,
     negative once exceeded; both follow every addition of hours at once.

   The client writes TBVISITE with plain statements too: the derivation is
   read here, never stored.  The alerts read the columns of the first list
   below; more may be added after them. */

CREATE OR ALTER VIEW VVISITE (
  IDAIRCRAFT, IDVIS, IMMAT, DESIGNATION, HDVVIS, CALVIS, CALUNIT,
  DDERVIS, HDVCELLDERVIS, HDVCELLDERVISS,
  POTHDV, POTHDVS,
  BUTDATE, BUTHDV, BUTHDVS,
  POTRESCAL, POTRESCALUNIT, POTRESHDV, POTRESHDVS,
  COPECRE, DCRE, COPEMAJ, DMAJ)
AS
SELECT X.IDAIRCRAFT, X.IDVIS, X.IMMAT, X.DESIGNATION, X.HDVVIS, X.CALVIS, X.CALUNIT,
       X.DDERVIS, X.HDVCELLDERVIS, FN_MINTOHS(X.HDVCELLDERVIS),
       X.HDVVIS * 60, FN_MINTOHS(X.HDVVIS * 60),
       X.BUTDATE, X.BUTHDV, FN_MINTOHS(X.BUTHDV),
       CAST(DATEDIFF(DAY FROM CURRENT_DATE TO X.BUTDATE) AS INTEGER),
       CAST(CASE WHEN X.BUTDATE IS NULL THEN NULL ELSE 'jours' END AS VARCHAR(10)),
       X.BUTHDV - X.HDVCELLNEUF, FN_MINTOHS(X.BUTHDV - X.HDVCELLNEUF),
       X.COPECRE, X.DCRE, X.COPEMAJ, X.DMAJ
FROM (
  SELECT V.IDAIRCRAFT, V.IDVIS, A.IMMAT, V.DESIGNATION, V.HDVVIS, V.CALVIS, V.CALUNIT,
         V.DDERVIS, V.HDVCELLDERVIS, V.COPECRE, V.DCRE, V.COPEMAJ, V.DMAJ,
         A.HDVCELLNEUF,
         FN_ADDCAL(COALESCE(V.DDERVIS, A.DDEBACT, A.DATEPRMCDN), V.CALVIS, U.UNITE) AS BUTDATE,
         CASE WHEN V.HDVVIS IS NOT NULL THEN
           COALESCE(V.HDVCELLDERVIS, 0) + V.HDVVIS * 60
         END AS BUTHDV
  FROM TBVISITE V
  INNER JOIN TBAVION A ON A.ID = V.IDAIRCRAFT
  LEFT JOIN TBCALUNIT U ON U.ID = V.CALUNIT
) X;
COMMIT;

GRANT EXECUTE ON FUNCTION FN_MINTOHS TO VIEW VVISITE;
GRANT EXECUTE ON FUNCTION FN_ADDCAL TO VIEW VVISITE;
GRANT SELECT ON TBVISITE TO VIEW VVISITE;
GRANT SELECT ON TBAVION TO VIEW VVISITE;
GRANT SELECT ON TBCALUNIT TO VIEW VVISITE;

GRANT SELECT ON VVISITE TO ROLE GESTTAVMR;
GRANT SELECT ON VVISITE TO ROLE USERTAVMR;
COMMIT;
