// Bad input on the statistics screens that take a period (the labour by
// flight hours, the headings' split): a date that is none is said before
// anything is read, the grid stays empty and the dates typed stay; the
// first and last years a date holds are read without a word.
#include "advgrid.h"
#include "datamodule.h"
#include "screenregistry.h"
#include "statform.h"
#include "stats_screens.h"
#include "testsupport.h"
#include "typedentry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace TestSupport;

class TstStatsBadInput : public QObject {
    Q_OBJECT
    Workstation ws;

private slots:
    void initTestCase()
    {
        QVERIFY(ws.open());
        RegisterStatsScreens();
    }
    void init() { ws.rec->clear(); }

    void period_data()
    {
        addDateCases(false);
        QTest::newRow("year 0001") << QStringLiteral("01/01/0001") << QStringLiteral("stored");
        QTest::newRow("year 9999") << QStringLiteral("31/12/9999") << QStringLiteral("stored");
    }
    void period()
    {
        QFETCH(QString, value);
        QFETCH(QString, expect);
        struct Screen {
            const char *name;
            QString badStart, badEnd;
        };
        const Screen screens[] = {
            {"stathmo", "Date de début de période à analyser incorrecte", "Date de fin de période à analyser incorrecte"},
            {"statrubriques", "Date de début incorrecte", "Date de fin incorrecte"},
        };
        for (const Screen &s : screens) {
            std::unique_ptr<QDialog> d(Screens::create(QString::fromLatin1(s.name), *ws.dm, nullptr));
            auto *f = qobject_cast<TStatForm *>(d.get());
            QVERIFY(f);
            for (QLineEdit *e : {f->EditDebut, f->EditFin}) {
                const bool start = e == f->EditDebut;
                const QString kind = expectation(e, expect);
                // the other end leaves room for any good date
                f->EditDebut->setText(start || kind != "stored" ? "01/01/2012" : "01/01/0001");
                f->EditFin->setText(!start || kind != "stored" ? "31/12/2012" : "31/12/9999");
                put(e, value);
                const QString shown = held(e);
                ws.rec->clear();
                if (kind == "stored") {
                    f->ButtonConsultClick();
                    QVERIFY2(ws.rec->shown.isEmpty(), qPrintable(QString(s.name) + ": " + ws.rec->texts().join(" / ")));
                    continue;
                }
                TableSnapshot before(ws.path, {"TBOPECPT", "TBENTRETIEN"});
                f->ButtonConsultClick();
                verifyRefused(*ws.rec, start ? s.badStart : s.badEnd, before, true, e, shown);
                QCOMPARE(f->Grid->rowCount(), 1);
                QVERIFY(!f->ButtonPrint->isEnabled());
            }
        }
    }
};

QTEST_MAIN(TstStatsBadInput)
#include "tst_stats_badinput.moc"
