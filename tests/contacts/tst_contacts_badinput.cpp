// Bad input typed on the reference lists, the headings, the settings and the
// users screens of a demo shop: each refused value says why in French, writes
// nothing and stays on screen; each good one (accents, apostrophes, quotes)
// comes back exactly as typed.
#include "clientform.h"
#include "contacts_screens.h"
#include "datamodule.h"
#include "paramimpform.h"
#include "paramtvadefform.h"
#include "rubriqueform.h"
#include "screenregistry.h"
#include "simplelistform.h"
#include "typedentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TestSupport;

// Each data row opens a fresh screen on the one shared workstation, snapshots the tables it could
// write, types a single value, validates, and then checks one of two outcomes: the value was saved
// and reads back as expected, or a French warning was shown, nothing changed, and the screen
// stayed open with the value still typed.
class TstContactsBadInput : public QObject {
    Q_OBJECT
private slots:
    // Screens are registered before the workstation opens so that openScreen can find them by
    // name; a failed open in initTestCase stops the whole run rather than failing row by row.
    void initTestCase()
    {
        RegisterContactsScreens();
        m_ws = std::make_unique<Workstation>();
        QVERIFY(m_ws->open());
    }
    void cleanupTestCase() { m_ws.reset(); }
    // The dialog recorder is emptied before every row, so last() and shown only ever hold what the
    // current row produced.
    void init() { m_ws->rec->clear(); }

    void simpleListLabels_data();
    void simpleListLabels();
    void headings_data();
    void headings();
    void contactFields_data();
    void contactFields();
    void settingsNumbers_data();
    void settingsNumbers();

private:
    // Returning a unique_ptr means each row's dialog is destroyed when the test function returns,
    // and the next row starts on a new screen.
    std::unique_ptr<QDialog> screen(const QString &name) { return openScreen(*m_ws->dm, name); }
    void verifyRefused(const QString &phrase) { verifyWarned(*m_ws->rec, phrase); }

    std::unique_ptr<Workstation> m_ws;
};

// ---- civilities, manufacturers, statuses, activity posts: one label each

void TstContactsBadInput::simpleListLabels_data()
{
    QTest::addColumn<QString>("screen");
    // This column names the table to snapshot, while the next one holds a query tail rather than a
    // bare column name.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("labelColumn");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    // Each list gives its screen name, its table, the key used to find the newest row, and the
    // label column that is typed into.
    struct List { const char *screen, *table, *key, *label; };
    const List lists[] = {{"civilites", "TBCIVILITE", "CODECIV", "LIBCIV"},
                          {"constructeurs", "TBCONSTRUCTEUR", "CODECONSTRUCTEUR", "LIBCONSTRUCTEUR"},
                          {"statuts", "TBSTATUT", "CODESTATUT", "LIBSTATUT"},
                          {"postes", "TBCRAPOSTE", "IDPOSTE", "LIBPOSTE"}};
    // Only the label is typed on these screens, so one required text field supplies the cases for
    // all four lists.
    TextField label;
    label.required = true;
    for (const List &l : lists)
        for (const BadCase &c : textCases(label))
            QTest::addRow("%s: %s", l.screen, qPrintable(c.name))
                << l.screen << l.table << QStringLiteral("%1 FROM %2 ORDER BY %3 DESC").arg(l.label, l.table, l.key)
                << c.value << c.expect;
}

void TstContactsBadInput::simpleListLabels()
{
    QFETCH(QString, screen);
    QFETCH(QString, table);
    QFETCH(QString, labelColumn);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    auto d = this->screen(screen);
    auto *f = qobject_cast<TSimpleListForm *>(d.get());
    QVERIFY(f);
    // The snapshot is taken before New is clicked, so any write made during the row, even a
    // partial one, shows up as a change.
    const TableSnapshot before(m_ws->path, {table});
    f->ButtonNewClick();
    f->EditLib->setText(value);
    f->ButtonValidClick();
    if (expect == QLatin1String("stored")) {
        QCOMPARE(m_ws->rec->last(), QStringLiteral("Insertion effectuée"));
        // This reads the label of the row with the highest key, which the test treats as the row
        // just inserted.
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT FIRST 1 ") + labelColumn), value);
        return;
    }
    // The phrase depends on the kind of refusal: the required message is passed for empty input
    // and 32 as the length limit.
    verifyRefused(textRefusalPhrase(expect, QStringLiteral("Libellé obligatoire"), 32));
    TAV_VERIFY_UNCHANGED(before);
    // A refused value must stay in the field, and the valid button and dialog must stay usable so
    // the user can correct it.
    QCOMPARE(f->EditLib->text(), value);
    QVERIFY(f->ButtonValid->isEnabled() && f->isVisible());
}

// ---- accounting headings: a code of 4 characters and a label

