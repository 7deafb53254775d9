/* The history triggers (see 950_history.sql), made from the catalogue:
   for each table of TBHISTO_OBJET one AFTER INSERT OR UPDATE OR DELETE
   trigger <table>_HISTO that writes an entry per followed column whose
   value changed (an insert: each column given a value; a delete: each
   column that had one).  The columns are read as they are now: run this
   script again (it replaces the triggers) after a table followed gets a
   new column.  A value is written as text; of a column that may hold more
   than 1000 characters (a long text, a blob), the first 1000 characters,
   and the whole text beside when it is longer. */

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE T VARCHAR(31);
DECLARE DOMAINE CHAR(1);
DECLARE COLS VARCHAR(300);
DECLARE F VARCHAR(31);
DECLARE FT SMALLINT;
DECLARE LONGUEUR INTEGER;
DECLARE AVT VARCHAR(300);
DECLARE APT VARCHAR(300);
DECLARE CLE VARCHAR(1000);
DECLARE AV VARCHAR(300);
DECLARE AP VARCHAR(300);
DECLARE CORPS BLOB SUB_TYPE TEXT;
DECLARE NL CHAR(1);
BEGIN
  NL = ASCII_CHAR(10);
  FOR SELECT TRIM(O.OBJET), O.DOMAINE, ',' || REPLACE(TRIM(COALESCE(O.COLONNES, '')), ' ', '') || ','
      FROM TBHISTO_OBJET O
      WHERE EXISTS (SELECT 1 FROM RDB$RELATIONS R
                    WHERE R.RDB$RELATION_NAME = O.OBJET AND R.RDB$VIEW_BLR IS NULL)
      ORDER BY O.OBJET
      INTO :T, :DOMAINE, :COLS DO
  BEGIN
    /* the key's parts, written with #. for NEW or OLD */
    CLE = '';
    FOR SELECT TRIM(S.RDB$FIELD_NAME)
        FROM RDB$RELATION_CONSTRAINTS C
        JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME
        WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
        ORDER BY S.RDB$FIELD_POSITION
        INTO :F DO
    BEGIN
      IF (CLE <> '') THEN CLE = CLE || ' || ''/'' || ';
      CLE = CLE || 'TRIM(#.' || F || ')';
    END

    CORPS = 'AS' || NL
         || 'DECLARE C VARCHAR(60);' || NL
         || 'DECLARE O CHAR(1);' || NL
         || 'BEGIN' || NL
         || '  IF (DELETING) THEN C = ' || REPLACE(CLE, '#.', 'OLD.') || ';' || NL
         || '  ELSE C = ' || REPLACE(CLE, '#.', 'NEW.') || ';' || NL
         || '  O = IIF(INSERTING, ''I'', IIF(UPDATING, ''U'', ''D''));' || NL;

    FOR SELECT TRIM(R.RDB$FIELD_NAME), FL.RDB$FIELD_TYPE, COALESCE(FL.RDB$CHARACTER_LENGTH, 0)
        FROM RDB$RELATION_FIELDS R
        JOIN RDB$FIELDS FL ON FL.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE
        WHERE R.RDB$RELATION_NAME = :T AND FL.RDB$COMPUTED_BLR IS NULL
          AND IIF(:COLS = ',,',
                  IIF(TRIM(R.RDB$FIELD_NAME) IN ('DCRE', 'COPECRE', 'DMAJ', 'COPEMAJ'), 0, 1),
                  IIF(:COLS CONTAINING ',' || TRIM(R.RDB$FIELD_NAME) || ',', 1, 0)) = 1
        ORDER BY R.RDB$FIELD_POSITION
        INTO :F, :FT, :LONGUEUR DO
    BEGIN
      IF (FT = 261 OR LONGUEUR > 1000) THEN
      BEGIN
        AV = 'CAST(SUBSTRING(OLD.' || F || ' FROM 1 FOR 1000) AS VARCHAR(1000))';
        AP = 'CAST(SUBSTRING(NEW.' || F || ' FROM 1 FOR 1000) AS VARCHAR(1000))';
        AVT = 'IIF(CHAR_LENGTH(OLD.' || F || ') > 1000, CAST(OLD.' || F || ' AS BLOB SUB_TYPE TEXT), NULL)';
        APT = 'IIF(CHAR_LENGTH(NEW.' || F || ') > 1000, CAST(NEW.' || F || ' AS BLOB SUB_TYPE TEXT), NULL)';
      END
      ELSE
      BEGIN
        AV = 'OLD.' || F;
        AP = 'NEW.' || F;
        AVT = 'NULL';
        APT = 'NULL';
      END
      CORPS = CORPS
           || '  IF (NEW.' || F || ' IS DISTINCT FROM OLD.' || F || ') THEN' || NL
           || '    INSERT INTO TBHISTO (IDHISTO, DATEHEURE, UTILISATEUR, ROLE, OBJET, CLE, OPERATION, CHAMP, DOMAINE, AVANT, APRES,'
           || ' AVANT_TEXTE, APRES_TEXTE)' || NL
           || '    VALUES (NEXT VALUE FOR GEN_IDHISTO, CURRENT_TIMESTAMP, CURRENT_USER, CURRENT_ROLE, ''' || T || ''', :C, :O, '''
           || F || ''', ''' || DOMAINE || ''', ' || AV || ', ' || AP || ', ' || AVT || ', ' || APT || ');' || NL;
    END
    CORPS = CORPS || 'END';

    EXECUTE STATEMENT 'CREATE OR ALTER TRIGGER ' || T || '_HISTO FOR ' || T
                   || ' ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100' || NL || CORPS;
    EXECUTE STATEMENT 'GRANT INSERT ON TBHISTO TO TRIGGER ' || T || '_HISTO';
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE GEN_IDHISTO TO TRIGGER ' || T || '_HISTO';
  END
END^
SET TERM ; ^
COMMIT;
