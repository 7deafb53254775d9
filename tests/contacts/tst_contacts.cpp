/*
 * Drives the contact screen, its search list and its contact sheet against a real database. Each
 * test gets a fresh TestSupport::Workstation in init, dropped in cleanup along with any screens a
 * test registered. Tests press buttons and fill fields as a user would, check the messages the
 * Recorder saw, and read or change the database through the second data module m_sys (sys,
 * sysRow); such writes between a screen's steps stand for another workstation. The sheet tests
 * read the generated PDFs with the external pdftotext, pdfimages and pdfinfo tools.
 */
#include "client.h"
#include "clientform.h"
#include "clientsearchnameform.h"
#include "clientsheet.h"
#include "advgrid.h"
#include "datamodule.h"
#include "platform.h"
#include "printing.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

// The contact screen of every kind, its search list and its sheet, driven as
// a user would against a real database (demo contacts: 0 the shop; 1 to 6
// operators, 1 and 6 flying aircraft of the demo fleet, 6 struck off; 7 to 9
// suppliers; 10 and 11 technicians).
class TstContacts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void screenByKindAndRole_data();
    void screenByKindAndRole();
    void navigationStaysWithinKind_data();
    void navigationStaysWithinKind();
    void consultRules();
    void createModifyDelete_data();
    void createModifyDelete();
    void checksStopAtFirstFailure_data();
    void checksStopAtFirstFailure();
    void textLimits_data();
    void textLimits();
    void refusedWritesKeepTheEntries();
    void deleteChecks();
    void cancelAndClose();
    void longAddressAndDateShownWhole();
    void numbering_data();
    void numbering();
    void searchList();
    void organisation();
    void balanceForManagerOnly();
    void mailAddressIsEncoded();
    void aircraftButton();
    void contactSheetPdf_data();
    void contactSheetPdf();
    void contactSheetLongText();
    void contactSheetWithoutRow();
    void wrapLines_data();
    void wrapLines();
    void screenshots();

private:
    std::unique_ptr<TClientForm> form(const QString &kind, TDataModule1 *dm = nullptr);
    void sys(const QString &sql);
    QVariantList sysRow(const QString &sql);
    QString docPath(const QString &name) const { return m_dm->MesDocDir + name; }
    static QString pdfText(const QString &path);
    void fill(TClientForm &f, const QString &nom, const QString &raisoc = QString());

    std::unique_ptr<TestSupport::Workstation> m_ws;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_sys = nullptr;
    TDataModule1 *m_dm = nullptr;
};

void TstContacts::init()
{
    // The raw pointers set below borrow from this workstation and are valid only until cleanup
    // resets it.
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->open());
    m_rec = m_ws->rec.get();
    m_sys = m_ws->sys.get();
    m_dm = m_ws->dm.get();
}

void TstContacts::cleanup()
{
    m_ws.reset();
    // Screens added by a test (aircraftButton) are cleared so later tests start without them.
    Screens::clear();
}

std::unique_ptr<TClientForm> TstContacts::form(const QString &kind, TDataModule1 *dm)
{
    TDataModule1 &d = dm ? *dm : *m_dm;
    // The kind reaches the screen through the data module, so it has to be set before
    // construction; it stays set on that module for later screens.
    d.idtypcontactsearch = kind;
    return std::make_unique<TClientForm>(d);
}

void TstContacts::sys(const QString &sql)
{
    SqlStmt s{sql};
    // QVERIFY2 only returns from this helper, so on a refused write the test fails but the caller
    // goes on.
    QVERIFY2(m_sys->runWrite(s, ErrLayout::C), qPrintable(sql));
}

QVariantList TstContacts::sysRow(const QString &sql)
{
    return m_ws->sysRow(sql);
}

QString TstContacts::pdfText(const QString &path)
{
    QProcess p;
    // "-layout" keeps the page's columns; "-" sends the text to stdout, which is read after up to
    // 60 s of waiting, empty when the tool could not run.
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TstContacts::fill(TClientForm &f, const QString &nom, const QString &raisoc)
{
    f.EditNom->setText(nom);
    f.EditRaisoc->setText(raisoc);
}

// ---------------------------------------------------------------- screen

void TstContacts::screenByKindAndRole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("idLabel");
    QTest::addColumn<bool>("newDelete");
    QTest::addColumn<bool>("appareils");
    QTest::addColumn<bool>("cra");
    QTest::addColumn<bool>("compte");
    QTest::addColumn<bool>("solde");
    // Kinds: 0 the shop's own contact, 1 operators, 2 suppliers, 3 technicians; a false manager
    // column opens the screen as the plain user MECANO.
    QTest::newRow("own, manager") << "0" << true << "Contact" << "N° de Contact" << false << false << false << true << false;
    QTest::newRow("operators, manager") << "1" << true << "Contact" << "N° de Contact" << true << true << false << true << true;
    QTest::newRow("operators, user") << "1" << false << "Contact" << "N° de Contact" << true << true << false << false << false;
    QTest::newRow("own, user") << "0" << false << "Contact" << "N° de Contact" << false << false << false << false << false;
    QTest::newRow("suppliers") << "2" << true << "Fournisseur" << "N° fournisseur" << true << false << false << false << false;
    QTest::newRow("technicians") << "3" << true << "Technicien" << "N° Technicien" << true << false << true << false << false;
}

void TstContacts::screenByKindAndRole()
{
    QFETCH(QString, kind);
    QFETCH(bool, manager);
    TDataModule1 user;
    // The plain user connects to the same database file as the workstation; this module lives only
    // for the row.
    if (!manager)
        QVERIFY(TestSupport::connectEmbedded(user, m_ws->path, "MECANO", "USERTAVMR"));
    auto f = form(kind, manager ? m_dm : &user);
    QFETCH(QString, caption);
    QCOMPARE(f->windowTitle(), caption);
    QFETCH(QString, idLabel);
    QCOMPARE(f->LabelId->text(), idLabel);
    QCOMPARE(f->LabelId->buddy(), f->EditId);
    QCOMPARE(f->ButtonConsult->text(), QString("Afficher"));
    QFETCH(bool, newDelete);
    QCOMPARE(!f->ButtonNew->isHidden(), newDelete);
    QCOMPARE(!f->ButtonDelete->isHidden(), newDelete);
    QFETCH(bool, appareils);
    QCOMPARE(!f->ButtonAppareils->isHidden(), appareils);
    QFETCH(bool, cra);
    QCOMPARE(!f->ButtonCra->isHidden(), cra);
    QFETCH(bool, compte);
    QCOMPARE(!f->ButtonCompte->isHidden(), compte);
    QFETCH(bool, solde);
    QCOMPARE(!f->GroupBoxSolde->isHidden(), solde);
    // Empty contact of the kind, consulting mode, nothing bound to a record.
    QVERIFY(f->EditId->text().isEmpty());
    QVERIFY(!f->PanelData->isEnabled());
    QVERIFY(f->GroupBoxChgtId->isEnabled());
    // Every button that needs a shown record is off until something is consulted.
    for (QPushButton *b : {f->ButtonModif, f->ButtonValid, f->ButtonCancel, f->ButtonDelete, f->ButtonPrint, f->ButtonMail})
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
    // Drop-downs hold the reference lists in code order; technicians keep the first status.
    QCOMPARE(f->ComboBoxCiv->itemText(2), QString("Société"));
    QCOMPARE(f->ComboBoxStatut->count(), 2);
    // First then Modif puts the screen in editing, where the status list is enabled for every kind
    // except technicians.
    f->ButtonFirstClick();
    f->ButtonModifClick();
    QVERIFY(f->Modifying());
    QCOMPARE(f->ComboBoxStatut->isEnabled(), kind != "3");
    QVERIFY(m_rec->shown.isEmpty());
}

