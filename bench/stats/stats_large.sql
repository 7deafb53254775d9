/* A shop's five years of workshop, always the same (2021-2025): 200
   operators with an aircraft each, 12 technicians, three posts (two
   billable), 6,000 maintenance sheets (100 a month, two lines each, all
   invoiced), and about 21,000 activities: every working day each
   technician works on a sheet of the day (attached) and, one day in
   three, on the shop itself.  Needs the reference lists of db/
   (statuses).  One statement: run it as it is from a program, or inside
   SET TERM in isql. */
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE S INTEGER = 0;
DECLARE T INTEGER;
DECLARE D DATE;
DECLARE OP INTEGER;
DECLARE N INTEGER = 0;
DECLARE C INTEGER = 0;
BEGIN
  INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (1, 'Mécanique', 'Y');
  INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (2, 'Avionique', 'Y');
  INSERT INTO TBCRAPOSTE (IDPOSTE, LIBPOSTE, FACTURABLE) VALUES (3, 'Nettoyage', 'N');
  WHILE (I <= 200) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, RAISOC, PRENOM, NOM, CODESTATUT)
    VALUES (:I, 1, IIF(MOD(:I, 3) = 0, NULL, 'Aéroclub n° ' || :I), 'Pilote', 'Exploitant ' || :I, 0);
    INSERT INTO TBAVION (ID, IMMAT, IDCLIENT, HDVCELLNEUF) VALUES (:I, 'F-B' || LPAD(:I, 3, '0'), :I, 0);
    I = I + 1;
  END
  I = 1;
  WHILE (I <= 12) DO
  BEGIN
    INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, PRENOM, NOM, CODESTATUT)
    VALUES (1000 + :I, 3, 'Technicien', 'n° ' || :I, 0);
    I = I + 1;
  END
  /* 100 sheets a month, two lines each */
  WHILE (S < 6000) DO
  BEGIN
    D = DATEADD(MOD(S, 100) * 28 / 100 DAY TO DATEADD(S / 100 MONTH TO DATE '2021-01-01'));
    OP = 1 + MOD(S * 37, 200);
    INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, LIBTITRE, DATE_ENT, DATE_SOR, HDV_ENT, BFAC,
                             PUMOHTX, MOTTVA, PUMOTTC, MOVISTOT, MOSUPTOT)
    VALUES (:S + 1, :OP, :OP, 'Visite ' || :S, :D, DATEADD(MOD(:S, 5) DAY TO :D), 30000 + :S * 10, 'N',
            50, 20, 60, 60 + MOD(:S * 13, 600), MOD(:S * 7, 300));
    INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS)
    VALUES (:S + 1, 1, 'Filtre à huile', 10, 20, 12, 1 + MOD(:S, 3), 'N');
    INSERT INTO TBENTRETIENLIG (IDENTRETIEN, IDLIGENT, LDESART, PUHTX, TXTVA, PUTTC, QQTE, BFOURNIS)
    VALUES (:S + 1, 2, 'Huile', 8.25, 20, 9.9, 2.5, IIF(MOD(:S, 4) = 0, 'Y', 'N'));
    S = S + 1;
  END
  /* every working day, each technician: a sheet of the day, sometimes the shop */
  D = DATE '2021-01-01';
  WHILE (D <= DATE '2025-12-31') DO
  BEGIN
    IF (EXTRACT(WEEKDAY FROM D) BETWEEN 1 AND 5) THEN
    BEGIN
      T = 1;
      WHILE (T <= 12) DO
      BEGIN
        S = (SELECT FIRST 1 E.IDENTRETIEN FROM TBENTRETIEN E WHERE E.DATE_ENT <= :D
             ORDER BY E.DATE_ENT DESC, E.IDENTRETIEN DESC);
        IF (S IS NOT NULL) THEN
        BEGIN
          S = S - MOD(T, 5);
          IF (S < 1) THEN S = 1;
          SELECT E.IDCLIENT FROM TBENTRETIEN E WHERE E.IDENTRETIEN = :S INTO :OP;
          N = N + 1;
          INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, IDAIRCRAFT, NBHEURE, NBHEURESUP, IDPOSTE, IDENTRETIEN)
          VALUES (1000 + :T, :D, :N, :OP, :OP, 4 + MOD(:N, 4) * 0.75, MOD(:N, 3) * 0.25, 1 + MOD(:N, 2), :S);
        END
        C = C + 1;
        IF (MOD(C, 3) = 0) THEN
        BEGIN
          N = N + 1;
          INSERT INTO TBCRA (IDTECH, DATEACT, ID, IDCLIENT, NBHEURE, NBHEURESUP, IDPOSTE)
          VALUES (1000 + :T, :D, :N, 0, 2.5, 0, 3);
        END
        T = T + 1;
      END
    END
    D = D + 1;
  END
  UPDATE TBENTRETIEN SET BFAC = 'Y';
END