void TstContactsBadInput::headings_data()
{
    QTest::addColumn<bool>("code");   // the code typed (else the label)
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    TextField code;
    code.length = 4;
    code.required = true;
    for (const BadCase &c : textCases(code))
        QTest::addRow("code: %s", qPrintable(c.name)) << true << c.value << c.expect;
    // This row expects ENTR to be a code already present in TBRUBRIQUE, so saving it must be
    // refused as a duplicate.
    QTest::newRow("code: taken") << true << QStringLiteral("ENTR") << QStringLiteral("taken");
    TextField label;
    label.required = true;
    for (const BadCase &c : textCases(label))
        QTest::addRow("label: %s", qPrintable(c.name)) << false << c.value << c.expect;
}

void TstContactsBadInput::headings()
{
    QFETCH(bool, code);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    auto d = screen(QStringLiteral("rubriques"));
    auto *f = qobject_cast<TRubriqueForm *>(d.get());
    QVERIFY(f);
    const TableSnapshot before(m_ws->path, {QStringLiteral("TBRUBRIQUE")});
    f->ButtonNewClick();
    // The counter lives across rows, so label rows get distinct codes Z1, Z2 and so on and never
    // collide with one another or with earlier saves.
    static int serial = 0;
    const QString otherCode = QStringLiteral("Z%1").arg(++serial);
    f->EditCode->setText(code ? value : otherCode);
    // When the code is under test, the label is a plain valid word, so only the code can cause a
    // refusal.
    f->EditLib->setText(code ? QStringLiteral("Essai") : value);
    // A type is chosen so that the value under test is the only one that can be judged wrong.
    f->ComboBoxType->setCurrentIndex(1);
    f->ButtonValidClick();
    // Refusal checks look at whichever edit received the value under test.
    QLineEdit *edit = code ? f->EditCode : f->EditLib;
    if (expect == QLatin1String("stored")) {
        QCOMPARE(m_ws->rec->shown.last().kind, Dlg::Kind::Information);
        // codes are kept in upper case
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT %1 FROM TBRUBRIQUE WHERE IDRUB = ?").arg(code ? "IDRUB" : "LIBRUB"),
                          {code ? value.toUpper() : otherCode}),
                 code ? value.toUpper() : value);
        return;
    }
    // A duplicate code is matched only on the words existe déjà; the other refusals use the
    // missing-field phrase and a limit of 4 for the code or 32 for the label.
    const QString phrase = expect == QLatin1String("taken")
        ? QStringLiteral("existe déjà")
        : textRefusalPhrase(expect, code ? QStringLiteral("Code manquant") : QStringLiteral("Libellé manquant"), code ? 4 : 32);
    verifyRefused(phrase);
    TAV_VERIFY_UNCHANGED(before);
    QCOMPARE(edit->text(), value);
    QVERIFY(f->ButtonValid->isEnabled() && f->isVisible());
}

// ---- the contact screen: texts of every kind and the struck-off date (the
// lengths have their own table in tst_contacts)

void TstContactsBadInput::contactFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    struct Field { const char *column; int length; bool lines; };
    // A column name serves both as the key into the widget table and as the column read back by
    // the SELECT; only TEXTELIBRE is multi-line.
    const Field fields[] = {{"NOM", 32, false}, {"EMAIL", 50, false}, {"CODEPOSTAL", 10, false},
                            {"TELPORT", 32, false}, {"TEXTELIBRE", 8190, true}};
    for (const Field &fd : fields) {
        TextField t;
        t.length = fd.length;
        t.singleLine = !fd.lines;
        t.required = QLatin1String(fd.column) == QLatin1String("NOM");   // no company name typed either
        // Length cases are left out because tst_contacts covers them, and cases named wide are
        // left out as well.
        for (const BadCase &c : textCases(t))
            if (c.expect != QLatin1String("length") && !c.name.startsWith(QLatin1String("wide")))
                QTest::addRow("%s: %s", fd.column, qPrintable(c.name)) << fd.column << c.value << c.expect;
    }
    // the date's mask takes nothing past the year: what is left is the date
    for (const BadCase &c : dateCases(false))
        QTest::addRow("DFINACT: %s", qPrintable(c.name))
            << "DFINACT" << c.value << (c.value.size() > 10 ? QStringLiteral("masked") : c.expect);
}

