/*
 * Reads and writes the aircraft record TAvion and the lists built from TBAVION: one aircraft by id
 * or by navigation, insert and update through the INSERT_TBAVION and UPDATE_TBAVION procedures, a
 * plain DELETE, grid and combo lists, the added-hours history, and counter additions. Text helpers
 * for the operator's name, address and word wrapping are also here. Airframe hours are stored as
 * minute counts and held in TAvion as hour and minute texts, with the counts as read kept
 * alongside. WriteAvion sends those read counts back so the database can refuse a counter moved
 * meanwhile, then replaces them with the typed values after a successful write. The grid lists
 * return GridRows, which the Charge functions hand to ShowRows.
 */
#include "aircraft.h"
#include "datamodule.h"
#include "gridrows.h"
#include "proccall.h"
#include "recordstamp.h"
#include "showrows.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>


namespace {

// Fetches by column name, so the order of the SELECT list does not matter to the readers.
QString col(const QSqlQuery &q, const char *name)
{
    return TDataModule1::ValueText(q.value(QLatin1String(name)));
}

// Minutes as hours text, minutes text and the count.
void hours(const QSqlQuery &q, const char *name, QString &h, QString &m, long long &min)
{
    // A NULL counter reads as 0 minutes, so its hour texts are those of zero.
    min = q.value(QLatin1String(name)).toLongLong();
    h = TDataModule1::MintoHeure(min, QStringLiteral("h"));
    m = TDataModule1::MintoHeure(min, QStringLiteral("m"));
}

} // namespace

TAvion InitAvion()
{
    return TAvion();
}

TAvion GetAvionById(TDataModule1 &dm, const QString &id, int action, bool newtransaction, bool &trtok)
{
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
      << QStringLiteral("A.DATEPRMCDN, A.DATEDERRG,") << stampColumn(QStringLiteral("A"))
      << QStringLiteral("FROM TBAVION A")
      << QStringLiteral("LEFT JOIN VCLIENT B ON A.IDCLIENT = B.IDCLIENT");
    // The four clause texts cover an equal, lower or higher id and a plain ordering by id. action
    // picks which one closes the statement.
    s.navigation(action, id, {QStringLiteral("WHERE A.ID = "), QStringLiteral("WHERE    A.ID < "),
                              QStringLiteral("WHERE    A.ID > "), QStringLiteral("ORDER BY A.ID")});
    // f is filled while a stays blank, so a failed read returns an empty record rather than a
    // partly filled one.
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
        // The stamp is kept so a later update can send it back in WriteAvion.
        f.STAMP = col(q, "STAMP");
    }, false);
    return trtok ? f : a;
}

