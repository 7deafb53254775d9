/* Articles, their families and their stock: the tables, the view, the
   procedures and the labour article (article 1). */
-- include 720_articles.sql
