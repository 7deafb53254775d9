/* Demo accounts, written through the procedures as the screens do: the
   membership fee of every operator for the year (1 December; operator 4
   still on last year's, late; the ULM club, number 5, is new and has no
   account yet), hangar rent and payments of the last months,
   the finished demo sheets invoiced (operator 2 paid its own), one mistaken
   payment countered. */

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE OP INTEGER;
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE CR INTEGER;
  DECLARE VARIABLE MSG VARCHAR(255);
  DECLARE VARIABLE ID INTEGER;
  DECLARE VARIABLE FICHE INTEGER;
  DECLARE VARIABLE DFEE DATE;
  DECLARE VARIABLE D DATE;
BEGIN
  /* 1 December of the year now running its fees */
  DFEE = DATEADD(MONTH, 11, DATEADD(1 - EXTRACT(DAY FROM CURRENT_DATE) DAY TO
         DATEADD(1 - EXTRACT(MONTH FROM CURRENT_DATE) MONTH TO CURRENT_DATE)));
  IF (DFEE > CURRENT_DATE) THEN DFEE = DATEADD(-1 YEAR TO DFEE);
  FOR SELECT IDCLIENT, DFINACT FROM TBCLIENT WHERE IDTYPCONTACT = 1 AND IDCLIENT <> 5 ORDER BY IDCLIENT
      INTO :OP, :D DO
  BEGIN
    /* a struck-off operator paid its last fee the year before leaving */
    IF (D IS NOT NULL) THEN
      D = DATEADD(-1 YEAR TO DATEADD(1 - EXTRACT(DAY FROM D) DAY TO DATEADD(12 - EXTRACT(MONTH FROM D) MONTH TO D)));
    ELSE
      D = IIF(OP = 4, DATEADD(-1 YEAR TO DFEE), DFEE);
    SELECT CR FROM INSERT_TBOPECPT(:OP, :D, 'COT', 'Cotisation annuelle ' || (EXTRACT(YEAR FROM :D) + 1), 0, 150,
                                   'D', 'INT', NULL, NULL, NULL, 'GERANT') INTO :CR;
    SELECT CR FROM INSERT_TBOPECPT(:OP, MINVALUE(DATEADD(7 DAY TO :D), CURRENT_DATE), 'REGL', 'Règlement cotisation', 150, 0,
                                   'C', 'CHQ', 'CA', 'CHQ ' || (4711200 + :OP), NULL, 'GERANT') INTO :CR;
    /* hangar rent of the clubs, paid by transfer */
    IF (OP IN (1, 3)) THEN
    BEGIN
      K = 3;
      WHILE (K >= 1) DO
      BEGIN
        D = DATEADD(-K MONTH TO CURRENT_DATE);
        SELECT CR FROM INSERT_TBOPECPT(:OP, :D, 'HANG', 'Location hangar ' || EXTRACT(MONTH FROM :D) || '/'
                                       || EXTRACT(YEAR FROM :D), 0, 180 + 20 * :OP, 'D', 'INT', NULL, NULL, NULL,
                                       'GERANT') INTO :CR;
        IF (K > 1 OR OP = 1) THEN
          SELECT CR FROM INSERT_TBOPECPT(:OP, DATEADD(5 DAY TO :D), 'REGL', 'Virement location hangar',
                                         180 + 20 * :OP, 0, 'C', 'VIR', 'BNP', 'VIR ' || :OP || :K, NULL, 'GERANT')
          INTO :CR;
        K = K - 1;
      END
    END
  END
  /* a payment typed twice, countered */
  SELECT CR, ID FROM INSERT_TBOPECPT(2, DATEADD(-20 DAY TO CURRENT_DATE), 'REGL', 'Règlement carburant',
                                     85.40, 0, 'C', 'ESP', NULL, NULL, NULL, 'GERANT') INTO :CR, :ID;
  SELECT CR FROM ANNULE_TBOPECPT(:ID, 'GERANT') INTO :CR;
  SELECT CR FROM INSERT_TBOPECPT(2, DATEADD(-19 DAY TO CURRENT_DATE), 'CARB', 'Carburant 100LL', 0, 85.40,
                                 'D', 'INT', NULL, NULL, NULL, 'GERANT') INTO :CR;
  /* the finished sheets are invoiced */
  FOR SELECT IDENTRETIEN FROM TBENTRETIEN WHERE DATE_SOR IS NOT NULL AND BFAC = 'N' ORDER BY IDENTRETIEN
      INTO :FICHE DO
    SELECT CR FROM FAC_TBENTRETIEN(:FICHE, 'GERANT') INTO :CR;
  /* operator 2 paid its sheet */
  FOR SELECT O.IDCLIENT, O.DEBIT FROM TBOPECPT O WHERE O.IDRUB = 'ENTR' AND O.IDCLIENT = 2 INTO :OP, :MSG DO
    SELECT CR FROM INSERT_TBOPECPT(:OP, CURRENT_DATE, 'REGL', 'Règlement fiche d''entretien', CAST(:MSG AS NUMERIC(15, 2)),
                                   0, 'C', 'CHQ', 'SG', 'CHQ 0091734', NULL, 'GERANT') INTO :CR;
END^
SET TERM ; ^
COMMIT;
