/*
 * Reads, writes and lists aircraft records in TBAVION, with their operator's details from the
 * client tables, and fills grids with aircraft lists and with the history of added hours. Each
 * read builds an SqlStmt and hands it, with a row callback, to dm.runRead, which reports success
 * through trtok; when trtok ends false the reader returns a blank record, an empty list or zero
 * rows. Writes go through dm.runWrite and the database procedures INSERT_TBAVION, UPDATE_TBAVION
 * and ADD_AVION_HOUR. The three airframe hour counters travel as minutes: GetAvionById keeps the
 * minutes read, and UpdateAvionById sends them back so the database can refuse a change to a
 * counter moved since the read.
 */
#include "avion.h"
#include "advgrid.h"
#include "datamodule.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>


namespace {

// Reads the column of that name from the select list and turns it into text through ValueText.
QString col(const QSqlQuery &q, const char *name)
{
    return TDataModule1::ValueText(q.value(QLatin1String(name)));
}

// Minutes as hours text, minutes text and the count.
void hours(const QSqlQuery &q, const char *name, QString &h, QString &m, long long &min)
{
    // The minute count is kept beside the two texts: UpdateAvionById and HourAdditionFits work on
    // the count, the screen on the hours and minutes parts.
    min = q.value(QLatin1String(name)).toLongLong();
    h = TDataModule1::MintoHeure(min, QStringLiteral("h"));
    m = TDataModule1::MintoHeure(min, QStringLiteral("m"));
}

// The free text goes to the database exactly as typed; only an empty text
// becomes null.
void freeText(SqlStmt &s, const QString &t)
{
    // Other text is quoted here, each single quote doubled, and is set with its QVariant through
    // raw rather than through str.
    if (t.isEmpty())
        s.str(t);
    else
        s.raw(QVariant(t), QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
}

void minutes(SqlStmt &s, const QString &h, const QString &m)
{
    // SqlHeureToMin answers the text "null" when there are no minutes; an empty QString is then
    // given to integer in place of that text.
    const QString v = TDataModule1::SqlHeureToMin(h, m);
    if (v == QLatin1String("null"))
        s.integer(QString());
    else
        s.integer(v);
}

} // namespace

TAvion InitAvion()
{
    return TAvion();
}

TAvion GetAvionById(TDataModule1 &dm, const QString &id, int action, bool newtransaction, bool &trtok)
{
    // a stays blank and is what the caller gets when the read fails, so a read that fails partway
    // never hands back a partly filled record.
    TAvion a = InitAvion();
    SqlStmt s;
    s << QStringLiteral("SELECT A.ID,A.DDEBACT,A.DFINACT,A.CONSTRUCTEUR,A.MODELE,")
      << QStringLiteral("A.SN,A.PN,A.IMMAT,A.HDVCELLDERVIS,")
      << QStringLiteral("A.HDVCELLDERRG,A.HDVCELLNEUF,")
      << QStringLiteral("A.RGPERCAL    ,A.RGPERHDV   ,")
      << QStringLiteral("A.DCRE,A.COPECRE,")
      << QStringLiteral("A.COPEMAJ,A.DMAJ,A.TEXTELIBRE,A.IDCLIENT,A.MTOW,")
      << QStringLiteral("B.CODECIV,B.RAISOC,B.PRENOM,B.NOM,")
      << QStringLiteral("B.ADRESSE1,B.ADRESSE2,B.ADRESSE3,")
      << QStringLiteral("B.CODEPOSTAL,B.VILLE,B.PAYS,")
      << QStringLiteral("B.TELDOM,B.TELBUR,B.TELPORT,B.FAX,B.EMAIL,")
      << QStringLiteral("B.DFINACT AS DFINACTCLIENT,")
      << QStringLiteral("B.CODESTATUT, B.LIBCIV, B.LIBSTATUT,")
      << QStringLiteral("A.DATEPRMCDN, A.DATEDERRG")
      << QStringLiteral("FROM TBAVION A")
      << QStringLiteral("LEFT JOIN VCLIENT B ON A.IDCLIENT = B.IDCLIENT");
    // The four clauses select by equal, lower or higher ID, or only order by ID; navigation
    // chooses among them from action and id.
    s.navigation(action, id, {QStringLiteral("WHERE A.ID = "), QStringLiteral("WHERE    A.ID < "),
                              QStringLiteral("WHERE    A.ID > "), QStringLiteral("ORDER BY A.ID")});
    TAvion f = a;
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        f.ID = col(q, "ID");
        f.DDEBACT = col(q, "DDEBACT");
        f.DFINACT = col(q, "DFINACT");
        f.CONSTRUCTEUR = col(q, "CONSTRUCTEUR");
        f.MODELE = col(q, "MODELE");
        f.SN = col(q, "SN");
        f.PN = col(q, "PN");
        f.IMMAT = col(q, "IMMAT");
        // Each counter fills its hours text, its minutes text and its minute count; the count is
        // what a later update sends back as the value read.
        hours(q, "HDVCELLDERVIS", f.HDVCELLDERVISH, f.HDVCELLDERVISM, f.HDVCELLDERVISMIN);
        hours(q, "HDVCELLDERRG", f.HDVCELLDERRGH, f.HDVCELLDERRGM, f.HDVCELLDERRGMIN);
        hours(q, "HDVCELLNEUF", f.HDVCELLNEUFH, f.HDVCELLNEUFM, f.HDVCELLNEUFMIN);
        f.RGPERCAL = col(q, "RGPERCAL");
        f.RGPERHDV = col(q, "RGPERHDV");
        f.DCRE = col(q, "DCRE");
        f.COPECRE = col(q, "COPECRE");
        f.COPEMAJ = col(q, "COPEMAJ");
        f.DMAJ = col(q, "DMAJ");
        f.TEXTELIBRE = col(q, "TEXTELIBRE");
        f.IDCLIENT = col(q, "IDCLIENT");
        f.MTOW = col(q, "MTOW");
        f.CODECIV = col(q, "CODECIV");
        f.RAISOC = col(q, "RAISOC");
        f.PRENOM = col(q, "PRENOM");
        f.NOM = col(q, "NOM");
        f.ADRESSE1 = col(q, "ADRESSE1");
        f.ADRESSE2 = col(q, "ADRESSE2");
        f.ADRESSE3 = col(q, "ADRESSE3");
        f.CODEPOSTAL = col(q, "CODEPOSTAL");
        f.VILLE = col(q, "VILLE");
        f.PAYS = col(q, "PAYS");
        f.TELDOM = col(q, "TELDOM");
        f.TELBUR = col(q, "TELBUR");
        f.TELPORT = col(q, "TELPORT");
        f.FAX = col(q, "FAX");
        f.EMAIL = col(q, "EMAIL");
        f.DFINACTCLIENT = col(q, "DFINACTCLIENT");
        f.LIBCIV = col(q, "LIBCIV");
        f.LIBSTATUT = col(q, "LIBSTATUT");
        f.DATEPRMCDN = col(q, "DATEPRMCDN");
        f.DATEDERRG = col(q, "DATEDERRG");
    }, false);
    return trtok ? f : a;
}