void TstContacts::navigationStaysWithinKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("forward");   // 1er, then Suivant until the end
    QTest::newRow("own") << "0" << QStringList{"0"};
    QTest::newRow("operators") << "1" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("suppliers") << "2" << QStringList{"7", "8", "9"};
    QTest::newRow("technicians") << "3" << QStringList{"10", "11"};
}

void TstContacts::navigationStaysWithinKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, forward);
    auto f = form(kind);
    // Starts from an empty id field, so First alone must land on the kind's lowest number.
    f->ButtonFirstClick();   // from an empty id field
    QStringList seen{f->EditId->text()};
    // forward.size() + 1 clicks, one more than reaching the end needs: for operators, five clicks
    // go from 1 to 6 and two more stay on 6, adding nothing since only changes are kept.
    for (int i = 1; i < forward.size() + 2; ++i) {
        f->ButtonNextClick();
        if (f->EditId->text() != seen.last())
            seen << f->EditId->text();
    }
    QCOMPARE(seen, forward);
    QCOMPARE(f->client().IDCLIENT, forward.last());   // past the end: still shown
    QStringList back{f->EditId->text()};
    // The same count of Prior clicks backwards, reversed afterwards to compare with the forward
    // order.
    for (int i = 0; i < forward.size() + 1; ++i) {
        f->ButtonPriorClick();
        if (f->EditId->text() != back.last())
            back << f->EditId->text();
    }
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, forward);
    f->ButtonLastClick();
    QCOMPARE(f->EditId->text(), forward.last());
    // A creation date proves a whole record was loaded, not only its number.
    QVERIFY(!f->client().DCRE.isEmpty());
    QVERIFY(f->ButtonModif->isEnabled());
    QVERIFY(m_rec->shown.isEmpty());   // no message at either end
}

void TstContacts::consultRules()
{
    auto f = form("1");
    // Not a whole number: nothing at all.
    f->EditId->setText("3");
    f->ButtonConsultClick();
    QCOMPARE(f->EditRaisoc->text(), QString("Alpes Vol Loisirs SARL"));
    f->EditId->setText("abc");
    f->ButtonConsultClick();
    f->ButtonPriorClick();
    f->ButtonNextClick();
    QCOMPARE(f->EditRaisoc->text(), QString("Alpes Vol Loisirs SARL"));
    QVERIFY(m_rec->shown.isEmpty());
    // A supplier's number is not an operator.
    f->EditId->setText("7");
    f->ButtonConsultClick();
    // An exact one-item list: the unknown number gives one message and nothing else.
    QCOMPARE(m_rec->texts(), QStringList{"7 ne correspond pas à un n° de contact connu"});
    QVERIFY(f->EditRaisoc->text().isEmpty());
    QVERIFY(!f->ButtonModif->isEnabled());
    // Typing a number shows the empty contact and keeps what is typed.
    f->EditId->setText("3");
    // Contact 3 is shown first, so the check below proves that typing alone clears it.
    f->ButtonConsultClick();
    f->EditId->setFocus();
    f->EditId->selectAll();
    QTest::keyClicks(f->EditId, "5");
    QCOMPARE(f->EditId->text(), QString("5"));
    QVERIFY(f->EditRaisoc->text().isEmpty());
    // Return consults the typed number, as the Afficher button does.
    QTest::keyClick(f->EditId, Qt::Key_Return);
    QCOMPARE(f->EditRaisoc->text(), QString("Club ULM des Trois Lacs"));
    QCOMPARE(f->ComboBoxCiv->currentText(), QString("Association"));
    // While editing, navigation is ignored.
    f->ButtonModifClick();
    // Neither First nor Next may leave contact 5 while it is being edited.
    f->ButtonFirstClick();
    f->ButtonNextClick();
    QCOMPARE(f->EditId->text(), QString("5"));
    QVERIFY(f->Modifying());
}

void TstContacts::createModifyDelete_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("operator") << "1";
    QTest::newRow("supplier") << "2";
    QTest::newRow("technician") << "3";
}

