/*
 * Reads and writes technician activities in TBCRA, builds the grid rows for one technician over a
 * period, applies a maintenance-sheet link file, and converts hours between their stored decimal
 * form and the text the form and grid use. Reads go through dm.runRead with a per-row callback
 * that fills a record, a list or grid rows; a failed read leaves trtok false, and the result is
 * then cleared or marked failed. An insert goes through the INSERT_TBCRA procedure. An update or
 * delete is a statement built here and run by RunRowChange. All three share the WHERE on IDTECH,
 * DATEACT and ID that names one activity.
 */
#include "cra.h"
#include "datamodule.h"
#include "dialogs.h"
#include "gridrows.h"
#include "proccall.h"
#include "showrows.h"
#include "sqlstmt.h"
#include "sqlvalue.h"

#include <QFile>
#include <cmath>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Column i of the current row, as text through TDataModule1::ValueText.
QString txt(const QSqlQuery &q, int i)
{
    return TDataModule1::ValueText(q.value(i));
}

// Decimal hours with their two decimals, as the record keeps them.
QString hoursText(const QVariant &v)
{
    // A null value stays empty, and a text that does not parse as a decimal is returned unchanged.
    // Only a parsed number is reformatted with two decimals.
    if (v.isNull())
        return QString();
    long double d = 0;
    if (!SqlText::parseDecimal(v.toString(), d))
        return v.toString();
    return TDataModule1::FormatNumber(double(d), 2);
}

// The refusal RunRowChange gives when an update or delete matches no row, because the RETURNING ID
// came back empty.
const QString kGone = QStringLiteral("Cette activité n'existe plus (supprimée depuis un autre poste ?) : rien n'a "
                                     "été modifié.");

} // namespace

TCra InitTCra(const QString &idtech)
{
    TCra c;
    c.IDTECH = idtech;
    return c;
}

// The posts ordered by label. FACTURABLE is trimmed because the form compares it exactly with "N".
// A failed read gives an empty list rather than a partial one.
TTabCraPoste GetListeCraPoste(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    TTabCraPoste list;
    const SqlStmt s{QStringLiteral("SELECT IDPOSTE,LIBPOSTE,FACTURABLE"), QStringLiteral("FROM TBCRAPOSTE "),
                    QStringLiteral("ORDER BY LIBPOSTE ASC")};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        list << TCraPoste{txt(q, 0), txt(q, 1), txt(q, 2).trimmed()};
    });
    if (!trtok)
        list.clear();
    return list;
}

// The record starts from InitTCra, so when no row matches, the caller gets an empty record that
// carries only IDTECH.
TCra GetCraById(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                const QString &id, int action, bool newtransaction, bool &trtok)
{
    TCra c = InitTCra(idtech);
    SqlStmt s;
    // The inner joins drop any activity whose post or client row is missing. The left join keeps
    // activities with no aircraft, whose IMMAT is then empty.
    s << QStringLiteral("SELECT  A.IDTECH,A.IDCLIENT,A.DATEACT,A.ID,")
      << QStringLiteral("        A.NBHEURE,A.NBHEURESUP,A.IDPOSTE,P.LIBPOSTE,A.REMARKS,")
      << QStringLiteral("        A.COPECRE,A.COPEMAJ,A.DCRE,A.DMAJ,A.IDAIRCRAFT,")
      << QStringLiteral("        B.NOM,B.RAISOC,C.IMMAT")
      << QStringLiteral("FROM TBCRA A")
      << QStringLiteral("INNER JOIN TBCRAPOSTE P ON A.IDPOSTE=P.IDPOSTE")
      << QStringLiteral("INNER JOIN TBCLIENT B ON A.IDCLIENT=B.IDCLIENT")
      << QStringLiteral("LEFT  JOIN TBAVION  C ON C.ID=A.IDAIRCRAFT")
      << QStringLiteral("WHERE A.IDTECH = ");
    s.integer(idtech);
    // Action 0 matches one exact date and ID. Any other action value takes the date range ddeb to
    // dfin, ordered by ID.
    if (action == 0) {
        s << QStringLiteral("AND   A.DATEACT  = ");
        s.date(ddeb);
        s << QStringLiteral("AND   A.ID = ");
        s.integer(id);
    } else {
        s << QStringLiteral("AND   A.DATEACT  >= ");
        s.date(ddeb);
        s << QStringLiteral("AND   A.DATEACT  <= ");
        s.date(dfin);
        s << QStringLiteral("ORDER BY A.ID ASC");
    }
    dm.runRead(s, newtransaction, trtok, ErrLayout::I, [&](QSqlQuery &q) {
        c.IDTECH = txt(q, 0);
        c.IDCLIENT = txt(q, 1);
        c.DATEACT = txt(q, 2);
        c.ID = txt(q, 3);
        // Hours go through hoursText so they always carry two decimals, which CraSplit later
        // splits into hours and a quarter.
        c.NBHEURE = hoursText(q.value(4));
        c.NBHEURESUP = hoursText(q.value(5));
        c.IDPOSTE = txt(q, 6);
        c.LIBPOSTE = txt(q, 7);
        c.REMARKS = txt(q, 8);
        c.COPECRE = txt(q, 9);
        c.COPEMAJ = txt(q, 10);
        c.DCRE = txt(q, 11);
        c.DMAJ = txt(q, 12);
        c.IDAIRCRAFT = txt(q, 13);
        c.NOMCLIENT = txt(q, 14);
        c.RAISOCCLIENT = txt(q, 15);
        c.IMMAT = txt(q, 16);
    }, false);
    return c;
}