bool UpdateAvionById(TDataModule1 &dm, TAvion &Avion, const QString &typeupdate)
{
    // The type is compared in lower case, so "Insert" and "INSERT" both insert.
    const QString t = typeupdate.toLower();
    // CR and MSG are cleared first, so a delete, or a type that is neither delete, insert nor
    // update, leaves them empty for the caller.
    Avion.CR.clear();
    Avion.MSG.clear();
    SqlStmt s;
    // A delete sends only the id and returns what runWrite answers; no CR is read back.
    if (t == QLatin1String("delete")) {
        s << QStringLiteral("DELETE FROM TBAVION WHERE ID =");
        s.integer(Avion.ID);
        return dm.runWrite(s, ErrLayout::B);
    }
    const bool insert = t == QLatin1String("insert");
    // Any other type returns false before anything is sent.
    if (!insert && t != QLatin1String("update"))
        return false;
    if (insert) {
        // The procedure's arguments are positional: the order of the lines below must match
        // INSERT_TBAVION and UPDATE_TBAVION, the update taking the id first.
        s << QStringLiteral("SELECT ID,CR,MSG FROM INSERT_TBAVION (");
    } else {
        s << QStringLiteral("SELECT CR,MSG FROM UPDATE_TBAVION (");
        s << QString();
        s.integer(Avion.ID).append(QStringLiteral(","));
    }
    // Each argument starts a new piece and ends with its comma; v formats the value by the type
    // named.
    auto line = [&](const QString &v, const char *type) {
        s << QString();
        s.v(v, QLatin1String(type)).append(QStringLiteral(","));
    };
    line(Avion.DDEBACT, "date");
    line(Avion.DFINACT, "date");
    line(Avion.CONSTRUCTEUR, "string");
    line(Avion.MODELE, "string");
    line(Avion.SN, "string");
    line(Avion.PN, "string");
    line(Avion.IMMAT, "string");
    // The counters go as minutes computed from the typed hours and minutes, not from the minute
    // counts read.
    s << QString();
    minutes(s, Avion.HDVCELLDERVISH, Avion.HDVCELLDERVISM);
    s.append(QStringLiteral(","));
    s << QString();
    minutes(s, Avion.HDVCELLDERRGH, Avion.HDVCELLDERRGM);
    s.append(QStringLiteral(","));
    s << QString();
    minutes(s, Avion.HDVCELLNEUFH, Avion.HDVCELLNEUFM);
    s.append(QStringLiteral(","));
    // The time of the write is left to the database through the literal 'NOW', followed by the
    // user name.
    s << QStringLiteral("'NOW',");
    line(dm.userName(), "string");
    line(Avion.IDCLIENT, "integer");
    s << QString();
    freeText(s, Avion.TEXTELIBRE);
    s.append(QStringLiteral(","));
    line(Avion.RGPERCAL, "integer");
    line(Avion.RGPERHDV, "integer");
    line(Avion.DATEDERRG, "date");
    line(Avion.DATEPRMCDN, "date");
    // MTOW closes the insert's list without a comma; the update adds its three read counters after
    // it, each preceded by its comma.
    s << QString();
    s.integer(Avion.MTOW);
    if (!insert) {
        // the counters as read: the database leaves those not changed as
        // they are stored, and refuses a change of one moved meanwhile
        for (long long read : {Avion.HDVCELLDERVISMIN, Avion.HDVCELLDERRGMIN, Avion.HDVCELLNEUFMIN}) {
            s.append(QStringLiteral(","));
            s << QString();
            s.integer(QString::number(read));
        }
    }
    s << QStringLiteral(");");

    bool gotRow = false;
    // The procedure answers one row with CR and MSG, and ID for an insert; CR "0" is the success
    // tested below.
    const bool ok = dm.runWrite(s, ErrLayout::B, [&](QSqlQuery &q) {
        gotRow = true;
        if (insert)
            Avion.ID = TDataModule1::ValueText(q.value(QStringLiteral("ID")));
        Avion.CR = TDataModule1::ValueText(q.value(QStringLiteral("CR")));
        Avion.MSG = TDataModule1::ValueText(q.value(QStringLiteral("MSG")));
    });
    // runWrite can succeed with no row; CR is then forced to "1" with a message, so the caller
    // never takes it for success.
    if (ok && !gotRow) {
        Avion.CR = QStringLiteral("1");
        Avion.MSG = insert ? QStringLiteral("La base de données n'a pas attribué de numéro : aucun appareil créé.")
                           : QStringLiteral("La base de données n'a pas répondu : modifications non enregistrées.");
    }
    // An insert answering CR "0" without an ID is turned into CR "1" as well.
    if (ok && insert && Avion.ID.isEmpty() && Avion.CR == QLatin1String("0"))
        Avion.CR = QStringLiteral("1");
    if (ok && Avion.CR == QLatin1String("0")) {
        // the counters as typed become the ones read: sent again, they change nothing
        auto stored = [](const QString &h, const QString &m, long long &min) {
            const QString v = TDataModule1::SqlHeureToMin(h, m);
            // A counter whose text gives "null" keeps the minute count it had.
            if (v != QLatin1String("null"))
                min = v.toLongLong();
        };
        stored(Avion.HDVCELLDERVISH, Avion.HDVCELLDERVISM, Avion.HDVCELLDERVISMIN);
        stored(Avion.HDVCELLDERRGH, Avion.HDVCELLDERRGM, Avion.HDVCELLDERRGMIN);
        stored(Avion.HDVCELLNEUFH, Avion.HDVCELLNEUFM, Avion.HDVCELLNEUFMIN);
    }
    // The result says whether the statement ran; success of the write itself is CR "0".
    return ok;
}