void TstContacts::createModifyDelete()
{
    QFETCH(QString, kind);
    auto f = form(kind);
    // Something is typed in the number field beforehand, to check that New replaces it.
    f->EditId->setText("1");   // anything shown before
    f->ButtonNewClick();
    QCOMPARE(f->EditId->text(), QString("Création automatique"));
    QVERIFY(f->Modifying() && f->Inserting());
    QVERIFY(f->PanelData->isEnabled());
    QVERIFY(!f->GroupBoxChgtId->isEnabled());
    QVERIFY(!f->ButtonPrint->isEnabled() && !f->ButtonDelete->isEnabled() && !f->ButtonModif->isEnabled());
    QVERIFY(f->ButtonValid->isEnabled() && f->ButtonCancel->isEnabled());
    // A new operator or supplier starts with no status chosen; a technician starts on the first
    // one.
    QCOMPARE(f->ComboBoxStatut->currentIndex(), kind == "3" ? 0 : -1);

    // Two lines with leading and trailing blanks and apostrophes, compared character for character
    // on the screen and in the database.
    const QString texte = "Première ligne assez longue pour dépasser largement vingt caractères sans coupure\n"
                          "  seconde ligne, avec 'apostrophes' et blancs  \n";
    f->ComboBoxCiv->setCurrentIndex(2);
    f->ComboBoxStatut->setCurrentIndex(0);
    // The padded company name is stored trimmed (checked below as "Aéro Test"), unlike the free
    // text.
    f->EditRaisoc->setText("  Aéro Test  ");
    f->EditPrenom->setText("Émile");
    f->EditNom->setText("O'Neil");
    f->EditAdresse1->setText("1 rue du Test");
    f->EditCodePostal->setText("74000");
    f->EditVille->setText("Annecy");
    f->EditEmail->setText("emile@example.fr");
    f->EditDfinact->setText("31/12/2030");
    f->MemoTexteLibre->setPlainText(texte);
    f->ButtonValidClick();
    // Questions are answered Yes by default, so the confirmation is followed by the success
    // message.
    QCOMPARE(m_rec->texts(), (QStringList{"Créér ce nouveau contact ?", "Modifications effectuées"}));
    const QString id = f->EditId->text();
    // The demo contacts stop at 11, so a new one is numbered above.
    QVERIFY2(id.toInt() > 11, qPrintable(id));
    QVERIFY(!f->Modifying() && !f->Inserting());
    QVERIFY(!f->PanelData->isEnabled());
    QVERIFY(f->ButtonModif->isEnabled() && f->ButtonPrint->isEnabled() && f->ButtonMail->isEnabled());
    QCOMPARE(f->client().COPECRE, QString("GERANT"));

    auto row = sysRow("SELECT IDTYPCONTACT, CODECIV, CODESTATUT, RAISOC, NOM, DFINACT, TEXTELIBRE FROM TBCLIENT WHERE IDCLIENT = " + id);
    QCOMPARE(row.value(0).toString(), kind);
    // Combo index 2 is stored as CODECIV 2.
    QCOMPARE(row.value(1).toInt(), 2);   // third civility
    QCOMPARE(row.value(2).toInt(), 0);
    QCOMPARE(row.value(3).toString(), QString("Aéro Test"));
    QCOMPARE(row.value(4).toString(), QString("O'Neil"));
    QCOMPARE(row.value(5).toDate(), QDate(2030, 12, 31));
    QCOMPARE(row.value(6).toString(), texte);   // exactly as typed
    QCOMPARE(f->MemoTexteLibre->toPlainText(), texte);

    // Modify: saved twice, the free text never gains line breaks.
    m_rec->clear();
    f->ButtonModifClick();
    f->EditVille->setText("Chambéry");
    f->ComboBoxCiv->setCurrentIndex(1);
    // An emptied date is stored as NULL, checked below.
    f->EditDfinact->setText("");
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts(), (QStringList{"Valider les modifications ?", "Modifications effectuées"}));
    f->ButtonModifClick();
    // Saved again with nothing changed, so that a second round trip of the free text is checked
    // too.
    f->ButtonValidClick();
    row = sysRow("SELECT VILLE, CODECIV, DFINACT, TEXTELIBRE, COPEMAJ, DMAJ FROM TBCLIENT WHERE IDCLIENT = " + id);
    QCOMPARE(row.value(0).toString(), QString("Chambéry"));
    QCOMPARE(row.value(1).toInt(), 1);
    QVERIFY(row.value(2).isNull());
    QCOMPARE(row.value(3).toString(), texte);
    QCOMPARE(row.value(4).toString(), QString("GERANT"));
    QVERIFY(!row.value(5).isNull());
    // Only the first 10 characters, the date, are compared; the rest of the field is left aside.
    QCOMPARE(f->EditDmaj->text().left(10), TDataModule1::FormatDate(QDate::currentDate()));

    // A "No" changes nothing and stays in editing.
    m_rec->clear();
    f->ButtonModifClick();
    f->EditVille->setText("Ailleurs");
    // Answers are used in order; this one refuses the confirmation of the save.
    m_rec->answers = {false};
    f->ButtonValidClick();
    QVERIFY(f->Modifying());
    QCOMPARE(sysRow("SELECT VILLE FROM TBCLIENT WHERE IDCLIENT = " + id).value(0).toString(), QString("Chambéry"));
    // Cancel shows the stored city again, not the refused one.
    f->ButtonCancelClick();
    QCOMPARE(f->EditVille->text(), QString("Chambéry"));

    // Delete.
    m_rec->clear();
    f->ButtonDeleteClick();
    // The confirmation names the contact, then the result message does.
    QCOMPARE(m_rec->texts(), (QStringList{"Supprimer le contact n° " + id + " ?", "Contact n°" + id + " supprimé."}));
    QVERIFY(f->EditId->text().isEmpty());
    QVERIFY(f->EditNom->text().isEmpty());
    // The row itself is gone, not just cleared on screen.
    QVERIFY(sysRow("SELECT COUNT(*) FROM TBCLIENT WHERE IDCLIENT = " + id).value(0).toInt() == 0);
}

void TstContacts::checksStopAtFirstFailure_data()
{
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("dfinact");
    QTest::addColumn<int>("texteLength");
    QTest::addColumn<QString>("message");
    // Each row fails one check while keeping the later failures (an impossible date in the first
    // two), so the single message shown proves the order: status, name, date, then text length;
    // 8191 characters is one past the limit of 8190.
    QTest::newRow("no status, no name") << -1 << "" << "31/02/2024" << 10 << "Statut obligatoire";
    QTest::newRow("no name") << 0 << "  " << "31/02/2024" << 10 << "Nom ou raison sociale obligatoire.";
    QTest::newRow("impossible date") << 0 << "Durand" << "31/02/2024" << 10
                                     << "Date de radiation incorrecte : saisissez-la sous la forme jj/mm/aaaa, ou laissez-la vide.";
    QTest::newRow("half a date") << 0 << "Durand" << "12/0" << 10
                                 << "Date de radiation incorrecte : saisissez-la sous la forme jj/mm/aaaa, ou laissez-la vide.";
    QTest::newRow("text too long") << 0 << "Durand" << "" << 8191
                                   << "Texte libre trop long : 8190 caractères au plus (il en compte 8191).";
}

void TstContacts::checksStopAtFirstFailure()
{
    QFETCH(int, statut);
    QFETCH(QString, dfinact);
    auto f = form("1");
    // Counted before New so that the final check shows no row was added by any refusal.
    const int before = sysRow("SELECT COUNT(*) FROM TBCLIENT").value(0).toInt();
    f->ButtonNewClick();
    f->ComboBoxStatut->setCurrentIndex(statut);
    QFETCH(QString, nom);
    f->EditNom->setText(nom);
    f->EditDfinact->setText(dfinact);
    QFETCH(int, texteLength);
    f->MemoTexteLibre->setPlainText(QString(texteLength, 'x'));
    f->ButtonValidClick();
    QFETCH(QString, message);
    QCOMPARE(m_rec->texts(), QStringList{message});
    // Refusals are warnings, not information or errors.
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
    QVERIFY(f->Modifying() && f->Inserting());
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBCLIENT").value(0).toInt(), before);
}

void TstContacts::textLimits_data()
{
    TestSupport::addTextLimitCases(QStringLiteral("\U0001F4E7"));
}

