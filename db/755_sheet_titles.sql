/* What every user may read of the maintenance sheets: which sheet, for
   whom, its title, dates and whether it is invoiced; never its prices
   (TBENTRETIEN itself is the manager's). */
CREATE VIEW VFICHEENTRETIEN AS
SELECT E.IDENTRETIEN, E.IDCLIENT, E.IDAIRCRAFT, E.LIBTITRE, E.DATE_ENT, E.DATE_SOR, E.BFAC
FROM TBENTRETIEN E;
COMMIT;

GRANT SELECT ON VFICHEENTRETIEN TO ROLE GESTTAVMR;
GRANT SELECT ON VFICHEENTRETIEN TO ROLE USERTAVMR;
COMMIT;