TTabAvion GetListeAvion(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok)
{
    TTabAvion list;
    SqlStmt s;
    // The inner join leaves out aircraft whose IDCLIENT matches no client.
    s << QStringLiteral("SELECT A.ID,A.IMMAT,A.IDCLIENT,B.RAISOC,B.NOM")
      << QStringLiteral("FROM TBAVION A INNER JOIN TBCLIENT B ON A.IDCLIENT=B.IDCLIENT");
    // An empty idclient lists every aircraft.
    if (!idclient.isEmpty()) {
        s << QStringLiteral("WHERE A.IDCLIENT = ");
        s.integer(idclient);
    }
    // Sorted by company name, or by surname when there is none, then by registration.
    s << QStringLiteral("ORDER BY COALESCE(B.RAISOC,B.NOM),A.IMMAT ASC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        TAvion a;
        // Columns are read by position, in the order of the select list.
        a.ID = TDataModule1::ValueText(q.value(0));
        a.IMMAT = TDataModule1::ValueText(q.value(1));
        a.IDCLIENT = TDataModule1::ValueText(q.value(2));
        a.RAISOC = TDataModule1::ValueText(q.value(3));
        a.NOM = TDataModule1::ValueText(q.value(4));
        list << a;
    });
    // A failed read returns an empty list, never the rows read before the failure.
    if (!trtok)
        list.clear();
    return list;
}