void TstContacts::textLimits()
{
    QFETCH(QString, unit);
    QFETCH(int, over);
    struct Field {
        const char *column, *name;
        int n;
        bool feminine;
        QLineEdit *TClientForm::*edit;   // null: the free text
    };
    // Column, caption, limit in characters and whether the caption takes feminine agreement in the
    // message.
    const QList<Field> fields = {
        {"RAISOC", "Raison sociale", 32, true, &TClientForm::EditRaisoc},
        {"PRENOM", "Prénom", 32, false, &TClientForm::EditPrenom},
        {"NOM", "Nom", 32, false, &TClientForm::EditNom},
        {"TELDOM", "Tél. domicile", 32, false, &TClientForm::EditTelDom},
        {"TELBUR", "Tél. bureau", 32, false, &TClientForm::EditTelBur},
        {"TELPORT", "Tél. portable", 32, false, &TClientForm::EditTelPort},
        {"FAX", "Fax", 32, false, &TClientForm::EditFax},
        {"EMAIL", "Email", 50, false, &TClientForm::EditEmail},
        {"ADRESSE1", "Adresse", 32, true, &TClientForm::EditAdresse1},
        {"ADRESSE2", "Adresse, 2e ligne", 32, true, &TClientForm::EditAdresse2},
        {"ADRESSE3", "Adresse, 3e ligne", 32, true, &TClientForm::EditAdresse3},
        {"CODEPOSTAL", "Code postal", 10, false, &TClientForm::EditCodePostal},
        {"VILLE", "Ville", 32, true, &TClientForm::EditVille},
        {"PAYS", "Pays", 32, false, &TClientForm::EditPays},
        {"TEXTELIBRE", "Texte libre", 8190, false, nullptr},
    };
    auto f = form("1");
    // set and get reach a line edit through the member pointer, or the free text memo when it is
    // null.
    auto set = [&](const Field &fd, const QString &t) {
        if (fd.edit)
            (f.get()->*fd.edit)->setText(t);
        else
            f->MemoTexteLibre->setPlainText(t);
    };
    auto get = [&](const Field &fd) { return fd.edit ? (f.get()->*fd.edit)->text() : f->MemoTexteLibre->toPlainText(); };
    // Length is the limit plus over, or 10,000 units when over is -1: NOM with over 1 gets 33
    // repetitions.
    auto text = [&](const Field &fd) { return unit.repeated(over < 0 ? 10000 : fd.n + over); };
    const QVariant count = sysRow("SELECT COUNT(*) FROM TBCLIENT").value(0);
    f->ButtonNewClick();
    f->ComboBoxStatut->setCurrentIndex(0);
    fill(*f, "Durand");

    if (over == 0) {
        // every field full at once: stored intact, read back equal
        for (const Field &fd : fields)
            set(fd, text(fd));
        f->ButtonValidClick();
        QCOMPARE(m_rec->texts(), (QStringList{"Créér ce nouveau contact ?", "Modifications effectuées"}));
        const QString id = f->EditId->text();
        for (const Field &fd : fields) {
            // CHAR_LENGTH shows the database counts exactly the limit in characters, e.g. 32 for
            // NOM, and holds the same text.
            QCOMPARE(sysRow(QString("SELECT CHAR_LENGTH(%1), %1 FROM TBCLIENT WHERE IDCLIENT = %2").arg(fd.column, id)),
                     QVariantList({fd.n, text(fd)}));
            QCOMPARE(get(fd), text(fd));
        }
        return;
    }
    // one field too long at a time: said with its limit, nothing written, the text stays
    for (const Field &fd : fields) {
        // Each field's previous value is put back after its case, so only one field is too long at
        // a time.
        const QString before = get(fd);
        set(fd, text(fd));
        m_rec->clear();
        f->ButtonValidClick();
        // E.g. Raison sociale with over 1: "Raison sociale trop longue : 32 caractères au plus
        // (elle en compte 33).".
        const QString message = QString("%1 trop long%2 : %3 caractères au plus (%4 en compte %5).")
                                    .arg(fd.name, fd.feminine ? "ue" : "").arg(fd.n)
                                    .arg(fd.feminine ? "elle" : "il").arg(over < 0 ? 10000 : fd.n + over);
        QCOMPARE(m_rec->texts(), QStringList{message});
        QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
        QVERIFY(f->Modifying() && f->Inserting());
        QCOMPARE(get(fd), text(fd));
        // The row count compares as a QVariant, as read before New.
        QCOMPARE(sysRow("SELECT COUNT(*) FROM TBCLIENT").value(0), count);
        set(fd, before);
    }
}

void TstContacts::refusedWritesKeepTheEntries()
{
    // A status removed by another workstation after the screen was opened.
    auto f = form("2");
    // The status exists when g is built and is gone before it saves, so g's list still offers it.
    sys("INSERT INTO TBSTATUT (LIBSTATUT) VALUES ('Provisoire')");
    auto g = form("2");   // sees the new status
    sys("DELETE FROM TBSTATUT WHERE LIBSTATUT = 'Provisoire'");
    g->ButtonNewClick();
    // Index 2 is the third status, the one just added, since the list held two before.
    g->ComboBoxStatut->setCurrentIndex(2);
    fill(*g, "Martin", "Hélices Martin");
    g->ButtonValidClick();
    // Two messages: the confirmation, then the refusal.
    QCOMPARE(m_rec->texts().size(), 2);
    QVERIFY(m_rec->texts().at(1).startsWith("Ce statut n'existe plus"));
    QCOMPARE(m_rec->shown.at(1).kind, Dlg::Kind::Warning);
    QVERIFY(g->Modifying() && g->Inserting());
    // Still creating: the number field keeps its creation text and the typed company name stays.
    QCOMPARE(g->EditId->text(), QString("Création automatique"));
    QCOMPARE(g->EditRaisoc->text(), QString("Hélices Martin"));
    // The user picks another status and saves what was typed.
    m_rec->clear();
    // Saving again from the same creation, with a status that exists.
    g->ComboBoxStatut->setCurrentIndex(0);
    g->ButtonValidClick();
    QCOMPARE(m_rec->last(), QString("Modifications effectuées"));
    QVERIFY(!g->Modifying());

    // A contact deleted meanwhile: nothing to update, the entries stay.
    m_rec->clear();
    f->EditId->setText("9");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    f->EditVille->setText("Chambéry");
    // Deleted after Modif, so the update at Valid finds no row.
    sys("DELETE FROM TBCLIENT WHERE IDCLIENT = 9");
    f->ButtonValidClick();
    QCOMPARE(m_rec->texts().size(), 2);
    QVERIFY2(m_rec->texts().at(1).startsWith("Rien n'a été enregistré : le contact n°9 n'existe plus"), qPrintable(m_rec->last()));
    // Still editing the existing contact, not switched to creation.
    QVERIFY(f->Modifying() && !f->Inserting());
    QCOMPARE(f->EditVille->text(), QString("Chambéry"));

    // A civility removed by another workstation: the database refuses the
    // statement itself (error box) and the entries stay.
    f->ButtonCancelClick();   // the contact is gone: its number is now unknown
    QCOMPARE(m_rec->last(), QString("9 ne correspond pas à un n° de contact connu"));
    m_rec->clear();
    // The civility exists when h is built and is removed before it saves; the database itself
    // rejects the reference.
    sys("INSERT INTO TBCIVILITE (LIBCIV) VALUES ('Dr')");
    auto h = form("2");
    sys("DELETE FROM TBCIVILITE WHERE LIBCIV = 'Dr'");
    h->EditId->setText("8");
    h->ButtonConsultClick();
    h->ButtonModifClick();
    h->ComboBoxCiv->setCurrentIndex(4);
    h->EditVille->setText("Colmar");
    h->ButtonValidClick();
    QCOMPARE(m_rec->texts().size(), 2);
    QVERIFY2(m_rec->texts().at(1).startsWith("Cet enregistrement désigne un enregistrement qui n'existe pas"), qPrintable(m_rec->last()));
    QVERIFY(h->Modifying());
    QCOMPARE(h->EditVille->text(), QString("Colmar"));
    // The refused update left the stored city as it was.
    QCOMPARE(sysRow("SELECT VILLE FROM TBCLIENT WHERE IDCLIENT = 8").value(0).toString(), QString("Entzheim"));
}

