// The settings dialogs on a real database: what they show, what they store
// and what they refuse, for the manager and for a plain user.
#include "bindoc.h"
#include "datamodule.h"
#include "paramidform.h"
#include "paramimpform.h"
#include "paramtvadefform.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {
// Reads the stored value through the second connection; a missing key gives an empty string,
// because value(0) of an empty row is an invalid QVariant.
QString stored(Workstation &ws, const QString &key)
{
    return ws.sysRow(QStringLiteral("SELECT VPARAM FROM TBPARAM WHERE CPARAM = '%1'").arg(key)).value(0).toString();
}
} // namespace

class TstSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    // The size is in the file name, so each size gets its own file in the temporary folder.
    QString jpeg(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        const QString f = m_tmp.filePath(QStringLiteral("logo_%1x%2.jpg").arg(w).arg(h));
        img.save(f, "JPG");
        return f;
    }

private slots:
    void numberingChoices_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("choice");
        // Each choice is the stored prefix followed by a space and its run of X, except the
        // running number, whose prefix is empty and whose choice is a lone "X"; the test checks
        // both directions.
        QTest::newRow("running number") << "" << "X";
        QTest::newRow("year") << "AA" << "AA XXXXXX";
        QTest::newRow("year and month") << "AAAAMM" << "AAAAMM XXXX";
        QTest::newRow("one digit and month") << "AMM" << "AMM XXXX";
    }
    void numberingChoices()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, choice);
        QCOMPARE(TParamIdForm::choiceOf(prefix), choice);
        QCOMPARE(TParamIdForm::prefixOf(choice), prefix);
    }

    // Shown as stored, stored as chosen; an unknown stored prefix shows no
    // choice and "Valider" then stores a running number.
    void numberingDialog()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TParamIdForm f(*ws.dm, QStringLiteral("NCOMMANDE"), QStringLiteral("c"), QStringLiteral("e"));
        // The demo stores "AA" for this key, so the dialog opens on "AA XXXXXX".
        QCOMPARE(f.ComboBoxNumerotation->currentText(), QStringLiteral("AA XXXXXX"));
        f.ComboBoxNumerotation->setCurrentText(QStringLiteral("AAAMM XXXX"));
        f.ButtonValidClick();
        // Only the part before the space is stored.
        QCOMPARE(stored(ws, QStringLiteral("NCOMMANDE")), QStringLiteral("AAAMM"));

        // Stores a prefix that matches none of the choices.
        QVERIFY(storeSettingUnchecked(*ws.sys, QStringLiteral("NCOMMANDE"), QStringLiteral("ZZ")));
        f.ButtonCancelClick();
        // After Cancel the dialog shows the stored "ZZ", which matches no choice, so nothing is
        // selected.
        QCOMPARE(f.ComboBoxNumerotation->currentIndex(), -1);
        f.ButtonValidClick();
        // With no choice "Valider" stores the empty prefix, that is a running number.
        QCOMPARE(stored(ws, QStringLiteral("NCOMMANDE")), QString());
    }

    void vatRates_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedRate");
        // Refused rates leave the stored 20.00; accepted ones are stored with two decimals, so
        // "5.5" becomes "5.50".
        QTest::newRow("comma") << "GESTTAVMR" << "20,5" << "Taux de tva incorrect" << "20.00";
        QTest::newRow("negative") << "GESTTAVMR" << "-1" << "Taux de tva incorrect" << "20.00";
        QTest::newRow("over 100") << "GESTTAVMR" << "100.01" << "Taux de tva incorrect" << "20.00";
        QTest::newRow("three decimals") << "GESTTAVMR" << "5.555" << "Taux de tva incorrect" << "20.00";
        QTest::newRow("100") << "GESTTAVMR" << "100" << "Mise à jour effectuée" << "100.00";
        QTest::newRow("5.5") << "GESTTAVMR" << "5.5" << "Mise à jour effectuée" << "5.50";
        QTest::newRow("plain user") << "USERTAVMR" << "5.5" << "La mise à jour a échoué" << "20.00";
    }
    void vatRates()
    {
        QFETCH(QString, role);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, storedRate);
        Workstation ws;
        // Manager rows log in as GERANT, the plain user as MECANO.
        QVERIFY(ws.open(role == QLatin1String("GESTTAVMR") ? QStringLiteral("GERANT") : QStringLiteral("MECANO"),
                        role));
        TParamTvaDefForm f(*ws.dm);
        QCOMPARE(f.EditTaux->text(), QStringLiteral("20.00"));
        QVERIFY(f.CheckBoxAff->isChecked());
        f.EditTaux->setText(typed);
        f.CheckBoxAff->setChecked(false);
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), message);
        QCOMPARE(stored(ws, QStringLiteral("TTVA")), storedRate);
        // The display box is unchecked in the same click, so "N" is stored only when the rate was
        // stored too.
        QCOMPARE(stored(ws, QStringLiteral("AFFTVA")), storedRate == QLatin1String("20.00") ? "Y" : "N");
        // For the plain user the database's rights message comes before the dialog's own failure
        // message.
        if (role == QLatin1String("USERTAVMR"))   // the database's refusal came first
            QVERIFY(ws.rec->texts().first().contains(QStringLiteral("droits")));
    }

    // Copies from 0; a logo of 120 x 80 accepted and read back by another
    // workstation, one pixel wider refused before anything is stored.
    void copiesAndLogo()
    {
        Workstation ws;
        QVERIFY(ws.open(QStringLiteral("MECANO"), QStringLiteral("USERTAVMR")));
        TParamImpForm f(*ws.dm);
        QCOMPARE(f.EditImpEnt->text(), QStringLiteral("1"));
        QVERIFY(f.EditLogo->text().isEmpty());

        // 121 x 80 is one pixel wider than the allowed 120 x 80, so it is refused and the logo
        // field stays empty.
        QVERIFY(!f.pickLogo(jpeg(121, 80)));
        QVERIFY(ws.rec->last().startsWith(QStringLiteral("Cette image est trop grande")));
        QVERIFY(f.EditLogo->text().isEmpty());
        const QString text = m_tmp.filePath(QStringLiteral("notes.jpg"));
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("pas une image");
        t.close();
        // A file named .jpg that holds text is refused as unreadable.
        QVERIFY(!f.pickLogo(text));
        QVERIFY(ws.rec->last().contains(QStringLiteral("n'est pas une image JPEG lisible")));

        const QString logo = jpeg(120, 80);
        QVERIFY(f.pickLogo(logo));
        // Zero copies is accepted.
        f.EditImpEnt->setText(QStringLiteral("0"));
        f.EditImpRel->setText(QStringLiteral("3"));
        f.ButtonValidClick();
        QCOMPARE(ws.rec->last(), QStringLiteral("Mise à jour effectuée"));
        QCOMPARE(stored(ws, QStringLiteral("IMPEXPENT")), QStringLiteral("0"));
        // The data module's in-memory values follow the stored ones.
        QCOMPARE(ws.dm->ParamImpRel, 3);
        QCOMPARE(ws.dm->LogoFilename, logo);

        bool trtok = false;
        // The logo is read back through the second connection, and its file holds the same bytes
        // as the one picked.
        const TBinDoc back = GetBinDocById(*ws.sys, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
        QVERIFY(trtok);
        QFile a(back.FILENAME), b(logo);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());

        f.EditImpRel->setText(QStringLiteral("abc"));
        // A non-numeric copy count is refused and the stored count stays 3.
        f.ButtonValidClick();
        QVERIFY(ws.rec->last().contains(QStringLiteral("relevés de compte incorrect")));
        QCOMPARE(stored(ws, QStringLiteral("IMPEXPREL")), QStringLiteral("3"));
    }

    void unknownSettingIsNotStored()
    {
        Workstation ws;
        QVERIFY(ws.open());
        // Storing a key the settings table does not hold is refused with its own message.
        QVERIFY(!ws.dm->UpdateParam(QStringLiteral("NEXISTEPAS"), QStringLiteral("1")));
        QVERIFY(ws.rec->last().contains(QStringLiteral("n'existe pas dans la base")));
    }
};

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