ProcAnswer WriteAvion(TDataModule1 &dm, TAvion &Avion, const QString &typeupdate)
{
    const QString t = typeupdate.toLower();
    // A delete goes through runWrite, so only ran is set and the answer carries no CR or MSG.
    if (t == QLatin1String("delete")) {
        SqlStmt s;
        s << QStringLiteral("DELETE FROM TBAVION WHERE ID =");
        s.integer(Avion.ID);
        ProcAnswer a;
        a.ran = dm.runWrite(s, ErrLayout::B);
        return a;
    }
    const bool insert = t == QLatin1String("insert");
    // Any type other than insert, update or delete calls nothing.
    if (!insert && t != QLatin1String("update"))
        return ProcAnswer();
    // An insert gets the new ID back along with CR and MSG; an update gets only CR and MSG and
    // sends the ID as its first parameter.
    ProcCall c = insert ? ProcCall(QStringLiteral("INSERT_TBAVION"), {QStringLiteral("ID"), QStringLiteral("CR"), QStringLiteral("MSG")})
                        : ProcCall(QStringLiteral("UPDATE_TBAVION"), {QStringLiteral("CR"), QStringLiteral("MSG")});
    if (insert)
        c.key(QStringLiteral("ID"))
            .whenNoRow(QStringLiteral("La base de données n'a pas attribué de numéro : aucun appareil créé."));
    else
        c.integer(Avion.ID);
    // The chain adds parameters in the procedure's order, so a field cannot be moved here alone.
    // 'NOW' is sent as a literal for the write time.
    c.date(Avion.DDEBACT).date(Avion.DFINACT).str(Avion.CONSTRUCTEUR).str(Avion.MODELE).str(Avion.SN)
        .str(Avion.PN).str(Avion.IMMAT)
        .minutes(Avion.HDVCELLDERVISH, Avion.HDVCELLDERVISM)
        .minutes(Avion.HDVCELLDERRGH, Avion.HDVCELLDERRGM)
        .minutes(Avion.HDVCELLNEUFH, Avion.HDVCELLNEUFM)
        .constant(QStringLiteral("'NOW'"))
        .str(dm.userName()).integer(Avion.IDCLIENT).freeText(Avion.TEXTELIBRE)
        .integer(Avion.RGPERCAL).integer(Avion.RGPERHDV).date(Avion.DATEDERRG).date(Avion.DATEPRMCDN)
        .integer(Avion.MTOW);
    if (!insert) {
        // the counters as read: the database leaves those not changed as
        // they are stored, and refuses a change of one moved meanwhile
        for (long long read : {Avion.HDVCELLDERVISMIN, Avion.HDVCELLDERRGMIN, Avion.HDVCELLNEUFMIN})
            c.integer(QString::number(read));
        // The stamp comes last, after the three counters as read.
        c.str(Avion.STAMP);
    }
    const ProcAnswer a = c.run(dm, ErrLayout::B);
    // The new id is taken whenever a row came back, even if CR reports a refusal.
    if (insert && a.gotRow)
        Avion.ID = a.newId;
    if (a.accepted() && a.cr == QLatin1String("0")) {
        // the counters as typed become the ones read: sent again, they change nothing
        auto stored = [](const QString &h, const QString &m, long long &min) {
            // SqlHeureToMin answers "null" for input it cannot convert, and that counter then
            // keeps its value as read.
            const QString v = TDataModule1::SqlHeureToMin(h, m);
            if (v != QLatin1String("null"))
                min = v.toLongLong();
        };
        stored(Avion.HDVCELLDERVISH, Avion.HDVCELLDERVISM, Avion.HDVCELLDERVISMIN);
        stored(Avion.HDVCELLDERRGH, Avion.HDVCELLDERRGM, Avion.HDVCELLDERRGMIN);
        stored(Avion.HDVCELLNEUFH, Avion.HDVCELLNEUFM, Avion.HDVCELLNEUFMIN);
    }
    return a;
}

bool UpdateAvionById(TDataModule1 &dm, TAvion &Avion, const QString &typeupdate)
{
    const ProcAnswer a = WriteAvion(dm, Avion, typeupdate);
    // an insert that got no number created nothing, whatever CR said
    Avion.CR = a.ran && !a.accepted() && a.cr == QLatin1String("0") ? QStringLiteral("1") : a.cr;
    Avion.MSG = a.msg;
    return a.ran;
}

TTabAvion GetListeAvion(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok)
{
    TTabAvion list;
    SqlStmt s;
    // The INNER JOIN leaves out any aircraft whose IDCLIENT has no TBCLIENT row. An empty idclient
    // lists every client's aircraft.
    s << QStringLiteral("SELECT A.ID,A.IMMAT,A.IDCLIENT,B.RAISOC,B.NOM")
      << QStringLiteral("FROM TBAVION A INNER JOIN TBCLIENT B ON A.IDCLIENT=B.IDCLIENT");
    if (!idclient.isEmpty()) {
        s << QStringLiteral("WHERE A.IDCLIENT = ");
        s.integer(idclient);
    }
    // Operators sort by company name, or by surname when there is none, then by registration.
    s << QStringLiteral("ORDER BY COALESCE(B.RAISOC,B.NOM),A.IMMAT ASC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        TAvion a;
        a.ID = TDataModule1::ValueText(q.value(0));
        a.IMMAT = TDataModule1::ValueText(q.value(1));
        a.IDCLIENT = TDataModule1::ValueText(q.value(2));
        a.RAISOC = TDataModule1::ValueText(q.value(3));
        a.NOM = TDataModule1::ValueText(q.value(4));
        list << a;
    });
    // A failed read returns an empty list rather than the rows read so far.
    if (!trtok)
        list.clear();
    return list;
}