void TstContacts::deleteChecks()
{
    // Contact 0 never reaches the database.
    auto own = form("0");
    own->EditId->setText("0");
    own->ButtonConsultClick();
    own->ButtonDeleteClick();
    // The screen refuses contact 0 before any question: the refusal is the only message.
    QCOMPARE(m_rec->texts(), QStringList{"Le contact n°0 correspond à vos coordonnées, vous pouvez le modifier mais pas le supprimer"});

    // An operator flying aircraft stays, with the database's reason.
    m_rec->clear();
    auto f = form("1");
    f->EditId->setText("1");
    f->ButtonConsultClick();
    f->ButtonDeleteClick();
    QCOMPARE(m_rec->texts().size(), 2);
    // The confirmation was answered Yes; the second message carries the database's reason with the
    // aircraft count.
    QVERIFY(m_rec->texts().at(1).startsWith("Suppression refusée : le contact n°1 est l'exploitant de 2 appareils."));
    QCOMPARE(m_rec->shown.at(1).kind, Dlg::Kind::Warning);
    QCOMPARE(f->EditRaisoc->text(), QString("Aéroclub du Lac-Vert"));
    // Contact 1 is still in the database after the refusal.
    QCOMPARE(sysRow("SELECT COUNT(*) FROM TBCLIENT WHERE IDCLIENT = 1").value(0).toInt(), 1);

    // "No" deletes nothing.
    m_rec->clear();
    // One No, used by the deletion question.
    m_rec->answers = {false};
    f->EditId->setText("4");
    f->ButtonConsultClick();
    f->ButtonDeleteClick();
    QCOMPARE(m_rec->texts(), QStringList{"Supprimer le contact n° 4 ?"});
    QCOMPARE(f->EditNom->text(), QString("Lambert"));
}

void TstContacts::cancelAndClose()
{
    auto f = form("1");
    f->EditId->setText("2");
    f->ButtonConsultClick();
    // New after a consult, then Cancel, leaves an empty screen rather than returning to contact 2.
    f->ButtonNewClick();
    f->EditNom->setText("Brouillon");
    f->ButtonCancelClick();
    QVERIFY(f->EditId->text().isEmpty());
    QVERIFY(f->EditNom->text().isEmpty());
    QVERIFY(!f->Modifying() && !f->PanelData->isEnabled() && f->GroupBoxChgtId->isEnabled());

    // Cancelling a change shows the stored contact again.
    f->EditId->setText("2");
    f->ButtonConsultClick();
    f->ButtonModifClick();
    // editing starts in the panel, on its first field
    QVERIFY(f->focusWidget() && f->PanelData->isAncestorOf(f->focusWidget()));
    f->EditNom->setText("Changé");
    f->ButtonCancelClick();
    QCOMPARE(f->EditNom->text(), QString("Dupuis"));

    // Closing with typed changes asks first; untouched editing just closes.
    f->show();
    f->ButtonModifClick();
    QTest::keyClicks(f->EditVille, "x");
    // The No answers the closing question, so the screen stays open.
    m_rec->answers = {false};
    f->reject();
    QVERIFY(f->isVisible());
    QCOMPARE(m_rec->last(), QString("Annuler les modifications en cours et fermer l'écran ?"));
    m_rec->clear();
    f->ButtonCancelClick();
    f->ButtonModifClick();
    // Editing again without typing anything: reject closes with no question.
    f->reject();
    QVERIFY(!f->isVisible());
    QVERIFY(m_rec->shown.isEmpty());
}

void TstContacts::longAddressAndDateShownWhole()
{
    // At the screen's smallest size the longest address the column holds is
    // read whole, and an empty date looks as on the fleet screens.
    auto f = form("1");
    f->show();
    // processEvents applies the resize before widths are measured.
    f->resize(f->minimumSize());
    QCoreApplication::processEvents();
    const QString address = "jean-baptiste.delacroix@aeroclub-du-lac-vert.fr.eu";
    QCOMPARE(address.size(), 50);
    f->EditEmail->setText(address);
    // The field must fit the 50-character address plus 12 pixels of margin.
    QVERIFY2(f->EditEmail->width() >= f->EditEmail->fontMetrics().horizontalAdvance(address) + 12,
             qPrintable(QString::number(f->EditEmail->width())));

    // every typed date of the program alike, empty or not
    QList<QLineEdit *> dates{f->EditDfinact};
    // Registration is needed before Screens::create can build the fleet screens.
    RegisterScreens();
    std::unique_ptr<QDialog> aircraft(Screens::create("appareils", *m_dm, nullptr));
    std::unique_ptr<QDialog> equipment(Screens::create("equipements", *m_dm, nullptr));
    // Date fields are found as line edits with an input mask on the aircraft and equipment
    // screens.
    for (QDialog *d : {aircraft.get(), equipment.get()})
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            if (!e->inputMask().isEmpty())
                dates << e;
    QVERIFY(dates.size() >= 6);
    for (QLineEdit *e : dates) {
        e->clear();
        // An emptied date shows its mask, and every date field has the contact screen's width.
        QCOMPARE(e->displayText(), QString("__/__/____"));
        QCOMPARE(e->width(), f->EditDfinact->width());
        e->setText("28/02/2026");
        QCOMPARE(e->text(), QString("28/02/2026"));
    }
}

void TstContacts::numbering_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("first");
    const QDate d = QDate::currentDate();
    // The expected first numbers are built from today: year digits, month digits when the prefix
    // has MM, then the counter padded with zeros; toLongLong drops leading zeros.
    const QString y4 = QString::number(d.year());
    const QString mm = QString("%1").arg(d.month(), 2, 10, QChar('0'));
    // With no prefix the numbering just follows the demo's last number, 11.
    QTest::newRow("running") << "" << "12";
    // E.g. in 2025 "A" gives "5000001", 5000001; in a year ending in 0 it gives "0000001", 1.
    QTest::newRow("A") << "A" << QString::number((y4.right(1) + "000001").toLongLong());
    QTest::newRow("AMM") << "AMM" << QString::number((y4.right(1) + mm + "0001").toLongLong());
    QTest::newRow("AA") << "AA" << QString::number((y4.right(2) + "000001").toLongLong());
    QTest::newRow("AAMM") << "AAMM" << QString::number((y4.right(2) + mm + "0001").toLongLong());
    QTest::newRow("AAA") << "AAA" << QString::number((y4.right(3) + "000001").toLongLong());
    QTest::newRow("AAAMM") << "AAAMM" << QString::number((y4.right(3) + mm + "0001").toLongLong());
    QTest::newRow("AAAA") << "AAAA" << QString::number((y4 + "000001").toLongLong());
    QTest::newRow("AAAAMM") << "AAAAMM" << QString::number((y4 + mm + "0001").toLongLong());
}

void TstContacts::numbering()
{
    QFETCH(QString, prefix);
    QFETCH(QString, first);
    // The numbering setting is changed in the database before the insert reads it.
    sys("UPDATE TBPARAM SET VPARAM = '" + prefix + "' WHERE CPARAM = 'NCLIENT'");
    Tclient c = InitClient("2");
    c.RAISOC = "Numérotation";
    c.CODESTATUT = "0";
    QVERIFY(UpdateClientById(*m_dm, c, "insert"));
    QCOMPARE(c.CR, QString("0"));
    QCOMPARE(c.IDCLIENT, first);
    // A second insert from a copy of the first contact takes the next number.
    Tclient d = c;
    QVERIFY(UpdateClientById(*m_dm, d, "insert"));
    QCOMPARE(d.IDCLIENT.toLongLong(), first.toLongLong() + 1);
}

// ---------------------------------------------------------------- search list