void TstContactsBadInput::contactFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    // This search setting is set before the contacts screen is opened.
    m_ws->dm->idtypcontactsearch = QStringLiteral("1");
    auto d = screen(QStringLiteral("contacts"));
    auto *f = qobject_cast<TClientForm *>(d.get());
    QVERIFY(f);
    const TableSnapshot before(m_ws->path, {QStringLiteral("TBCLIENT")});
    f->ButtonNewClick();
    // A status and the name Durand make the contact valid apart from the field under test; NOM
    // rows overwrite the name.
    f->ComboBoxStatut->setCurrentIndex(0);
    f->EditNom->setText(QStringLiteral("Durand"));
    const QHash<QString, QLineEdit *> edits = {{QStringLiteral("NOM"), f->EditNom},
                                               {QStringLiteral("EMAIL"), f->EditEmail},
                                               {QStringLiteral("CODEPOSTAL"), f->EditCodePostal},
                                               {QStringLiteral("TELPORT"), f->EditTelPort},
                                               {QStringLiteral("DFINACT"), f->EditDfinact}};
    // value() gives nullptr for TEXTELIBRE, so a null edit means the memo is used.
    QLineEdit *edit = edits.value(field);
    auto typed = [&] { return edit ? edit->text() : f->MemoTexteLibre->toPlainText(); };
    if (edit)
        edit->setText(value);
    else
        f->MemoTexteLibre->setPlainText(value);
    // what the field holds: a date's mask keeps its own form
    const QString shown = typed();
    f->ButtonValidClick();
    if (expect == QLatin1String("masked")) {
        QCOMPARE(shown, value.left(10));
        QCOMPARE(m_ws->rec->last(), QStringLiteral("Modifications effectuées"));
        // The date is read back by the id of the row just saved and compared in ISO form, so
        // 01/02/2024 must be stored as 2024-02-01.
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT DFINACT FROM TBCLIENT WHERE IDCLIENT = ?"),
                          {f->EditId->text().toInt()}),
                 QDate::fromString(value.left(10), QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate));
        return;
    }
    if (expect == QLatin1String("stored")) {
        QCOMPARE(m_ws->rec->last(), QStringLiteral("Modifications effectuées"));
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT %1 FROM TBCLIENT WHERE IDCLIENT = ?").arg(field),
                          {f->EditId->text().toInt()}),
                 edit ? value.trimmed() : shown);
        return;
    }
    const QString phrase = expect == QLatin1String("date")       ? QStringLiteral("Date de radiation incorrecte")
        : expect == QLatin1String("required")                    ? QStringLiteral("Nom ou raison sociale obligatoire.")
                                                                 : textRefusalPhrase(expect, QString(), 0);
    verifyRefused(phrase);
    TAV_VERIFY_UNCHANGED(before);
    QCOMPARE(typed(), shown);
    // After a refusal the screen must still be inserting, so the new contact has not been dropped.
    QVERIFY(f->Inserting() && f->isVisible());
}

// ---- settings typed as numbers: the VAT rate, the copies printed

void TstContactsBadInput::settingsNumbers_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("key");   // the setting behind the field
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    NumberField rate;
    for (const BadCase &c : numberCases(rate))
        QTest::addRow("tva: %s", qPrintable(c.name)) << "tva" << "TTVA" << c.value << c.expect;
    NumberField copies;
    // Copy counts refuse decimals; both copy settings share the same cases on the impressions
    // screen.
    copies.decimals = false;
    for (const char *key : {"IMPEXPENT", "IMPEXPREL"})
        for (const BadCase &c : numberCases(copies))
            QTest::addRow("%s: %s", key, qPrintable(c.name)) << "impressions" << key << c.value << c.expect;
}

void TstContactsBadInput::settingsNumbers()
{
    QFETCH(QString, screen);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    auto d = this->screen(screen);
    QLineEdit *edit = nullptr;
    std::function<void()> valid;
    QString phrase;
    // The screen's type decides which edit is typed, how validation is triggered and which warning
    // is expected.
    if (auto *t = qobject_cast<TParamTvaDefForm *>(d.get())) {
        edit = t->EditTaux;
        valid = [t] { t->ButtonValidClick(); };
        phrase = QStringLiteral("Taux de tva incorrect");
    } else if (auto *i = qobject_cast<TParamImpForm *>(d.get())) {
        edit = key == QLatin1String("IMPEXPENT") ? i->EditImpEnt : i->EditImpRel;
        valid = [i] { i->ButtonValidClick(); };
        phrase = QStringLiteral("incorrect : un nombre entier de 0 à 99.");
    }
    // This fails when the opened screen is neither settings form.
    QVERIFY(edit);
    const TableSnapshot before(m_ws->path, {QStringLiteral("TBPARAM")});
    edit->setText(value);
    // a field as short as its numbers cuts what is pasted: what is left is judged
    const QString shown = edit->text();
    // If the edit's maxLength is 2, typing 123 leaves 12; with the default limit the whole value
    // stays.
    QCOMPARE(shown, value.left(edit->maxLength()));
    valid();
    // Validation must always show some dialog, either information or a warning.
    QVERIFY(!m_ws->rec->shown.isEmpty());
    if (m_ws->rec->shown.last().kind == Dlg::Kind::Information) {
        // A save is accepted only when the edit had cut the value, or for the zero case.
        QVERIFY2(shown != value || expect == QLatin1String("zero"), "a bad number was stored");
        // stored as shown, "-0" as nought: never a negative
        const QString stored = readText(m_ws->path, QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = ?"), {key});
        // Values are compared as numbers, so a stored 5 matches a shown 5.0 and -0 matches 0.
        QCOMPARE(stored.toDouble(), shown.trimmed().toDouble());
        QVERIFY(!stored.contains(QLatin1Char('-')));
        return;
    }
    verifyRefused(phrase);
    TAV_VERIFY_UNCHANGED(before);
    // A refusal must leave the edit holding the text exactly as it was before validation.
    QCOMPARE(edit->text(), shown);
    QVERIFY(d->isVisible());
}

QTEST_MAIN(TstContactsBadInput)
#include "tst_contacts_badinput.moc"
