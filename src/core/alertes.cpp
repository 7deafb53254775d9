/*
 * Writes and lists alerts. WriteAlerte calls UPDATE_ALARME or DELETE_ALARME through ProcCall, and
 * UpdateAlertebyId copies the CR and MSG of that call into the record. GeneAlertes calls
 * GENE_ALARME with the user name and reads back one count. ListeAlertes reads VALARME joined with
 * the equipment types and calendar units. It turns each row into 21 grid cells, joins the lines
 * inside a cell with carriage returns, and colours the remaining-potential and status cells.
 */
#include "alertes.h"
#include "datamodule.h"
#include "gridrows.h"
#include "powerplant.h"
#include "proccall.h"
#include "sqlstmt.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The line break used inside grid cells.
const QChar CR(u'\r');

// Removes the break left when a cell's last optional line is absent, for example "Calendaire : 12
// M\r" with no hourly figure becomes "Calendaire : 12 M".
QString chopTrailingBreaks(QString s)
{
    while (s.endsWith(CR) || s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

} // namespace

TAlerte InitAlerte() { return TAlerte{}; }

ProcAnswer WriteAlerte(TDataModule1 &dm, const TAlerte &Alerte, const QString &typeupdate)
{
    // typeupdate is matched without regard to case; any other value returns a default ProcAnswer
    // without contacting the database.
    const QString t = typeupdate.toLower();
    const QStringList crMsg{QStringLiteral("CR"), QStringLiteral("MSG")};
    // The values follow the procedure's input order and end with the current user name.
    if (t == QLatin1String("update"))
        return ProcCall(QStringLiteral("UPDATE_ALARME"), crMsg)
            .integer(Alerte.IDALARME).integer(Alerte.IDAIRCRAFT).str(Alerte.TYPTYPEEQP)
            .integer(Alerte.IDTYPEEQP).integer(Alerte.IDEQP).integer(Alerte.IDSTATUTALERTE)
            .str(dm.userName())
            .run(dm, ErrLayout::C);
    // Deletion passes only the alert id and its status.
    if (t == QLatin1String("delete"))
        return ProcCall(QStringLiteral("DELETE_ALARME"), crMsg)
            .integer(Alerte.IDALARME).integer(Alerte.IDSTATUTALERTE)
            .run(dm, ErrLayout::C);
    return ProcAnswer();
}

bool UpdateAlertebyId(TDataModule1 &dm, TAlerte &Alerte, const QString &typeupdate)
{
    // CR and MSG are copied even when the call did not run.
    const ProcAnswer a = WriteAlerte(dm, Alerte, typeupdate);
    Alerte.CR = a.cr;
    Alerte.MSG = a.msg;
    return a.ran;
}

int GeneAlertes(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    // str() adds the user name as a literal, and the closing parenthesis is appended after it.
    SqlStmt s{QStringLiteral("SELECT NBALARME FROM GENE_ALARME(")};
    s.str(dm.userName()).append(QStringLiteral(")"));
    int n = 0;
    // A failed read returns 0, the same value as no new alert.
    if (!dm.runRead(s, newtransaction, trtok, ErrLayout::E,
                    [&](QSqlQuery &q) { n = q.value(0).toInt(); }, false))
        return 0;
    return n;
}

SqlStmt ListeAlertesSql()
{
    // Each column name here must match a name looked up by v() in ListeAlertes; a renamed column
    // gives an empty cell there, not an error.
    return SqlStmt{
        QStringLiteral("select A.IDALARME    , A.IDAIRCRAFT    , A.TYPTYPEEQP,"),
        QStringLiteral("       A.IDTYPEEQP   ,A.IDEQP          , A.IDSTATUTALERTE,"),
        QStringLiteral("       A.IMMAT       , TE.LIB AS LIBTYPEEQUIP,"),
        QStringLiteral("       A.POTRESCAL   , A.POTRESCALUNIT , "),
        QStringLiteral("       A.POTRESHDVS  , A.POTRESHDV     , "),
        QStringLiteral("       A.BUTDATE     , A.BUTHDVS       , A.BUTHDV   ,"),
        QStringLiteral("       A.LIBSTATUTALERTE, A.LIBTYPEACTION,"),
        QStringLiteral("       A.DESIGNATION , A.SN            , A.PN       ,"),
        QStringLiteral("       A.DATEPRPOSE  , A.HDVAVPOSES    , A.HDVAVPOSE,"),
        QStringLiteral("       A.HTAVPOSES   , A.HTAVPOSE      ,"),
        QStringLiteral("       A.DATEPOSE    , A.HDVPOSES      , A.HDVPOSE  ,"),
        QStringLiteral("       A.POTCAL      , A.POTCALUNIT    ,"),
        QStringLiteral("CL.LIB AS LIBPOTCALUNIT, A.POTHDVS     , A.POTHDV    ,"),
        QStringLiteral("       A.CONSTRUCTEUR, A.MODELE        , A.SNAPPAREIL,"),
        QStringLiteral("       A.PNAPPAREIL  , A.HDVCELLNEUFHS "),
        QStringLiteral("FROM VALARME A"),
        QStringLiteral("INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID = A.IDTYPEEQP"),
        QStringLiteral("LEFT JOIN TBCALUNIT    CL ON A.POTCALUNIT=CL.ID"),
        QStringLiteral("ORDER BY IDALARME DESC")};
}

GridRows ListeAlertes(TDataModule1 &dm)
{
    GridRows r;
    // The 21 headers match the 21 cells built per row below.
    r.headers = {
        QStringLiteral("IDALARME"), QStringLiteral("IDAIRCRAFT"), QStringLiteral("TYPTYPEEQP"),
        QStringLiteral("IDTYPEEQP"), QStringLiteral("IDEQP"), QStringLiteral("IDSTATUTALERTE"),
        QStringLiteral("Immat."), QStringLiteral("Type/ATA"), QStringLiteral("Potentiel restant"),
        QStringLiteral("Butées"), QStringLiteral("Statut"), QStringLiteral("Action"),
        QStringLiteral("Désignation"), QStringLiteral("Equip avant pose"), QStringLiteral("Cellule à la pose"),
        QStringLiteral("Potentiel équipement"), QStringLiteral("CONSTRUCTEUR"), QStringLiteral("MODELE"),
        QStringLiteral("SNAPPAREIL"), QStringLiteral("PNAPPAREIL"), QStringLiteral("HDVCELLNEUFHS")};
    // the keys and the aircraft's figures are read back from the rows, not shown
    for (int c : {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20})
        r.colWidth(c, 0);

    const SqlStmt s = ListeAlertesSql();

    const QColor red(Qt::red), white(Qt::white), yellow(Qt::yellow), black(Qt::black);
    // Commit what is open, then read in a fresh transaction.
    if (dm.inTransaction())
        dm.CommitTransaction();
    bool trtok = true;
    // Each column read once a row, found by its name through positions
    // taken from the first row (a search of the record per cell cost as
    // much as the fetch).  Dates come back as dd/mm/yyyy.
    QHash<QLatin1String, int> pos;
    // names owns the bytes that the QLatin1String keys of pos point to; it is filled once and
    // never changed afterwards, which keeps those keys valid.
    QList<QByteArray> names;
    QStringList vals;
    const QString none;
    r.ok = dm.runRead(s, false, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // Only the first row fills names and pos; every later row reuses those positions.
        if (names.isEmpty()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i).toUpper().toLatin1();
            for (int i = 0; i < names.size(); ++i)
                pos.insert(QLatin1String(names.at(i)), i);
        }
        vals.resize(names.size());
        for (int i = 0; i < names.size(); ++i)
            vals[i] = TDataModule1::ValueText(q.value(i), true);
        // v returns a reference into vals, or to the empty none when the column is absent, so no
        // text is copied.
        auto v = [&](const char *name) -> const QString & {
            const auto it = pos.constFind(QLatin1String(name));
            return it == pos.cend() ? none : vals.at(*it);
        };
        const QString typ = v("TYPTYPEEQP").trimmed();
        const QString idType = v("IDTYPEEQP");
        const QString status = v("IDSTATUTALERTE");
        QStringList cells;
        cells.reserve(21);
        cells << v("IDALARME") << v("IDAIRCRAFT") << typ << idType << v("IDEQP") << status << v("IMMAT");
        // For EQP the cell is, for example, "[7]\r" followed by the first 22 characters of the
        // type label; other types show the bracketed type label and the first 22 characters of the
        // designation.
        if (typ == QLatin1String("EQP"))
            cells << QLatin1Char('[') + idType + QLatin1Char(']') + CR + v("LIBTYPEEQUIP").left(22);
        else
            cells << QLatin1Char('[') + v("LIBTYPEEQUIP") + QLatin1Char(']') + CR + v("DESIGNATION").left(22);

        const QString potResCal = v("POTRESCAL");
        const QString potResHdvS = v("POTRESHDVS").trimmed();
        QString pot;
        if (!potResCal.isEmpty())
            pot += QStringLiteral("Calendaire : ") + potResCal + QLatin1Char(' ') + v("POTRESCALUNIT") + CR;
        if (!potResHdvS.isEmpty())
            pot += QStringLiteral("Horaire : ") + potResHdvS;
        cells << chopTrailingBreaks(pot);
        // The cell is flagged when the remaining calendar figure or the raw hourly figure
        // POTRESHDV starts with a minus sign, for example "-3".
        const bool exceeded = potResCal.trimmed().startsWith(QLatin1Char('-'))
                || v("POTRESHDV").trimmed().startsWith(QLatin1Char('-'));

        QString but;
        const QString butDate = v("BUTDATE");
        const QString butHdvS = v("BUTHDVS").trimmed();
        if (!butDate.isEmpty())
            but += QStringLiteral("Calendaire : ") + butDate + CR;
        if (!butHdvS.isEmpty())
            but += QStringLiteral("Horaire : ") + butHdvS;
        cells << chopTrailingBreaks(but);
        cells << v("LIBSTATUTALERTE") << v("LIBTYPEACTION");

        QString des = v("DESIGNATION");
        if (!v("SN").trimmed().isEmpty())
            des += CR + QStringLiteral("SN : ") + v("SN");
        if (!v("PN").trimmed().isEmpty())
            des += CR + QStringLiteral("PN : ") + v("PN");
        cells << chopTrailingBreaks(des);

        // Only equipment of type EQP has a before-fitting cell; other rows leave it empty.
        if (typ == QLatin1String("EQP")) {
            QString before = QStringLiteral("Date : ") + v("DATEPRPOSE") + CR + QStringLiteral("HT  : ") + v("HTAVPOSES");
            // Hours since the last overhaul only mean something for the power plant.
            if (IsGroupMotoPropulseur(idType))
                before += CR + QStringLiteral("HGV : ") + v("HDVAVPOSES");
            cells << before;
        } else {
            cells << QString();
        }
        cells << QStringLiteral("Date : ") + v("DATEPOSE") + CR + QStringLiteral("Hdv : ") + v("HDVPOSES");

        // This cell adds a break only between two present parts, so it needs no trimming.
        QString potEq;
        if (!v("POTCAL").isEmpty())
            potEq += QStringLiteral("Calendaire : ") + v("POTCAL") + QLatin1Char(' ') + v("LIBPOTCALUNIT");
        if (!v("POTHDVS").trimmed().isEmpty()) {
            if (!potEq.isEmpty())
                potEq += CR;
            potEq += QStringLiteral("Hdv : ") + v("POTHDVS").trimmed();
        }
        cells << potEq;
        cells << v("CONSTRUCTEUR") << v("MODELE") << v("SNAPPAREIL") << v("PNAPPAREIL") << v("HDVCELLNEUFHS");

        // The row index from add() addresses the colouring: column 8 is the remaining potential
        // and column 10 is the status.
        const int row = r.add(cells);
        if (exceeded)
            r.cellColour(8, row, red, white);
        // Status 0 is coloured red and white, status 1 yellow and black; any other status keeps
        // the default colours.
        if (status == QLatin1String("0"))
            r.cellColour(10, row, red, white);
        else if (status == QLatin1String("1"))
            r.cellColour(10, row, yellow, black);
    }, true, true);
    // Commits only when the read succeeded.
    if (r.ok && dm.inTransaction())
        dm.CommitTransaction();
    return r;
}