void TstContacts::searchList()
{
    // Supplier 7 is struck off tomorrow, 9 today; only today's date is shown in red.
    sys("UPDATE TBCLIENT SET DFINACT = DATEADD(1 DAY TO CURRENT_DATE) WHERE IDCLIENT = 7");
    sys("UPDATE TBCLIENT SET DFINACT = CURRENT_DATE WHERE IDCLIENT = 9");
    m_dm->idtypcontactsearch = "2";
    // A value left over from before has to be cleared by the list's constructor.
    m_dm->idclientsearch = "left over";
    TClientSearchNameForm s(*m_dm);
    QVERIFY(m_dm->idclientsearch.isEmpty());
    QCOMPARE(s.windowTitle(), QString("Recherche d'un fournisseur   ---   CTRL+F=Recherche"));
    TAdvStringGrid *g = s.AdvStringGrid1;
    QCOMPARE(g->headers().mid(0, 6), (QStringList{"Civilité", "Nom", "Prénom", "Raison Sociale", "N°", "Radié le"}));
    QVERIFY(!g->isColumnVisible(6));
    // The header row plus the three suppliers.
    QCOMPARE(g->rowCount(), 4);
    QStringList raisoc, ids;
    for (int r = 1; r < g->rowCount(); ++r) {
        raisoc << g->cellText(3, r);
        ids << g->cellText(4, r);
        // The hidden column holds each row's kind, 2 for suppliers.
        QCOMPARE(g->cellText(6, r), QString("2"));
    }
    QCOMPARE(raisoc, (QStringList{"Aéro Pièces Services", "Avionique Savoie", "Hélices et Moteurs de l'Est"}));
    // Rows are sorted by company name, so row 1 is supplier 7 and row 2 is supplier 9.
    QCOMPARE(g->cellForeground(5, 1), QColor(Qt::black));   // tomorrow
    QCOMPARE(g->cellForeground(5, 2), QColor(Qt::red));     // today
    QCOMPARE(g->cellText(5, 2), TDataModule1::FormatDate(QDate::currentDate()));
    // Row 0 is the header, which chooses nothing.
    s.AdvStringGrid1DblClick(0);   // the header picks nothing
    QVERIFY(m_dm->idclientsearch.isEmpty());
    s.AdvStringGrid1DblClick(3);
    QCOMPARE(m_dm->idclientsearch, QString("8"));
    QCOMPARE(s.result(), int(QDialog::Accepted));

    // From the screen: "..." opens it for the screen's kind and shows the choice.
    auto f = form("1");
    QString title;
    // Stands in for the modal search list: double-clicks the row named Lambert and returns the
    // list's own result; any other dialog is rejected.
    m_rec->onExec = [&title](QDialog *d) {
        auto *search = qobject_cast<TClientSearchNameForm *>(d);
        if (!search)
            return int(QDialog::Rejected);
        title = search->windowTitle();
        TAdvStringGrid *grid = search->AdvStringGrid1;
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cellText(1, r) == "Lambert")
                search->AdvStringGrid1DblClick(r);
        return search->result();
    };
    f->ButtonSearchClick();
    QCOMPARE(m_rec->openedScreens, QStringList{"TClientSearchNameForm"});
    QCOMPARE(title, QString("Recherche d'un contact   ---   CTRL+F=Recherche"));
    QCOMPARE(f->EditId->text(), QString("4"));
    QCOMPARE(f->EditNom->text(), QString("Lambert"));
    // The screen clears the chosen number once it has read it.
    QVERIFY(m_dm->idclientsearch.isEmpty());
    // Nothing chosen: the shown contact stays.
    m_rec->onExec = [](QDialog *) { return int(QDialog::Rejected); };
    f->ButtonSearchClick();
    QCOMPARE(f->EditNom->text(), QString("Lambert"));

    // All kinds, and the list read for the technician activity screen.
    bool trtok = false;
    // A blank kind loads every contact, 0 to 11.
    QCOMPARE(ChargeListeContact(*m_dm, " ", g, true, trtok), 12);
    QVERIFY(trtok);
    const TTabClient ops = GetListeClient(*m_dm, "1", true, true, trtok);
    QVERIFY(trtok);
    // Seven entries, with the shop's contact 0 first.
    QCOMPARE(ops.size(), 7);
    QCOMPARE(ops.first().IDCLIENT, QString("0"));
}

// ---------------------------------------------------------------- shop, balance, mail

void TstContacts::organisation()
{
    TOrganisme o = GetOrganisme(*m_dm, true);
    QCOMPARE(o.NomOrganisme, QString("Atelier Aéro du Lac"));
    QCOMPARE(o.NAgrement, QString("FR.CAMO.0421"));

    // "Vos coordonnées" from the main window: contact 0 shown, modifiable.
    m_dm->idtypcontactsearch = "0";
    RegisterScreens();
    std::unique_ptr<QDialog> d(Screens::create("contacts", *m_dm, nullptr));
    QVERIFY(Screens::available("contacts"));
    auto *f = qobject_cast<TClientForm *>(d.get());
    QVERIFY(f);
    QCOMPARE(f->EditId->text(), QString("0"));
    QCOMPARE(f->EditRaisoc->text(), QString("Atelier Aéro du Lac"));
    // First stays on 0, the only contact of that kind.
    f->ButtonFirstClick();
    QCOMPARE(f->EditId->text(), QString("0"));
    f->ButtonModifClick();
    f->EditNom->setText("Garage du Ciel");
    f->ButtonValidClick();
    QCOMPARE(m_rec->last(), QString("Modifications effectuées"));
    o = GetOrganisme(*m_dm, true);
    QCOMPARE(o.NomOrganisme, QString("Garage du Ciel"));   // the name wins over the company name
    // Exactly the confirmation and the success message, nothing else.
    QVERIFY(m_rec->texts().size() == 2);
}

void TstContacts::balanceForManagerOnly()
{
    // Replaces the balance function: -12.5 for contact 1, 40 for 2, and NULL for any other, since
    // the CASE has no ELSE.
    sys("ALTER FUNCTION SOLDE_CLIENT (IDCLIENT INTEGER) RETURNS NUMERIC(15, 2) AS BEGIN "
        "RETURN CASE IDCLIENT WHEN 1 THEN -12.5 WHEN 2 THEN 40 END; END");
    auto f = form("1");
    f->EditId->setText("1");
    f->ButtonConsultClick();
    QCOMPARE(f->client().SOLDE, QString("-12.50"));
    QCOMPARE(f->LabelSolde->text(), QString("-12.50 €"));
    // A negative balance is coloured #c00000, a positive one is not.
    QVERIFY(f->LabelSolde->styleSheet().contains("#c00000"));
    f->ButtonNextClick();
    QCOMPARE(f->LabelSolde->text(), QString("40.00 €"));
    QVERIFY(!f->LabelSolde->styleSheet().contains("#c00000"));
    // Contact 3's balance is NULL, so the label is empty.
    f->ButtonNextClick();
    QVERIFY(f->LabelSolde->text().isEmpty());

    // The plain user sees no balance, not even through the view.
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_ws->path, "MECANO", "USERTAVMR"));
    bool trtok = false;
    // Even the view returns no balance to the plain user.
    QVERIFY(GetClientById(user, "1", "1", 0, true, trtok).SOLDE.isEmpty());
    QVERIFY(trtok);
}

