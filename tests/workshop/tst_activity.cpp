// Technicians' activity against a demo shop: the hours typed, the entries
// and the day grid, what the database refuses whoever writes, the link
// file of a maintenance sheet, and the screen driven as a user would.
// Demo technicians are contacts 10 and 11; operator 1 runs aircraft 1
// (F-GKQA), operator 3 aircraft 3; the demo activity covers the last four
// weeks, so the tests work in March 2012.
#include "advgrid.h"
#include "cra.h"
#include "craform.h"
#include "datamodule.h"
#include "gridrows.h"
#include "procanswer.h"
#include "screenregistry.h"
#include "shop.h"
#include "testsupport.h"
#include "workshop_screens.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;

namespace {

// The demo post of that label.
QString poste(Shop &s, const QString &label)
{
    // Reads the id of the post with that label, which is pasted into the SQL text. An unknown
    // label gives no row, so value(0) is an invalid QVariant and the id comes back empty.
    return s.sysRow(QStringLiteral("SELECT IDPOSTE FROM TBCRAPOSTE WHERE LIBPOSTE = '%1'").arg(label))
        .value(0).toString();
}

// Starts from InitTCra's defaults for the technician and overwrites only these fields. Hours are
// decimal strings such as "3.50", in whole quarters of an hour.
TCra activity(const QString &tech, const QString &day, const QString &client, const QString &aircraft,
              const QString &h, const QString &hs, const QString &idposte)
{
    TCra c = InitTCra(tech);
    c.DATEACT = day;
    c.IDCLIENT = client;
    c.IDAIRCRAFT = aircraft;
    c.NBHEURE = h;
    c.NBHEURESUP = hs;
    c.IDPOSTE = idposte;
    return c;
}

int count(Shop &s, const QString &where)
{
    // The condition is appended as is; callers pass "1 = 1" to count every activity.
    return s.sysRow(QStringLiteral("SELECT COUNT(*) FROM TBCRA WHERE ") + where).value(0).toInt();
}

// Fields are separated by ';' in the header's order. An empty first field frees an activity, and
// "Automatique" names the sheet being saved (see linkFile). The file is closed, and so flushed,
// when f goes out of scope.
bool writeLinkFile(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The header line comes first, so the activity lines follow it.
    f.write(QByteArrayLiteral("identretien;dateact;idtechnicien;idcra\n"));
    for (const QString &l : lines)
        f.write(l.toUtf8() + '\n');
    return true;
}

// Row 0 holds the headers, so the scan starts at 1. Column 4 holds the activity id; -1 means the
// id is not in the grid.
int rowOfId(const TAdvStringGrid *g, const QString &id)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cellText(4, r) == id)
            return r;
    return -1;
}

} // namespace

