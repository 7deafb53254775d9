/* Run first when a shop is generated: the history triggers set inactive,
   so that the generated rows do not all appear as written today;
   shop/history_large.sql writes their five years of history and sets the
   triggers active again.  One statement (see shop_large.sql). */
EXECUTE BLOCK AS
DECLARE T VARCHAR(31);
BEGIN
  FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE '%\_HISTO' ESCAPE '\'
      INTO :T DO
    EXECUTE STATEMENT 'ALTER TRIGGER ' || T || ' INACTIVE';
END