ProcAnswer WriteCra(TDataModule1 &dm, TCra &cra, const QString &typeupdate)
{
    // The action name is compared case-insensitively, so "Insert" and "INSERT" both work.
    const QString t = typeupdate.toLower();
    if (t == QLatin1String("insert")) {
        // The procedure returns the new activity number in its ID output, which key("ID") gathers
        // into a.newId. It is copied into cra.ID only when the insert was accepted.
        ProcAnswer a = ProcCall(QStringLiteral("INSERT_TBCRA"),
                                {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")})
                           .integer(cra.IDTECH)
                           .integer(cra.IDCLIENT)
                           .integer(cra.IDAIRCRAFT)
                           .date(cra.DATEACT)
                           .currency(cra.NBHEURE)
                           .currency(cra.NBHEURESUP)
                           .integer(cra.IDPOSTE)
                           .freeText(cra.REMARKS)
                           .str(dm.userName())
                           .key(QStringLiteral("ID"))
                           .run(dm, ErrLayout::G);
        if (a.accepted())
            cra.ID = a.newId;
        return a;
    }
    SqlStmt s;
    if (t == QLatin1String("update")) {
        s << QStringLiteral("UPDATE TBCRA SET") << QStringLiteral("IDPOSTE=");
        s.integer(cra.IDPOSTE).append(QStringLiteral(","));
        s << QStringLiteral("REMARKS=");
        s.freeText(cra.REMARKS).append(QStringLiteral(","));
        s << QStringLiteral("NBHEURE=");
        s.currency(cra.NBHEURE).append(QStringLiteral(","));
        s << QStringLiteral("NBHEURESUP=");
        s.currency(cra.NBHEURESUP).append(QStringLiteral(","));
        s << QStringLiteral("IDAIRCRAFT=");
        s.integer(cra.IDAIRCRAFT).append(QStringLiteral(","));
        s << QStringLiteral("IDCLIENT=");
        s.integer(cra.IDCLIENT).append(QStringLiteral(","));
        // The update stamp comes from the database's 'NOW' literal, and COPEMAJ records the
        // current user name.
        s << QStringLiteral("DMAJ='NOW',") << QStringLiteral("COPEMAJ=");
        s.str(dm.userName());
    } else if (t == QLatin1String("delete")) {
        s << QStringLiteral("DELETE FROM TBCRA");
    } else {
        // An unknown action is refused with CR "1" and a message naming the action, and no SQL is
        // run.
        ProcAnswer a;
        a.cr = QStringLiteral("1");
        a.msg = QStringLiteral("Action inconnue : ") + typeupdate;
        return a;
    }
    // The update and delete share this WHERE, so both touch only the activity identified by
    // technician, date and number.
    s << QStringLiteral("WHERE IDTECH = ");
    s.integer(cra.IDTECH);
    s << QStringLiteral("AND   DATEACT = ");
    s.date(cra.DATEACT);
    s << QStringLiteral("AND   ID = ");
    s.integer(cra.ID);
    s << QStringLiteral("RETURNING ID");
    ProcAnswer a = RunRowChange(dm, s, ErrLayout::G, kGone);
    // Any accepted change, a delete included, reports "Mise à jour effectuée".
    if (a.accepted())
        a.msg = QStringLiteral("Mise à jour effectuée");
    return a;
}

bool UpdateCraById(TDataModule1 &dm, TCra &cra, const QString &typeupdate)
{
    const ProcAnswer a = WriteCra(dm, cra, typeupdate);
    // CR is "-1" when nothing ran and "0" when the change was accepted. For a refusal it is the
    // procedure's own CR, or "1" if that CR came back empty.
    cra.CR = a.ran ? (a.accepted() ? QStringLiteral("0") : (a.cr.isEmpty() ? QStringLiteral("1") : a.cr))
                   : QStringLiteral("-1");
    cra.MSG = a.msg;
    return a.ran;
}

GridRows ListeCra(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                  bool newtransaction, bool &trtok)
{
    GridRows r;
    // The query returns 17 columns that are folded into these 14. Contact combines RAISOC and NOM,
    // and each stamp combines an operator with a date.
    r.headers = {QStringLiteral("IDTECH"), QStringLiteral("IDCLIENT"), QStringLiteral("IDAIRCRAFT"),
                 QStringLiteral("Date"), QStringLiteral("ID"), QStringLiteral("IDPOSTE"),
                 QStringLiteral("Poste"), QStringLiteral("Contact"), QStringLiteral("Appareil"),
                 QStringLiteral("Remarques"), QStringLiteral("Heures"), QStringLiteral("Hrs Supp"),
                 QStringLiteral("Créé"), QStringLiteral("Mis à jour")};
    // The hidden columns; the others fitted to what they show.
    for (int i : {0, 1, 2, 4, 5})
        r.colWidth(i, 0);
    // Columns 3 (date) and 4 (ID) stay in the row even though ID is hidden, because the form reads
    // them back to reload the clicked activity.
    SqlStmt s;
    s << QStringLiteral("select A.IDTECH,A.IDCLIENT,A.IDAIRCRAFT,A.DATEACT,A.ID,")
      << QStringLiteral("       A.IDPOSTE,P.LIBPOSTE,B.RAISOC,B.NOM,C.IMMAT,")
      << QStringLiteral("       A.REMARKS,A.NBHEURE,A.NBHEURESUP,")
      << QStringLiteral("       A.COPECRE,A.DCRE,A.COPEMAJ,A.DMAJ")
      << QStringLiteral("FROM TBCRA A")
      << QStringLiteral("INNER JOIN TBCRAPOSTE P ON A.IDPOSTE=P.IDPOSTE")
      << QStringLiteral("INNER JOIN TBCLIENT B ON A.IDCLIENT=B.IDCLIENT")
      << QStringLiteral("LEFT JOIN TBAVION  C ON A.IDAIRCRAFT=C.ID")
      << QStringLiteral("WHERE A.IDTECH = ");
    s.integer(idtech);
    s << QStringLiteral("AND   A.DATEACT  >= ");
    s.date(ddeb);
    s << QStringLiteral("AND   A.DATEACT  <= ");
    s.date(dfin);
    s << QStringLiteral("ORDER BY A.DATEACT,A.ID ASC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::C, [&](QSqlQuery &q) {
        // The company name is used when present; otherwise the contact's surname fills the Contact
        // column.
        const QString raisoc = txt(q, 7).trimmed();
        // The update stamp stays blank for an activity that was never modified, instead of showing
        // a lone line break.
        const QString stampMaj = txt(q, 15).isEmpty() && txt(q, 16).isEmpty()
            ? QString() : txt(q, 15) + QLatin1Char('\n') + txt(q, 16);
        const int row = r.add({txt(q, 0), txt(q, 1), txt(q, 2), txt(q, 3), txt(q, 4), txt(q, 5), txt(q, 6),
                               raisoc.isEmpty() ? txt(q, 8).trimmed() : raisoc, txt(q, 9), txt(q, 10),
                               CraHeureText(txt(q, 11)), CraHeureText(txt(q, 12)),
                               txt(q, 13) + QLatin1Char('\n') + txt(q, 14), stampMaj});
        // The two hour columns, shown as "h mm" by CraHeureText, are right-aligned.
        r.cellAlign(10, row, Qt::AlignRight | Qt::AlignVCenter);
        r.cellAlign(11, row, Qt::AlignRight | Qt::AlignVCenter);
    });
    if (!trtok)
        r.failed();
    return r;
}

int ChargeGridCra(TDataModule1 &dm, const QString &idtech, const QString &ddeb, const QString &dfin,
                  TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    // Returns whatever ShowRows returns for the rows built by ListeCra.
    return ShowRows(advstringgrid, ListeCra(dm, idtech, ddeb, dfin, newtransaction, trtok));
}

bool UpdateCraentretien(TDataModule1 &dm, const QString &identretien, const QString &TempCraFic,
                        bool newtransaction)
{
    QFile f(TempCraFic);
    // No file means nothing was ticked or unticked, so there is nothing to do and the call
    // succeeds.
    if (!f.exists())
        return true;
    const QString sheet = identretien.trimmed();
    // The sheet must already have a whole-number ID. Otherwise the links cannot be stored, and the
    // file is kept.
    if (!TDataModule1::isWholeNumber(sheet)) {
        Dlg::warning(QStringLiteral("Fiche d'entretien non enregistrée : les activités choisies n'y sont pas "
                                    "rattachées."));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Dlg::error(QStringLiteral("Erreur de lecture du fichier ") + TempCraFic + QStringLiteral(" : ")
                   + f.errorString());
        return false;
    }
    QTextStream in(&f);
    // The first line is a header and is discarded unread.
    in.readLine();   // the header
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    f.close();

    bool ok = true;
    for (const QString &line : std::as_const(lines)) {
        const QStringList p = line.split(QLatin1Char(';'));
        // A line with fewer than four fields, or with an empty date, technician or activity, is
        // skipped silently and does not make the result false.
        if (p.size() < 4 || p.at(1).trimmed().isEmpty() || p.at(2).trimmed().isEmpty()
            || p.at(3).trimmed().isEmpty())
            continue;
        QString lien = p.at(0).trimmed();
        // "automatique", in any letter case, links the activity to this sheet itself.
        if (lien.compare(QLatin1String("automatique"), Qt::CaseInsensitive) == 0)
            lien = sheet;
        ProcCall c(QStringLiteral("LINK_TBCRA"), {QStringLiteral("CR"), QStringLiteral("MSG")});
        c.integer(sheet).integer(lien).date(p.at(1).trimmed()).integer(p.at(2).trimmed()).integer(p.at(3).trimmed());
        // newtransaction chooses between the two ProcCall runners. A failed or refused line does
        // not stop the loop, so the remaining lines are still applied.
        const ProcAnswer a = newtransaction ? c.run(dm, ErrLayout::C) : c.runInTransaction(dm, ErrLayout::C);
        if (!a.ran) {
            ok = false;
        } else if (!a.accepted()) {
            ok = false;
            Dlg::warning(a.msg);
        }
    }
    // The file is removed only when every line went through, so a failed line can be retried from
    // the same file.
    if (ok)
        QFile::remove(TempCraFic);
    return ok;
}

// ---------------------------------------------------------------- hours

QString CraDecimal(const QString &h, int quarter)
{
    long long hv = 0;
    // Example: h "2" with quarter 3 gives "2.75", and quarter 0 gives "2.00". The quarter's
    // minutes are padded to two digits. A quarter outside 0 to 3, or an h that is not a whole
    // number, gives an empty string.
    if (!SqlText::parseWhole(h.trimmed(), hv) || quarter < 0 || quarter > 3)
        return QString();
    return QString::number(hv) + QLatin1Char('.') + QStringLiteral("%1").arg(quarter * 25, 2, 10, QLatin1Char('0'));
}

void CraSplit(const QString &stored, QString &h, int &quarter)
{
    long double d = 0;
    if (!SqlText::parseDecimal(stored.trimmed(), d) || d < 0) {
        h = QStringLiteral("0");
        quarter = 0;
        return;
    }
    // The value is rounded to hundredths before splitting. Example: "2.75" gives 275, so h is "2"
    // and the quarter is 75*4/100 = 3. "2.60" gives 60*4/100 = 2, truncated down to H 30.
    const long long cents = std::llround(double(d * 100.0L));
    h = QString::number(cents / 100);
    quarter = int((cents % 100) * 4 / 100);
}

QString CraHeureText(const QString &stored)
{
    long double d = 0;
    if (!SqlText::parseDecimal(stored.trimmed(), d))
        return QString();
    // Hundredths are converted to minutes with truncation. Example: "2.75" gives 275*60/100 = 165
    // minutes, shown as "2 h 45". "1.10" gives 66 minutes, shown as "1 h 06".
    const long long minutes = (std::llround(double(d * 100.0L)) * 60) / 100;
    return QString::number(minutes / 60) + QStringLiteral(" h ")
            + QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString CraHoursProblem(const QString &h, int quarter, const QString &caption)
{
    const QString t = h.trimmed();
    const QString bad = caption + QStringLiteral(" incorrectes : un nombre entier d'heures de 0 à ")
            + QString::number(CraLimits::DayHours) + QStringLiteral(" est attendu.");
    // Every refusal uses the same message, whether the quarter is out of range,
    // ControleSaisieHeure rejects the text, or the limit is exceeded.
    if (quarter < 0 || quarter > 3 || !TDataModule1::ControleSaisieHeure(t, QString::number(quarter * 15), false))
        return bad;
    // The limit applies to this one field only. Example: "24" with quarter 1 is 1455 minutes, more
    // than 1440, and is refused, while "24" with quarter 0 is accepted. checkEntries checks the
    // sum of both fields separately.
    if (t.toLongLong() * 60 + quarter * 15 > CraLimits::DayHours * 60)
        return bad;
    return QString();
}