// Every database test opens its own Workstation on the demo shop, so the entries of one slot are
// not seen by another.
class TstActivity : public QObject {
    Q_OBJECT
private slots:
    // ---- hours: whole hours and a quarter
    void hoursTyped_data()
    {
        // Only a whole number from 0 to 24, blanks around it allowed, with a quarter index from 0
        // to 3 is accepted. 24 is accepted only with quarter 0, since 24 h 15 would pass a day.
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("blanks") << "   " << 1 << false;
        QTest::newRow("negative") << "-1" << 0 << false;
        QTest::newRow("letters") << "2h" << 0 << false;
        QTest::newRow("decimal") << "1.5" << 0 << false;
        QTest::newRow("beyond a day") << "25" << 0 << false;
        QTest::newRow("a day and a quarter") << "24" << 1 << false;
        QTest::newRow("overflow") << "99999999999" << 0 << false;
        QTest::newRow("no quarter") << "2" << -1 << false;
        QTest::newRow("fifth quarter") << "2" << 4 << false;
        QTest::newRow("zero") << "0" << 0 << true;
        QTest::newRow("a whole day") << "24" << 0 << true;
        QTest::newRow("blanks around") << " 7 " << 3 << true;
    }
    void hoursTyped()
    {
        QFETCH(QString, hours);
        QFETCH(int, quarter);
        QFETCH(bool, accepted);
        // The label passed here is the first word of the message; every refused case yields the
        // same text.
        const QString problem = CraHoursProblem(hours, quarter, QStringLiteral("Heures"));
        QCOMPARE(problem.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(problem, QStringLiteral("Heures incorrectes : un nombre entier d'heures de 0 à 24 est attendu."));
    }

    void hoursStoredAndShown_data()
    {
        // A stored decimal splits into whole hours and a quarter index (2.75 gives 2 and 3) and is
        // shown in minutes. 1.60 shows as 1 h 36 (0.60 × 60) but splits to quarter 2, because 0.6
        // × 4 = 2.4 truncates to 2. A non-number splits to "0" and 0 and shows nothing.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2h45") << "2.75" << "2" << 3 << "2 h 45";
        QTest::newRow("1.50") << "1.50" << "1" << 2 << "1 h 30";
        QTest::newRow("1.60 truncated") << "1.60" << "1" << 2 << "1 h 36";
        QTest::newRow("a quarter") << "0.25" << "0" << 1 << "0 h 15";
        QTest::newRow("no number") << "abc" << "0" << 0 << "";
    }
    void hoursStoredAndShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, hours);
        QFETCH(int, quarter);
        QFETCH(QString, shown);
        QString h;
        int q = -1;
        CraSplit(stored, h, q);
        QCOMPARE(h, hours);
        QCOMPARE(q, quarter);
        QCOMPARE(CraHeureText(stored), shown);
        // CraDecimal is the reverse of the split: 2 plus 3 quarters gives "2.75", and 0 plus 1
        // gives "0.25".
        QCOMPARE(CraDecimal(QStringLiteral("2"), 3), QStringLiteral("2.75"));
        QCOMPARE(CraDecimal(QStringLiteral("0"), 1), QStringLiteral("0.25"));
    }

    // ---- entries and the day grid, as the plain user
    void entriesAndDayGrid()
    {
        Workstation ws;
        // MECANO is the plain user, so these writes go through the rights of an ordinary workshop
        // login; its name later appears as the author.
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        const QString visite = poste(ws, QStringLiteral("Visite")), admin = poste(ws, QStringLiteral("Administratif"));

        // Activity a is billed to operator 1 on aircraft 1. The trailing newline in its remark
        // must come back unchanged in the day grid.
        TCra a = activity("10", "05/03/2012", "1", "1", "3.50", "0.00", visite);
        a.REMARKS = QStringLiteral("Visite 50 h, l'huile vidangée\n");
        QVERIFY(UpdateCraById(*ws.dm, a, QStringLiteral("insert")));
        // CR "0" means success, and the insert fills in the new ID that later reads and deletes
        // use.
        QCOMPARE(a.CR, QStringLiteral("0"));
        QVERIFY(!a.ID.isEmpty());
        // Client "0" with no aircraft is the shop itself, shown as "Atelier Aéro du Lac", under a
        // non-billable post.
        TCra b = activity("10", "05/03/2012", "0", "", "1.00", "0.25", admin);
        QVERIFY(UpdateCraById(*ws.dm, b, QStringLiteral("insert")));
        // other falls on the next day and colleague belongs to technician 11. Neither may appear
        // in technician 10's grid for 5 March.
        TCra other = activity("10", "06/03/2012", "3", "3", "2.00", "0.00", visite);
        QVERIFY(UpdateCraById(*ws.dm, other, QStringLiteral("insert")));
        TCra colleague = activity("11", "05/03/2012", "1", "", "4.00", "0.00", visite);
        QVERIFY(UpdateCraById(*ws.dm, colleague, QStringLiteral("insert")));

        // the day: the technician's two, in their order
        bool trtok = false;
        // The same date as start and end gives one day. The grid has 14 columns; columns 3 to 11
        // hold date, id, post id, post label, operator, registration, remarks, hours and extra
        // hours.
        const GridRows day = ListeCra(*ws.dm, "10", "05/03/2012", "05/03/2012", true, trtok);
        QVERIFY(trtok);
        QCOMPARE(day.headers.size(), 14);
        QCOMPARE(day.size(), 2);
        // Rows come in insertion order, a before b; hours are shown as "3 h 30", not as stored.
        QCOMPARE(day.rows.at(0).mid(3, 9),
                 (QStringList{"05/03/2012", a.ID, visite, "Visite", "Aéroclub du Lac-Vert", "F-GKQA",
                              "Visite 50 h, l'huile vidangée\n", "3 h 30", "0 h 00"}));
        QCOMPARE(day.rows.at(1).mid(6, 6),
                 (QStringList{"Administratif", "Atelier Aéro du Lac", "", "", "1 h 00", "0 h 15"}));
        // Column 12 begins with the creating user's login and a line break.
        QVERIFY(day.rows.at(0).at(12).startsWith(QStringLiteral("MECANO\n")));
        // the period holds the next day too
        QCOMPARE(ListeCra(*ws.dm, "10", "01/03/2012", "31/03/2012", true, trtok).size(), 3);

        // read back: this one, and the first of a period
        TCra r = GetCraById(*ws.dm, "10", "05/03/2012", QString(), b.ID, 0, true, trtok);
        // With an id, GetCraById reads that activity; the line below gives no id but a period and
        // 1, and gets a, the earliest of March.
        QVERIFY(trtok);
        QCOMPARE(r.NBHEURESUP, QStringLiteral("0.25"));
        QCOMPARE(r.RAISOCCLIENT, QStringLiteral("Atelier Aéro du Lac"));
        QCOMPARE(GetCraById(*ws.dm, "10", "01/03/2012", "31/03/2012", QString(), 1, true, trtok).ID, a.ID);

        // an update keeps the remark as typed and stamps the change
        r.NBHEURE = QStringLiteral("2.75");
        // The update stores the new hours as the number 2.75 and the remark exactly as typed;
        // COPEMAJ records the login that made the change.
        r.REMARKS = QStringLiteral("Classement des dossiers d'appareils");
        QVERIFY(UpdateCraById(*ws.dm, r, QStringLiteral("update")));
        QCOMPARE(r.MSG, QStringLiteral("Mise à jour effectuée"));
        const QVariantList row = ws.sysRow(
            QStringLiteral("SELECT NBHEURE, REMARKS, COPEMAJ FROM TBCRA WHERE ID = %1").arg(b.ID));
        QCOMPARE(row.value(0).toDouble(), 2.75);
        QCOMPARE(row.value(1).toString(), r.REMARKS);
        QCOMPARE(row.value(2).toString(), QStringLiteral("MECANO"));

        // gone meanwhile: the update says so and does not claim success
        QVERIFY(ws.sysExec(QStringLiteral("DELETE FROM TBCRA WHERE ID = %1").arg(other.ID)));
        // other was deleted behind the form's back. The update still returns true, but CR is not
        // "0" and the message says the activity no longer exists.
        other.NBHEURE = QStringLiteral("1.00");
        QVERIFY(UpdateCraById(*ws.dm, other, QStringLiteral("update")));
        QVERIFY(other.CR != QLatin1String("0"));
        QVERIFY(other.MSG.contains(QStringLiteral("n'existe plus")));

        QVERIFY(UpdateCraById(*ws.dm, a, QStringLiteral("delete")));
        QCOMPARE(a.CR, QStringLiteral("0"));
        // Dates are stored as yyyy-MM-dd. Of technician 10's two activities on 5 March, a was
        // deleted and only b is left.
        QCOMPARE(count(ws, QStringLiteral("IDTECH = 10 AND DATEACT = '2012-03-05'")), 1);
    }

    // ---- the database refuses, with the reason, and writes nothing
    void refusedByTheDatabase_data()
    {
        // Each row is one insert the database must refuse; message is a part of the expected text,
        // not all of it.
        QTest::addColumn<QString>("tech");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("aircraft");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("message");
        QTest::newRow("no time") << "10" << "1" << "" << "0.00" << "0.00" << "Visite"
                                 << "La somme des heures effectuées doit au moins faire 0h15";
        // 20.00 + 4.25 = 24.25 hours in one day, past the 24 h limit.
        QTest::newRow("more than a day") << "10" << "1" << "" << "20.00" << "4.25" << "Visite"
                                         << "Une activité ne peut pas dépasser 24 h dans la journée.";
        // 1.10 is not a whole number of quarters.
        QTest::newRow("not a quarter") << "10" << "1" << "" << "1.10" << "0.00" << "Visite"
                                       << "quarts d'heure";
        QTest::newRow("negative") << "10" << "1" << "" << "-1.00" << "2.00" << "Visite" << "positives ou nulles";
        // Contact 1 is an operator, not a technician.
        QTest::newRow("not a technician") << "1" << "1" << "" << "1.00" << "0.00" << "Visite"
                                          << "n'est pas un technicien";
        QTest::newRow("no post") << "10" << "1" << "" << "1.00" << "0.00" << ""
                                 << "Vous devez choisir un poste";
        // Contact 7 is not an operator, so it cannot be billed.
        QTest::newRow("a supplier") << "10" << "7" << "" << "1.00" << "0.00" << "Visite"
                                    << "Vous devez choisir un exploitant à facturer";
        // Aircraft 3 is run by operator 3, so billing it to operator 1 is refused with its
        // registration named.
        QTest::newRow("someone else's aircraft") << "10" << "1" << "3" << "1.00" << "0.00" << "Visite"
                                                 << "L'appareil F-GTZP n'est pas exploité par le contact n°1.";
    }
    void refusedByTheDatabase()
    {
        QFETCH(QString, tech);
        QFETCH(QString, client);
        QFETCH(QString, aircraft);
        QFETCH(QString, hours);
        QFETCH(QString, extra);
        QFETCH(QString, post);
        QFETCH(QString, message);
        Workstation ws;
        QVERIFY(ws.open());
        // The "no post" row sends an empty post id instead of looking one up.
        const QString idposte = post.isEmpty() ? QString() : poste(ws, post);
        // The row count before the insert proves afterwards that a refused insert wrote nothing.
        const int before = count(ws, QStringLiteral("1 = 1"));
        TCra c = activity(tech, "05/03/2012", client, aircraft, hours, extra, idposte);
        // A refused insert still returns true; the refusal is in CR "1" and in MSG holding the
        // database's reason.
        QVERIFY(UpdateCraById(*ws.dm, c, QStringLiteral("insert")));
        QCOMPARE(c.CR, QStringLiteral("1"));
        QVERIFY2(c.MSG.contains(message), qPrintable(c.MSG));
        QCOMPARE(count(ws, QStringLiteral("1 = 1")), before);

        // the same values through the plain update of a stored activity
        if (tech != QLatin1String("10"))
            return;
        TCra ok = activity("10", "05/03/2012", "1", "", "1.00", "0.00", poste(ws, QStringLiteral("Visite")));
        QVERIFY(UpdateCraById(*ws.dm, ok, QStringLiteral("insert")));
        // bad carries the refused values but the technician and id of the stored activity ok, so
        // this is a plain update. It returns false after an error box, recorded in ws.rec, and ok
        // keeps its 1 hour.
        TCra bad = c;
        bad.IDTECH = ok.IDTECH;
        bad.ID = ok.ID;
        QVERIFY(!UpdateCraById(*ws.dm, bad, QStringLiteral("update")));   // its error box
        QVERIFY2(ws.rec->last().contains(message), qPrintable(ws.rec->last()));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT NBHEURE FROM TBCRA WHERE ID = %1").arg(ok.ID)).value(0).toDouble(),
                 1.0);
    }

    // ---- the link file of a maintenance sheet
    void linkFile()
    {
        Workstation ws;
        QVERIFY(ws.open());
        const QString visite = poste(ws, QStringLiteral("Visite"));
        // Technician 12 is not a demo contact. Contact 12 is inserted below before the activities
        // are saved.
        TCra a = activity("12", "05/03/2012", "1", "1", "2.00", "0.00", visite);
        QVERIFY(ws.sysExec(QStringLiteral("INSERT INTO TBCLIENT (IDCLIENT, IDTYPCONTACT, CODESTATUT, NOM) "
                                          "VALUES (12, 3, 0, 'Durand')")));
        // the two sheets of operator 1 on aircraft 1 that the links name
        for (int sheet : {45, 46})
            QVERIFY(ws.sysExec(QStringLiteral("INSERT INTO TBENTRETIEN (IDENTRETIEN, IDCLIENT, IDAIRCRAFT, DATE_ENT) "
                                              "VALUES (?, 1, 1, '2012-03-01')"), {sheet}));
        // Sheets 45 and 46 now exist for operator 1 and aircraft 1, matching a and b, so links to
        // them can be made.
        QVERIFY(UpdateCraById(*ws.dm, a, QStringLiteral("insert")));
        TCra b = activity("12", "05/03/2012", "1", "1", "1.00", "0.00", visite);
        QVERIFY(UpdateCraById(*ws.dm, b, QStringLiteral("insert")));
        // IDENTRETIEN is null while an activity is on no sheet.
        auto sheetOf = [&](const TCra &c) {
            return ws.sysRow(QStringLiteral("SELECT IDENTRETIEN FROM TBCRA WHERE ID = %1").arg(c.ID)).value(0);
        };
        // The process id in the name keeps runs in parallel from sharing one link file.
        const QString file = QDir::tempPath() + QStringLiteral("/tempcra_test_%1.txt").arg(QCoreApplication::applicationPid());

        // a missing file: nothing to do
        QVERIFY(UpdateCraentretien(*ws.dm, QStringLiteral("45"), file, true));

        // "Automatique" is the sheet just saved; the file goes once applied
        QVERIFY(writeLinkFile(file, {QStringLiteral("Automatique;05/03/2012;12;") + a.ID,
                                     QStringLiteral(";05/03/2012;12;") + b.ID}));
        // Saving sheet 45: the "Automatique" line links a to 45, and the empty first field leaves
        // b unlinked. The file is removed once applied.
        QVERIFY(UpdateCraentretien(*ws.dm, QStringLiteral("45"), file, true));
        QCOMPARE(sheetOf(a).toInt(), 45);
        QVERIFY(sheetOf(b).isNull());
        QVERIFY(!QFile::exists(file));

        // another sheet neither takes it nor frees it; a line naming another
        // sheet is refused; the file stays for the next save
        QVERIFY(writeLinkFile(file, {QStringLiteral("automatique;05/03/2012;12;") + a.ID}));
        // Saving sheet 46, "automatique" in lower case also means the sheet being saved. a already
        // belongs to 45, so the call fails, names sheet 45 and leaves the file in place.
        QVERIFY(!UpdateCraentretien(*ws.dm, QStringLiteral("46"), file, true));
        QVERIFY(ws.rec->last().contains(QStringLiteral("déjà rattachée à la fiche d'entretien n°45")));
        QVERIFY(QFile::exists(file));
        QVERIFY(writeLinkFile(file, {QStringLiteral(";05/03/2012;12;") + a.ID}));
        // An empty field on sheet 46's save does not free an activity held by sheet 45; the call
        // succeeds and a stays on 45.
        QVERIFY(UpdateCraentretien(*ws.dm, QStringLiteral("46"), file, true));
        QCOMPARE(sheetOf(a).toInt(), 45);
        QVERIFY(writeLinkFile(file, {QStringLiteral("45;05/03/2012;12;") + b.ID}));
        // A line naming sheet 45 while 46 is saved is refused, and b stays unlinked.
        QVERIFY(!UpdateCraentretien(*ws.dm, QStringLiteral("46"), file, true));
        QVERIFY(sheetOf(b).isNull());

        // nor does a plain write move it, nor delete it while attached
        QVERIFY(!ws.sysExec(QStringLiteral("UPDATE TBCRA SET IDENTRETIEN = 46 WHERE ID = %1").arg(a.ID)));
        // Direct SQL cannot move a to another sheet, and a delete is refused while a is on a
        // sheet, with the reason recorded.
        QVERIFY(!UpdateCraById(*ws.dm, a, QStringLiteral("delete")));
        QVERIFY(ws.rec->last().contains(QStringLiteral("retirez-la d'abord de la fiche")));
        // an edit here keeps the link
        a.NBHEURE = QStringLiteral("2.50");
        // An ordinary update of a succeeds and leaves its sheet link untouched.
        QVERIFY(UpdateCraById(*ws.dm, a, QStringLiteral("update")));
        QCOMPARE(a.CR, QStringLiteral("0"));
        QCOMPARE(sheetOf(a).toInt(), 45);

        // its own sheet detaches it
        QVERIFY(writeLinkFile(file, {QStringLiteral(";05/03/2012;12;") + a.ID}));
        // Only a save of sheet 45 itself can free a; the file is removed again on success.
        QVERIFY(UpdateCraentretien(*ws.dm, QStringLiteral("45"), file, true));
        QVERIFY(sheetOf(a).isNull());
        // Removes the file in case a step above left it behind.
        QFile::remove(file);
    }

    // ---- the screen, as the user drives it
    void screen()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        // The registry is emptied and filled with the workshop screens only, so "activite"
        // resolves to the activity form.
        Screens::clear();
        RegisterWorkshopScreens();
        ScreenArgs args;
        args.contactId = QStringLiteral("10");
        // contactId chooses technician 10, whose name must appear in the window title.
        std::unique_ptr<QDialog> d(Screens::create(QStringLiteral("activite"), *ws.dm, nullptr, args));
        auto *f = qobject_cast<TCraForm *>(d.get());
        QVERIFY(f);
        QVERIFY(f->windowTitle().contains(QStringLiteral("Thomas Berger")));
        f->setDay(QDate(2012, 3, 5));
        // Only the header row: technician 10 has no activity on 5 March in this fresh shop.
        QCOMPARE(f->Grid->rowCount(), 1);

        // Modify with no row selected only shows a message.
        f->ButtonModifClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Veuillez d'abord choisir une ligne."));

        f->ButtonNewClick();
        // While a new entry is being typed the calendar is locked, and the date field shows the
        // chosen day.
        QVERIFY(!f->Calendar->isEnabled());
        QCOMPARE(f->EditDateAct->text(), QStringLiteral("05/03/2012"));
        // nothing typed: no time
        f->ButtonValidClick();
        // Nothing typed means zero hours, the first check to fail.
        QCOMPARE(ws.rec->last(), QStringLiteral("La somme des heures effectuées doit au moins faire 0h15"));
        // a non-billable post: operator cleared, aircraft left out
        f->ComboBoxClient->setCurrentIndex(f->ComboBoxClient->findText(QStringLiteral("Aéroclub du Lac-Vert")));
        // Choosing a non-billable post clears the operator already chosen and disables the
        // aircraft list.
        f->ComboBoxPoste->setCurrentIndex(f->ComboBoxPoste->findText(QStringLiteral("Administratif")));
        QCOMPARE(f->ComboBoxClient->currentIndex(), -1);
        QVERIFY(!f->ComboBoxAvion->isEnabled());
        // Quarter index 1 is a quarter of an hour.
        f->ComboBoxQuart->setCurrentIndex(1);   // 0 h 15
        f->ButtonValidClick();
        QVERIFY(ws.rec->last().startsWith(QStringLiteral("Vous devez choisir un exploitant à facturer")));
        // Key "0" is the shop itself, the only operator a non-billable post accepts.
        QVERIFY(TCraForm::selectByKey(f->ComboBoxClient, QStringLiteral("0")));
        f->MemoRemarks->setPlainText(QStringLiteral("Commande d'huile"));
        f->ButtonValidClick();
        // A successful save re-enables the calendar and adds the row. Column 10 shows the hours,
        // and the database holds 0.25 with client 0.
        QCOMPARE(ws.rec->last(), QStringLiteral("Activité enregistrée"));
        QVERIFY(f->Calendar->isEnabled());
        QCOMPARE(f->Grid->rowCount(), 2);
        QCOMPARE(f->Grid->cellText(10, 1), QStringLiteral("0 h 15"));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT NBHEURE, IDCLIENT FROM TBCRA WHERE IDTECH = 10 AND DATEACT = "
                                          "'2012-03-05'")),
                 (QVariantList{0.25, 0}));
        const QString id = f->Grid->cellText(4, 1);

        // bad hours on a change: the message, nothing changed, still editing
        f->rowClicked(rowOfId(f->Grid, id));
        // Clicking the row loads its hours into the fields: 0.25 splits into "0" and quarter 1.
        QCOMPARE(f->EditHeure->text(), QStringLiteral("0"));
        QCOMPARE(f->ComboBoxQuart->currentIndex(), 1);
        f->ButtonModifClick();
        f->ComboBoxPoste->setCurrentIndex(f->ComboBoxPoste->findText(QStringLiteral("Visite")));
        // A billable post enables the aircraft list again; each aircraft is shown with its
        // operator's name.
        QVERIFY(f->ComboBoxAvion->isEnabled());
        QVERIFY(TCraForm::selectByKey(f->ComboBoxClient, QStringLiteral("1")));
        QVERIFY(TCraForm::selectByKey(f->ComboBoxAvion, QStringLiteral("1")));
        QCOMPARE(f->ComboBoxAvion->currentText(), QStringLiteral("F-GKQA (Aéroclub du Lac-Vert)"));
        f->EditHeure->setText(QStringLiteral("25"));
        f->ButtonValidClick();
        // 25 is refused before anything is written. The form stays in editing, with Validate
        // enabled, and the database still holds 0.25.
        QCOMPARE(ws.rec->last(), QStringLiteral("Heures incorrectes : un nombre entier d'heures de 0 à 24 est attendu."));
        QVERIFY(f->ButtonValid->isEnabled());
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT NBHEURE FROM TBCRA WHERE ID = ") + id).value(0).toDouble(), 0.25);
        // 3 hours with quarter 1 gives 3.25; extra quarter 2 gives 0.5; the chosen aircraft 1 is
        // stored too.
        f->EditHeure->setText(QStringLiteral("3"));
        f->ComboBoxQuartSup->setCurrentIndex(2);
        f->ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Mise à jour effectuée"));
        QCOMPARE(ws.sysRow(QStringLiteral("SELECT NBHEURE, NBHEURESUP, IDAIRCRAFT FROM TBCRA WHERE ID = ") + id),
                 (QVariantList{3.25, 0.5, 1}));

        // deleting asks first
        f->rowClicked(rowOfId(f->Grid, id));
        // answers queues the replies to the confirmation. No leaves the row in place; Yes on the
        // second try deletes it.
        ws.rec->answers = {false};
        f->ButtonDeleteClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Supprimer cette activité ?"));
        QCOMPARE(f->Grid->rowCount(), 2);
        ws.rec->answers = {true};
        f->ButtonDeleteClick();
        QCOMPARE(f->Grid->rowCount(), 1);
        QCOMPARE(rowOfId(f->Grid, id), -1);
    }
};

// Builds the test program's main, which runs every slot of TstActivity.
QTEST_MAIN(TstActivity)
#include "tst_activity.moc"