int ChargeListeAircraft(TDataModule1 &dm, const QString &idclient, TAdvStringGrid *advstringgrid,
                        bool newtransaction, bool &trtok)
{
    TAdvStringGrid *g = advstringgrid;
    // beginUpdate and endUpdate enclose every change, the failure path included, since nothing
    // returns between them.
    g->beginUpdate();
    g->clearRows();
    g->setColCount(7);
    g->setHeaders({QStringLiteral("N°"), QStringLiteral("Immat"), QStringLiteral("Constructeur"),
                   QStringLiteral("Modèle"), QStringLiteral("Exploitant"), QStringLiteral("N° Exploitant"),
                   QStringLiteral("Radié le")});
    g->setHeaderAlignment(Qt::AlignCenter);
    SqlStmt s;
    // The operator column shows the company name, or else first name and surname joined by a space
    // and trimmed; the end date is the aircraft's, or else its operator's.
    s << QStringLiteral("SELECT A.ID,A.IMMAT,A.CONSTRUCTEUR,A.MODELE,")
      << QStringLiteral("COALESCE(B.RAISOC,TRIM(COALESCE(B.PRENOM,'') || ' ' || COALESCE(B.NOM,''))), A.IDCLIENT,")
      << QStringLiteral("COALESCE(A.DFINACT,B.DFINACT)")
      << QStringLiteral("FROM TBAVION A INNER JOIN TBCLIENT B ON A.IDCLIENT = B.IDCLIENT");
    // A blank or whitespace-only idclient lists every aircraft; otherwise the trimmed number
    // filters.
    if (!idclient.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDCLIENT = ");
        s.integer(idclient.trimmed());
    }
    s << QStringLiteral("ORDER BY A.IMMAT ASC");
    const QDateTime now = QDateTime::currentDateTime();
    int n = 0;
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << TDataModule1::ValueText(q.value(i));
        const int row = g->addRow(cells);
        const QVariant end = q.value(6);
        // An end date counts from its midnight: an aircraft ending today is already red, one
        // ending tomorrow stays black.
        const bool ended = !end.isNull() && QDateTime(end.toDate(), QTime(0, 0)) <= now;
        g->setRowColor(row, QColor(), ended ? QColor(Qt::red) : QColor(Qt::black));
        ++n;
    });
    // On failure the grid keeps its headers but no rows, and 0 is returned.
    if (!trtok) {
        g->clearRows();
        n = 0;
    }
    g->autoSizeColumns();
    g->endUpdate();
    return n;
}