void TstContacts::mailAddressIsEncoded()
{
    auto f = form("1");
    f->EditId->setText("3");
    f->ButtonConsultClick();
    QVERIFY(f->ButtonMail->isEnabled());
    f->ButtonMailClick();
    QCOMPARE(m_ws->opened, QStringList{"mailto:contact@alpes-vol.fr"});

    // Whatever the address holds, it stays one address: no subject, copy or attachment.
    sys("UPDATE TBCLIENT SET EMAIL = 'a b@x.fr?attach=/etc/passwd&cc=c@y.fr#z%41' WHERE IDCLIENT = 3");
    f->ButtonConsultClick();
    m_ws->opened.clear();
    f->ButtonMailClick();
    QCOMPARE(m_ws->opened.size(), 1);
    const QString url = m_ws->opened.first();
    // Blank, ?, # and % are percent-encoded while &, =, / and @ are kept, so the URL has no query
    // and no fragment.
    QCOMPARE(url, QString("mailto:a%20b@x.fr%3Fattach=/etc/passwd&cc=c@y.fr%23z%2541"));
    const QUrl parsed(url);
    QVERIFY(!parsed.hasQuery() && !parsed.hasFragment());
    QCOMPARE(parsed.path(QUrl::FullyDecoded), QString("a b@x.fr?attach=/etc/passwd&cc=c@y.fr#z%41"));

    // No mail program: the shell's reason as a warning.
    Platform::hooks().openWithAssociatedProgram = [](const QString &) { return false; };
    f->ButtonMailClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
    QVERIFY(m_rec->last().startsWith("Impossible de lancer mailto:"));

    // No address: the button is off.
    f->EditId->setText("5");
    // Contact 5's address is cleared before it is consulted.
    sys("UPDATE TBCLIENT SET EMAIL = NULL WHERE IDCLIENT = 5");
    f->ButtonConsultClick();
    QVERIFY(!f->ButtonMail->isEnabled());
}

void TstContacts::aircraftButton()
{
    auto f = form("1");
    f->EditId->setText("2");
    f->ButtonConsultClick();
    // With no aircraft screen registered, the button is off; consulting again after the two
    // screens are added turns it on.
    QVERIFY(!f->ButtonAppareils->isEnabled());   // no aircraft screen supplied

    QStringList calls;
    Screens::add("appareils", [&](TDataModule1 &, QWidget *, const ScreenArgs &a) -> QDialog * {
        calls << "aircraft " + a.contactId + "/" + a.aircraftId;
        auto *d = new QDialog;
        d->setObjectName("aircraft");
        return d;
    });
    Screens::add("recherche_appareils", [&](TDataModule1 &, QWidget *, const ScreenArgs &) -> QDialog * {
        calls << "search " + m_dm->idclientsearch;
        return new QDialog;
    });
    f->ButtonConsultClick();
    QVERIFY(f->ButtonAppareils->isEnabled());

    // With aircraft: the search list for the contact, then the aircraft chosen.
    m_rec->onExec = [&](QDialog *d) {
        if (d->objectName().isEmpty())
            m_dm->idsearch = "2";
        return int(QDialog::Accepted);
    };
    f->show();
    f->ButtonAppareilsClick();
    // The search list is opened for contact 2, then the aircraft screen for contact 2 and aircraft
    // 2.
    QCOMPARE(calls, (QStringList{"search 2", "aircraft 2/2"}));
    // Both search values are cleared once used.
    QVERIFY(m_dm->idsearch.isEmpty() && m_dm->idclientsearch.isEmpty());
    QVERIFY(!f->isVisible());   // the contact screen ends with the aircraft screen

    // Without aircraft: asked; No stays on the contact screen.
    calls.clear();
    auto g = form("1");
    g->EditId->setText("4");
    // Contact 4's aircraft are moved to contact 2, so 4 has none.
    sys("UPDATE TBAVION SET IDCLIENT = 2 WHERE IDCLIENT = 4");
    g->ButtonConsultClick();
    g->show();
    m_rec->clear();
    m_rec->answers = {false};
    g->ButtonAppareilsClick();
    QCOMPARE(m_rec->texts(), QStringList{"Le contact n°4 n'a pas encore d'appareil\rvoulez-vous en créer un ?"});
    QVERIFY(calls.isEmpty());
    QVERIFY(g->isVisible());
    m_rec->answers = {true};
    g->ButtonAppareilsClick();
    // Yes opens the aircraft screen for contact 4 with no aircraft number.
    QCOMPARE(calls, QStringList{"aircraft 4/"});
}

// ---------------------------------------------------------------- contact sheet

void TstContacts::contactSheetPdf_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("solde");
    // Fields expected in the PDF; the balance only for operators seen by the manager.
    QTest::newRow("operator, manager") << "1" << "3" << true << "Contact n°3"
        << QStringList{"Alpes Vol Loisirs SARL", "Mme Claire Bonnet", "5 avenue de Genève", "Bâtiment B",
                       "74000", "Annecy", "France", "04 50 45 67 89", "contact@alpes-vol.fr", "04 50 45 67 90",
                       "Location d'avions."}
        << true;
    QTest::newRow("operator, user") << "1" << "3" << false << "Contact n°3" << QStringList{"Alpes Vol Loisirs SARL"} << false;
    QTest::newRow("supplier") << "2" << "7" << true << "Fournisseur n°7"
        << QStringList{"Aéro Pièces Services", "M. Luc Perrin", "05 61 00 11 22"} << false;
    QTest::newRow("technician") << "3" << "11" << true << "Technicien n°11" << QStringList{"Mme Julie Morel"} << false;
    QTest::newRow("struck off") << "1" << "6" << true << "Contact n°6"
        << QStringList{"M. Henri Rochat", "30/06/2024", "Avion vendu en 2024."} << true;
    QTest::newRow("own") << "0" << "0" << true << "Vos coordonnées" << QStringList{"74210", "Lac-Vert", "atelier@aero-du-lac.fr"} << false;
}