GridRows ListeAircraft(TDataModule1 &dm, const QString &idclient, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("N°"), QStringLiteral("Immat"), QStringLiteral("Constructeur"),
                 QStringLiteral("Modèle"), QStringLiteral("Exploitant"), QStringLiteral("N° Exploitant"),
                 QStringLiteral("Radié le")};
    SqlStmt s;
    // A company name is shown when present, otherwise first name and surname. TRIM removes the
    // space left when either is missing.
    s << QStringLiteral("SELECT A.ID,A.IMMAT,A.CONSTRUCTEUR,A.MODELE,")
      << QStringLiteral("COALESCE(B.RAISOC,TRIM(COALESCE(B.PRENOM,'') || ' ' || COALESCE(B.NOM,''))), A.IDCLIENT,")
      << QStringLiteral("COALESCE(A.DFINACT,B.DFINACT)")
      << QStringLiteral("FROM TBAVION A INNER JOIN TBCLIENT B ON A.IDCLIENT = B.IDCLIENT");
    if (!idclient.trimmed().isEmpty()) {
        s << QStringLiteral("WHERE A.IDCLIENT = ");
        s.integer(idclient.trimmed());
    }
    s << QStringLiteral("ORDER BY A.IMMAT ASC");
    const QDateTime now = QDateTime::currentDateTime();
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&](QSqlQuery &q) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << TDataModule1::ValueText(q.value(i));
        const int row = r.add(cells);
        const QVariant end = q.value(6);
        // A row turns red from midnight of its end date onward; a future end date stays black.
        const bool ended = !end.isNull() && QDateTime(end.toDate(), QTime(0, 0)) <= now;
        r.rowColour(row, QColor(), ended ? QColor(Qt::red) : QColor(Qt::black));
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeAircraft(TDataModule1 &dm, const QString &idclient, TAdvStringGrid *advstringgrid,
                        bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, ListeAircraft(dm, idclient, newtransaction, trtok));
}

QStringList GetListeModele(TDataModule1 &dm, const QString &constructeur, bool newtransaction, bool &trtok)
{
    QStringList list;
    // An empty manufacturer returns an empty list without any query.
    if (constructeur.isEmpty())
        return list;
    SqlStmt s;
    s << QStringLiteral("SELECT MODELE")
      << QStringLiteral("FROM TBAVION")
      << QStringLiteral("WHERE LOWER(CONSTRUCTEUR)=");
    // Both sides are lower-cased, so the manufacturer matches whatever its case. GROUP BY gives
    // each non-empty model once.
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
    const QString amount = TDataModule1::SqlHeureToMin(hour, min);
    // An id that is not a whole number, or hours that cannot be converted, return false before any
    // call.
    if (!TDataModule1::isWholeNumber(id) || amount == QLatin1String("null"))
        return false;
    // The addition always runs in a transaction of its own, committed at once.
    Q_UNUSED(newtransaction);
    const ProcAnswer a = ProcCall(QStringLiteral("ADD_AVION_HOUR"), {QStringLiteral("NAIRCRAFT")})
                             .integer(id).integer(amount).str(dm.userName())
                             .run(dm, ErrLayout::B);
    // Success needs a returned row whose NAIRCRAFT is above zero.
    return a.gotRow && a.out.value(QStringLiteral("NAIRCRAFT")).toLongLong() > 0;
}

bool HourAdditionFits(const TAvion &a, const QString &hour, const QString &min)
{
    // The typed hours must first pass ControleSaisieHeure.
    if (!TDataModule1::ControleSaisieHeure(hour, min, true))
        return false;
    const long long amount = TDataModule1::SqlHeureToMin(hour, min).toLongLong();
    // Each of the three counters must stay within a 32-bit INTEGER after the addition. A counter
    // at 2147483000 plus 700 minutes gives 2147483700, above kIntegerMax, so the result is false.
    for (long long counter : {a.HDVCELLDERVISMIN, a.HDVCELLDERRGMIN, a.HDVCELLNEUFMIN})
        if (counter + amount > SqlText::kIntegerMax || counter + amount < SqlText::kIntegerMin)
            return false;
    return true;
}

