// Bad input typed on the aircraft and ATA screens of a demo shop (the
// lengths and the checks in order have their tables in tst_aircraftform):
// each refused value says why, writes nothing and stays on screen; the
// good ones (accents, quotes, apostrophes) come back as typed.
#include "aircraftform.h"
#include "ataform.h"
#include "datamodule.h"
#include "fleet_screens.h"
#include "screenregistry.h"
#include "typedentry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace TestSupport;

// The workstation is opened once for every test and row, so the database is shared; only the
// recorder is cleared before each row.
class TstFleetBadInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegisterFleetScreens();
        m_ws = std::make_unique<Workstation>();
        QVERIFY(m_ws->open());
    }
    void cleanupTestCase() { m_ws.reset(); }
    void init() { m_ws->rec->clear(); }

    void aircraftFields_data();
    void aircraftFields();
    void ataEntries_data();
    void ataEntries();

private:
    // The returned pointer owns the dialog, which is destroyed when the test function returns.
    std::unique_ptr<QDialog> screen(const QString &name) { return openScreen(*m_ws->dm, name); }
    void verifyRefused(const QString &phrase) { verifyWarned(*m_ws->rec, phrase); }

    std::unique_ptr<Workstation> m_ws;
};

void TstFleetBadInput::aircraftFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    TextField immat;
    immat.length = 15;
    immat.required = true;
    for (const BadCase &c : textCases(immat))
        if (c.expect != QLatin1String("length") && !c.name.startsWith(QLatin1String("wide")))
            QTest::addRow("IMMAT: %s", qPrintable(c.name)) << "IMMAT" << c.value << c.expect;
    NumberField mtow;
    mtow.decimals = false;
    for (const BadCase &c : numberCases(mtow))   // a mass above nought: "-0" too is refused
        QTest::addRow("MTOW: %s", qPrintable(c.name)) << "MTOW" << c.value << QStringLiteral("number");
}

void TstFleetBadInput::aircraftFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    auto d = screen(QStringLiteral("appareils"));
    auto *f = qobject_cast<TAircraftForm *>(d.get());
    QVERIFY(f);
    const TableSnapshot before(m_ws->path, {QStringLiteral("TBAVION"), QStringLiteral("TBEQUIPEMENT")});
    // Every other field gets a valid value so that only the field under test can be refused;
    // EditIdClientExit runs what leaving the client field would run.
    f->ButtonNewClick();
    f->ComboBoxConstructeur->setEditText(QStringLiteral("Robin"));
    f->ComboBoxModele->setEditText(QStringLiteral("DR400-180"));
    f->EditImmat->setText(QStringLiteral("F-GBAD"));
    f->EditDatePrmCdn->setText(QStringLiteral("01/03/2020"));
    f->EditMtow->setText(QStringLiteral("1100"));
    f->EditIdClient->setText(QStringLiteral("2"));
    f->EditIdClientExit();
    f->EditRgPerHdv->setText(QStringLiteral("2000"));
    QLineEdit *edit = field == QLatin1String("IMMAT") ? f->EditImmat : f->EditMtow;
    edit->setText(value);
    const QString shown = edit->text();
    // maxLength cuts a longer paste, so what the edit shows is at most maxLength characters of the
    // value.
    QCOMPARE(shown, value.left(edit->maxLength()));
    f->ButtonValidClick();
    if (expect == QLatin1String("stored")) {
        // When accepted, the only dialog is the confirmation question, and the stored registration
        // is the value with its outer spaces trimmed.
        QCOMPARE(m_ws->rec->texts(), QStringList{QStringLiteral("Créér ce nouvel appareil ?")});
        QVERIFY(!f->Modifying());
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT IMMAT FROM TBAVION WHERE ID = ?"),
                          {f->EditIdAirCraft->text().toInt()}),
                 value.trimmed());
        return;
    }
    // The message is picked from expect: the "required" text, the length limit of 15, or the
    // number text.
    verifyRefused(textRefusalPhrase(expect, QStringLiteral("Immatriculation obligatoire."), 15,
                                    QStringLiteral("Masse maximale au déccollage incorrecte.")));
    // Nothing written, the typed text left in place, and the form still modifying and on screen.
    TAV_VERIFY_UNCHANGED(before);
    QCOMPARE(edit->text(), shown);
    QVERIFY(f->Modifying() && f->isVisible());
}

void TstFleetBadInput::ataEntries_data()
{
    QTest::addColumn<bool>("code");   // the code typed (else the label)
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expect");
    NumberField code;
    code.decimals = false;
    for (const BadCase &c : numberCases(code))
        QTest::addRow("code: %s", qPrintable(c.name)) << true << c.value << c.expect;
    TextField label;
    label.length = 63;
    label.required = true;
    for (const BadCase &c : textCases(label))
        QTest::addRow("label: %s", qPrintable(c.name)) << false << c.value << c.expect;
}

void TstFleetBadInput::ataEntries()
{
    QFETCH(bool, code);
    QFETCH(QString, value);
    QFETCH(QString, expect);
    auto d = screen(QStringLiteral("ata"));
    auto *f = qobject_cast<TAtaForm *>(d.get());
    QVERIFY(f);
    const TableSnapshot before(m_ws->path, {QStringLiteral("TBTYPEEQUIP")});
    // Static, so each row gets a new code (901, 902, ...) and label rows never collide with
    // earlier rows in the shared table.
    static int serial = 900;
    const QString freeCode = QString::number(++serial);
    f->ButtonNewClick();
    f->EditCode->setText(code ? value : freeCode);
    f->EditLib->setText(code ? QStringLiteral("Essai") : value);
    QLineEdit *edit = code ? f->EditCode : f->EditLib;
    const QString shown = edit->text();
    f->ButtonValidClick();
    // Accepted when no dialog was shown or the last one was not a warning.
    const bool accepted = m_ws->rec->shown.isEmpty() || m_ws->rec->shown.last().kind != Dlg::Kind::Warning;
    // the code field takes 3 characters: a longer paste is judged by what is left
    QCOMPARE(shown, value.left(edit->maxLength()));
    // Also checked as stored: a value whose expected outcome was "zero", or one cut by maxLength,
    // when the form accepted it.
    if (expect == QLatin1String("stored") || (accepted && (expect == QLatin1String("zero") || shown != value))) {
        // "-0" is code 0
        const QString key = code ? QString::number(shown.trimmed().toInt()) : freeCode;
        QCOMPARE(readText(m_ws->path, QStringLiteral("SELECT LIB FROM TBTYPEEQUIP WHERE TYP = 'EQP' AND ID = ?"), {key.toInt()}),
                 code ? QStringLiteral("Essai") : value.trimmed());
        return;
    }
    verifyRefused(textRefusalPhrase(expect, code ? QStringLiteral("Code ATA manquant") : QStringLiteral("Libellé obligatoire"),
                                    63, QStringLiteral("Code ATA incorrect")));
    TAV_VERIFY_UNCHANGED(before);
    QCOMPARE(edit->text(), shown);
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TstFleetBadInput)
#include "tst_fleet_badinput.moc"