void TstContacts::contactSheetPdf()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(bool, manager);
    // A constant balance, so its presence in the sheet depends only on kind and role.
    sys("ALTER FUNCTION SOLDE_CLIENT (IDCLIENT INTEGER) RETURNS NUMERIC(15, 2) AS BEGIN RETURN -7.25; END");
    TDataModule1 user;
    if (!manager)
        QVERIFY(TestSupport::connectEmbedded(user, m_ws->path, "MECANO", "USERTAVMR"));
    TDataModule1 &dm = manager ? *m_dm : user;
    // The shop's logo heads the sheet.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    dm.LogoFilename = QDir(dm.ApplicationDataDir).filePath("logo.jpg");
    QVERIFY(logo.save(dm.LogoFilename, "JPG"));
    auto f = form(kind, &dm);
    f->EditId->setText(id);
    f->ButtonConsultClick();
    const QString path = dm.MesDocDir + "contact_" + id + ".pdf";
    // No sheet exists before printing, so the file checked below is this print's.
    QVERIFY(!QFileInfo::exists(path));
    f->ButtonPrintClick();
    QVERIFY(QFileInfo::exists(path));
    // The sheet is opened through the workstation's hook once written.
    QCOMPARE(m_ws->opened, QStringList{path});
    QVERIFY2(m_rec->shown.isEmpty(), qPrintable(m_rec->texts().join("|")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains("Atelier Aéro du Lac"), qPrintable(text));
    QVERIFY(text.contains("N° d'agrément : FR.CAMO.0421"));
    QFETCH(QString, title);
    QVERIFY(text.contains(title));
    QFETCH(QStringList, fields);
    for (const QString &field : fields)
        QVERIFY2(text.contains(field), qPrintable(field + " missing in:\n" + text));
    for (const QString &caption : {"Etat Civil", "Statut", "Adresse", "Dates", "Radié le", "Informations de contact",
                                   "Tel domicile", "Tel bureau", "Tel portable", "Email", "Fax"})
        QVERIFY2(text.contains(caption), qPrintable(caption));
    QFETCH(bool, solde);
    QCOMPARE(text.contains("-7.25 €"), solde);
    QVERIFY(QRegularExpression("Imprimé le \\d\\d/\\d\\d/\\d{4}").match(text).hasMatch());
    QProcess images;
    images.start("pdfimages", {"-list", path});
    images.waitForFinished(60000);
    // pdfimages -list prints two header lines and one line per image: exactly one image, the logo.
    QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2, 1);

    // Printed again after a change: the file is replaced.
    sys("UPDATE TBCLIENT SET VILLE = 'Nouvelleville' WHERE IDCLIENT = " + id);
    f->ButtonPrintClick();
    QVERIFY(pdfText(path).contains("Nouvelleville"));
    // Printing again replaces the same file; no second contact_* file appears.
    QCOMPARE(QDir(dm.MesDocDir).entryList({"contact_*"}, QDir::Files), QStringList{"contact_" + id + ".pdf"});
}

void TstContacts::contactSheetLongText()
{
    // A free text of a few pages: lines of at most 80 characters, every one printed.
    QStringList para;
    // 60 lines each longer than 80 characters, so each is wrapped and the sheet runs over pages;
    // the whole stays within the 8190 limit.
    for (int i = 1; i <= 60; ++i)
        para << QString("Ligne %1 : remarque détaillée sur le suivi du contact, assez longue pour être coupée en deux à l'impression.").arg(i);
    const QString texte = para.join('\n');
    QVERIFY(texte.size() <= 8190);
    // Apostrophes are doubled for the SQL literal.
    sys("UPDATE TBCLIENT SET TEXTELIBRE = '" + QString(texte).replace("'", "''") + "' WHERE IDCLIENT = 2");
    QVERIFY(PrintContactSheet(*m_dm, "2", "1"));
    const QString path = docPath("contact_2.pdf");
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(60000);
    // pdfinfo must report between 2 and 9 pages.
    QVERIFY(QRegularExpression("Pages:\\s+[2-9]").match(QString::fromUtf8(info.readAllStandardOutput())).hasMatch());
    const QString text = pdfText(path);
    QVERIFY(text.contains("Ligne 1 : remarque"));
    QVERIFY(text.contains("Ligne 60 : remarque"));
    QVERIFY(text.contains("Page 2 /"));
}

void TstContacts::contactSheetWithoutRow()
{
    // The contact disappears between the check and the query (another workstation).
    Rpt::Document doc;
    ContactSheetDocument(*m_dm, "5", "1", doc);
    // The original reread is wrapped: it runs first, then the contact is deleted, as if by another
    // workstation between the check and the query.
    const auto reread = doc.reread;
    doc.reread = [&] {
        const bool ok = reread();
        // Its aircraft go to contact 1 first, since an operator with aircraft cannot be deleted.
        sys("UPDATE TBAVION SET IDCLIENT = 1 WHERE IDCLIENT = 5");
        sys("DELETE FROM TBCLIENT WHERE IDCLIENT = 5");
        return ok;
    };
    {
        // An older sheet is written so the test shows it is removed when there is no data.
        QFile old(docPath("contact_5.pdf"));   // an older sheet
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 old");
    }
    QCOMPARE(Rpt::PrintPdf(*m_dm, doc), Rpt::Outcome::NoData);
    QCOMPARE(m_rec->texts(), QStringList{"Aucune donnée à imprimer"});
    QVERIFY(!QFileInfo::exists(docPath("contact_5.pdf")));
    QVERIFY(m_ws->opened.isEmpty());

    // A number of no contact of the kind: nothing printed, nothing said.
    m_rec->clear();
    // Contact 7 is a supplier, not of kind 1.
    QVERIFY(!PrintContactSheet(*m_dm, "7", "1"));
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(!QFileInfo::exists(docPath("contact_7.pdf")));
}

void TstContacts::wrapLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Width 10: "\r\n" counts as one break, a blank or a hyphen is a break point, a word without
    // one is cut at 10, and trailing empty lines are dropped.
    QTest::newRow("short") << "abc\r\ndef" << QStringList{"abc", "def"};
    QTest::newRow("at a blank") << "aaaa bbbb cccc dd" << QStringList{"aaaa bbbb", "cccc dd"};
    QTest::newRow("after a hyphen") << "abc-defghijk" << QStringList{"abc-", "defghijk"};
    QTest::newRow("no break") << "abcdefghijkl" << QStringList{"abcdefghij", "kl"};
    QTest::newRow("trailing breaks") << "abc\n\n" << QStringList{"abc"};
}

void TstContacts::wrapLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(WrapLines(text, 10), lines);
}

// Pictures of the screen and the sheet, when TAV_SHOTS names a folder.
void TstContacts::screenshots()
{
    const QString dir = qEnvironmentVariable("TAV_SHOTS");
    // Skipped unless TAV_SHOTS names a folder.
    if (dir.isEmpty())
        QSKIP("TAV_SHOTS not set");
    sys("ALTER FUNCTION SOLDE_CLIENT (IDCLIENT INTEGER) RETURNS NUMERIC(15, 2) AS BEGIN RETURN -12.5; END");
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    m_dm->LogoFilename = QDir(m_dm->ApplicationDataDir).filePath("logo.jpg");
    logo.save(m_dm->LogoFilename, "JPG");
    auto f = form("1");
    f->resize(1100, 700);
    f->EditId->setText("3");
    f->ButtonConsultClick();
    f->show();
    // The waits let the shown window paint before it is grabbed.
    QTest::qWait(200);
    f->grab().save(dir + "/contact_consult.png");
    f->ButtonModifClick();
    QTest::qWait(100);
    f->grab().save(dir + "/contact_edit.png");
    f->ButtonCancelClick();
    auto t = form("3");
    t->resize(1100, 700);
    t->ButtonNewClick();
    t->show();
    QTest::qWait(100);
    t->grab().save(dir + "/technician_new.png");
    f->ButtonPrintClick();
    // Removed first since QFile::copy does not overwrite an existing file.
    QFile::remove(dir + "/contact_3.pdf");
    QFile::copy(docPath("contact_3.pdf"), dir + "/contact_3.pdf");
    m_dm->idtypcontactsearch = "1";
    // The search list opens for the operators' kind set just before.
    TClientSearchNameForm s(*m_dm);
    s.show();
    QTest::qWait(100);
    s.grab().save(dir + "/search.png");
}

QTEST_MAIN(TstContacts)
#include "tst_contacts.moc"