GridRows ListeHistoAddHour(TDataModule1 &dm, const QString &idaircraft, bool newtransaction, bool &trtok)
{
    GridRows r;
    r.headers = {QStringLiteral("Hdv Cellule Depuis Neuf Avant Ajout"), QStringLiteral("Heures ajoutées"),
                 QStringLiteral("Ajoutées par"), QStringLiteral("Ajoutées le")};
    // An empty id returns the headers alone, leaves trtok untouched and runs no query.
    if (idaircraft.isEmpty())
        return r;
    SqlStmt s;
    s << QStringLiteral("select HDVCELLNEUFAVANT,ADDHOUR,COPECRE,DCRE")
      << QStringLiteral("FROM TBHISTOADDHOUR")
      << QStringLiteral("WHERE IDAIRCRAFT = ");
    s.integer(idaircraft);
    // Newest additions come first.
    s << QStringLiteral("ORDER BY IDHISTOADDHOUR DESC");
    // Formats a minute count as hours " h " minutes for the two hour columns.
    auto hm = [](long long m) {
        return TDataModule1::MintoHeure(m, QStringLiteral("h")) + QStringLiteral(" h ")
            + TDataModule1::MintoHeure(m, QStringLiteral("m"));
    };
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        const int row = r.add({hm(q.value(0).toLongLong()), hm(q.value(1).toLongLong()),
                               TDataModule1::ValueText(q.value(2)), TDataModule1::ValueText(q.value(3))});
        r.cellAlign(0, row, Qt::AlignRight | Qt::AlignVCenter);
        r.cellAlign(1, row, Qt::AlignRight | Qt::AlignVCenter);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeListeHistoAddHoour(TDataModule1 &dm, const QString &idaircraft, TAdvStringGrid *advstringgrid,
                             bool newtransaction, bool &trtok)
{
    return ShowRows(advstringgrid, ListeHistoAddHour(dm, idaircraft, newtransaction, trtok));
}

QString OperatorName(const TAvion &a)
{
    // Civility and first name are each followed by a space only when present, so "M." with no
    // first name and surname "X" gives "M. X".
    QString nom;
    if (!a.LIBCIV.isEmpty())
        nom += a.LIBCIV + QLatin1Char(' ');
    if (!a.PRENOM.isEmpty())
        nom += a.PRENOM + QLatin1Char(' ');
    return nom + a.NOM;
}

QStringList OperatorAddress(const TAvion &a)
{
    // Blank address lines are dropped. The postal code and town line, and then the country, are
    // always added even when empty.
    QStringList address;
    for (const QString &l : {a.ADRESSE1, a.ADRESSE2, a.ADRESSE3})
        if (!l.isEmpty())
            address << l;
    address << a.CODEPOSTAL + QStringLiteral("   ") + a.VILLE << a.PAYS;
    return address;
}

// Each input line longer than width is cut repeatedly, and each piece is trimmed. Shorter lines
// and the final remainder are kept as they are, and the result is joined again with newlines.
QString WrapText(const QString &text, int width)
{
    QStringList out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        while (line.size() > width) {
            int cut = -1;
            // The search starts at width, or at size minus one, and looks for a space, hyphen or
            // tab just before position i, so the cut falls after it. For width 10, "abc def ghij
            // kl" finds the space at index 7 and gives "abc def" and "ghij kl".
            for (int i = qMin<int>(width, line.size() - 1); i > 0; --i) {
                const QChar c = line.at(i - 1);
                if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t')) {
                    cut = i;
                    break;
                }
            }
            // With no break inside the width, the line is cut after the first break beyond it. For
            // width 5, "abcdefghijkl mn" gives "abcdefghijkl" and "mn".
            if (cut <= 0) {
                // a word longer than the width: break after it
                int j = width;
                while (j < line.size() && line.at(j) != QLatin1Char(' ') && line.at(j) != QLatin1Char('-')
                       && line.at(j) != QLatin1Char('\t'))
                    ++j;
                // A word running to the end of the line is kept whole on one output line.
                if (j >= line.size())
                    break;
                cut = j + 1;
            }
            out << line.left(cut).trimmed();
            line = line.mid(cut);
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}