QStringList GetListeModele(TDataModule1 &dm, const QString &constructeur, bool newtransaction, bool &trtok)
{
    QStringList list;
    // Without a manufacturer no query runs, the list is empty and trtok is left as given.
    if (constructeur.isEmpty())
        return list;
    SqlStmt s;
    s << QStringLiteral("SELECT MODELE")
      << QStringLiteral("FROM TBAVION")
      << QStringLiteral("WHERE LOWER(CONSTRUCTEUR)=");
    // Both sides are lower-cased, so the manufacturer matches whatever its case; GROUP BY then
    // lists each non-empty model once.
    s.str(constructeur.toLower());
    s << QStringLiteral("AND   COALESCE(MODELE,'')<> ''")
      << QStringLiteral("GROUP BY MODELE");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) { list << TDataModule1::ValueText(q.value(0)); });
    if (!trtok)
        list.clear();
    return list;
}

bool Add_Hour_To_Avion(TDataModule1 &dm, const QString &id, const QString &hour, const QString &min,
                       bool newtransaction)
{
    // A "null" amount means no usable time; a non-numeric id also refuses before anything is sent.
    const QString amount = TDataModule1::SqlHeureToMin(hour, min);
    if (!TDataModule1::isWholeNumber(id) || amount == QLatin1String("null"))
        return false;
    SqlStmt s;
    s << QStringLiteral("SELECT NAIRCRAFT")
      << QStringLiteral("FROM ADD_AVION_HOUR(");
    s.integer(id).append(QStringLiteral(","));
    s.integer(amount).append(QStringLiteral(","));
    s.str(dm.userName()).append(QStringLiteral(");"));
    // The addition always runs in a transaction of its own, committed at once.
    Q_UNUSED(newtransaction);
    long long n = 0;
    // Success needs both the write and a positive NAIRCRAFT; a zero answer or no row returns
    // false.
    if (!dm.runWrite(s, ErrLayout::B, [&](QSqlQuery &q) { n = q.value(0).toLongLong(); }))
        return false;
    return n > 0;
}

bool HourAdditionFits(const TAvion &a, const QString &hour, const QString &min)
{
    // The typed time must pass ControleSaisieHeure first; amount is then its minute count.
    if (!TDataModule1::ControleSaisieHeure(hour, min, true))
        return false;
    const long long amount = TDataModule1::SqlHeureToMin(hour, min).toLongLong();
    // Each of the three counters read must stay within the integer range after the addition: a
    // counter at kIntegerMax minus 30 refuses an addition of 0 h 31.
    for (long long counter : {a.HDVCELLDERVISMIN, a.HDVCELLDERRGMIN, a.HDVCELLNEUFMIN})
        if (counter + amount > SqlText::kIntegerMax || counter + amount < SqlText::kIntegerMin)
            return false;
    return true;
}

