/* Every demo row is in: the alerts of what falls due are generated as the
   program would, so that the demo opens without a "new alerts" box. */
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN SELECT NBALARME FROM GENE_ALARME('GERANT') INTO :N; END^
SET TERM ; ^
COMMIT;