int ChargeListeHistoAddHoour(TDataModule1 &dm, const QString &idaircraft, TAdvStringGrid *advstringgrid,
                             bool newtransaction, bool &trtok)
{
    TAdvStringGrid *g = advstringgrid;
    g->beginUpdate();
    g->clearRows();
    g->setColCount(4);
    g->setHeaders({QStringLiteral("Hdv Cellule Depuis Neuf Avant Ajout"), QStringLiteral("Heures ajoutées"),
                   QStringLiteral("Ajoutées par"), QStringLiteral("Ajoutées le")});
    g->setHeaderAlignment(Qt::AlignCenter);
    int n = 0;
    // An empty aircraft number shows the headers only, with no query and trtok unchanged.
    if (!idaircraft.isEmpty()) {
        SqlStmt s;
        s << QStringLiteral("select HDVCELLNEUFAVANT,ADDHOUR,COPECRE,DCRE")
          << QStringLiteral("FROM TBHISTOADDHOUR")
          << QStringLiteral("WHERE IDAIRCRAFT = ");
        s.integer(idaircraft);
        // Newest additions first, by the history key.
        s << QStringLiteral("ORDER BY IDHISTOADDHOUR DESC");
        auto hm = [](long long m) {
            // Each minute count shows as hours, " h ", then minutes.
            return TDataModule1::MintoHeure(m, QStringLiteral("h")) + QStringLiteral(" h ")
                + TDataModule1::MintoHeure(m, QStringLiteral("m"));
        };
        dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
            const int row = g->addRow({hm(q.value(0).toLongLong()), hm(q.value(1).toLongLong()),
                                       TDataModule1::ValueText(q.value(2)), TDataModule1::ValueText(q.value(3))});
            // Only the two hour columns are right-aligned.
            g->setCellAlignment(0, row, Qt::AlignRight | Qt::AlignVCenter);
            g->setCellAlignment(1, row, Qt::AlignRight | Qt::AlignVCenter);
            ++n;
        });
        if (!trtok) {
            g->clearRows();
            n = 0;
        }
    }
    g->autoSizeColumns();
    g->endUpdate();
    return n;
}

QString OperatorName(const TAvion &a)
{
    QString nom;
    // Title and first name each come with a space only when present: a title and a surname without
    // first name give the title, a space and the surname.
    if (!a.LIBCIV.isEmpty())
        nom += a.LIBCIV + QLatin1Char(' ');
    if (!a.PRENOM.isEmpty())
        nom += a.PRENOM + QLatin1Char(' ');
    return nom + a.NOM;
}

QStringList OperatorAddress(const TAvion &a)
{
    QStringList address;
    // Empty street lines are dropped, but the postcode and city line and the country are always
    // added, empty or not.
    for (const QString &l : {a.ADRESSE1, a.ADRESSE2, a.ADRESSE3})
        if (!l.isEmpty())
            address << l;
    address << a.CODEPOSTAL + QStringLiteral("   ") + a.VILLE << a.PAYS;
    return address;
}

// Breaks each line of text into pieces no longer than width where possible, cutting after the last
// space, hyphen or tab within the width; the text's own line breaks are kept.
QString WrapText(const QString &text, int width)
{
    QStringList out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        while (line.size() > width) {
            int cut = -1;
            // cut counts the characters kept, ending just after the separator: with width 10, "abc
            // def ghijkl" has a space at index 7, so cut is 8, "abc def" goes out and "ghijkl" is
            // left for the next round.
            for (int i = qMin<int>(width, line.size() - 1); i > 0; --i) {
                const QChar c = line.at(i - 1);
                if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t')) {
                    cut = i;
                    break;
                }
            }
            if (cut <= 0) {
                // a word longer than the width: break after it
                int j = width;
                while (j < line.size() && line.at(j) != QLatin1Char(' ') && line.at(j) != QLatin1Char('-')
                       && line.at(j) != QLatin1Char('\t'))
                    ++j;
                // When the long word runs to the end of the line there is nothing to cut after, so
                // the rest stays whole, longer than width; width 4 and "abcdefg hi" give "abcdefg"
                // then "hi".
                if (j >= line.size())
                    break;
                cut = j + 1;
            }
            // Pieces are trimmed, dropping the separator at the cut; the remainder keeps any
            // spaces that start it.
            out << line.left(cut).trimmed();
            line = line.mid(cut);
        }
        // The last piece of each line goes out untrimmed.
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}
