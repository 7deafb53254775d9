// Every screen of the main window's menus, opened as the user opens it on
// the demo shop, on a 1366 x 768 laptop: what its lists show before anything
// is read.
#include "advgrid.h"
#include "cartetravailform.h"
#include "datamodule.h"
#include "entretienform.h"
#include "mainform.h"
#include "recordform.h"
#include "screenregistry.h"
#include "screens.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QtTest>

class TstLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void emptyListsAsTheirRecordsShowThem();
    void shownNamesReadFromTheirStart();
    void workCardItemsWhole();
    void menuClosedBehindItsScreen();

private:
    std::unique_ptr<TestSupport::Workstation> m_ws;
};

void TstLayout::initTestCase()
{
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->open());
    RegisterScreens();
}

void TstLayout::cleanupTestCase()
{
    m_ws.reset();
    Screens::clear();
}

namespace {

// The headers of the columns a grid shows.
QStringList shownHeaders(const TAdvStringGrid *g)
{
    QStringList h;
    for (int c : g->visibleColumns())
        h << g->cellText(c, 0);
    return h;
}

// Headers wider than the column that shows them.
QStringList clippedHeaders(const TAdvStringGrid *g)
{
    QStringList clipped;
    const QFontMetrics fm(g->view()->horizontalHeader()->font());
    for (int c : g->visibleColumns()) {
        int text = 0;
        for (const QString &line : g->cellText(c, 0).split(QLatin1Char('\n')))
            text = qMax(text, fm.horizontalAdvance(line));
        if (g->colWidth(c) < text)
            clipped << g->cellText(c, 0);
    }
    return clipped;
}

} // namespace

// Each list shows its headers whole from the start, and a column hidden
// once a record is read (numbers, keys, who created a line) is hidden
// before too: nothing shows up only to vanish at the first record.
void TstLayout::emptyListsAsTheirRecordsShowThem()
{
    TMainForm main(*m_ws->dm);
    main.setGeometry(0, 0, 1366, 728);
    QStringList faults;
    QString screen;
    int opened = 0;
    m_ws->rec->onExec = [&](QDialog *d) {
        if (screen.isEmpty())
            return int(QDialog::Rejected);
        const QString at = screen;
        screen.clear();   // a box or a list the screen opens itself is closed
        ++opened;
        d->show();
        QCoreApplication::processEvents();
        const QList<TAdvStringGrid *> grids = d->findChildren<TAdvStringGrid *>();
        QList<QStringList> before;
        for (TAdvStringGrid *g : grids) {
            before << shownHeaders(g);
            if (g->rowCount() <= 1 && !clippedHeaders(g).isEmpty())
                faults << at + " : en-têtes coupés " + clippedHeaders(g).join(", ");
        }
        if (auto *f = qobject_cast<TRecordForm *>(d)) {
            f->ButtonLastClick();
            QCoreApplication::processEvents();
            for (qsizetype i = 0; i < grids.size(); ++i) {
                const QStringList after = shownHeaders(grids.at(i));
                for (const QString &h : before.at(i))
                    if (!after.contains(h))
                        faults << at + " : colonne « " + h + " » montrée vide, cachée avec une fiche";
            }
        }
        d->hide();
        return int(QDialog::Rejected);
    };
    for (QAction *top : main.menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction *a : top->menu()->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || !a->shortcut().isEmpty())
                continue;
            screen = top->text() + " / " + a->text();
            a->trigger();
            screen.clear();
        }
    }
    QVERIFY2(opened > 30, qPrintable(QString::number(opened)));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// A sheet's operator, longer than its field: the field shows the start of
// the name, not its end.
void TstLayout::shownNamesReadFromTheirStart()
{
    const QString name = QStringLiteral("Aéroclub des pilotes du Lac-Vert");
    QVERIFY(m_ws->sysExec(QStringLiteral("UPDATE TBCLIENT SET RAISOC = ? WHERE IDCLIENT = 1"), {name}));
    const QString sheet = m_ws->sysRow(QStringLiteral("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN WHERE IDCLIENT = 1"))
                              .value(0).toString();
    QVERIFY(!sheet.isEmpty());
    TEntretienForm f(*m_ws->dm);
    f.resize(1366, 728);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.EditId->setText(sheet);
    f.ButtonConsultClick();
    QCOMPARE(f.EditRaisoc->text(), name);
    QVERIFY(f.EditRaisoc->fontMetrics().horizontalAdvance(name) > f.EditRaisoc->width());
    QCOMPARE(f.EditRaisoc->cursorPosition(), 0);
}

// The work card's items share the screen's width: on a laptop the demo's
// longest item ("Contrôle de la pression des pneus et de l'usure des
// freins") is whole.
void TstLayout::workCardItemsWhole()
{
    TCarteTravailForm f(*m_ws->dm);
    f.resize(1366, 728);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.EditIdAirCraft->setText(QStringLiteral("2"));
    f.ButtonConsultClick();
    int items = 0;
    for (int v = 0; v < f.ComboBoxVisite->count(); ++v) {
        f.ComboBoxVisite->setCurrentIndex(v);
        QCoreApplication::processEvents();
        const QFontMetrics fm(f.GridItems->view()->font());
        for (int r = 1; r < f.GridItems->rowCount(); ++r)
            for (int c : f.GridItems->visibleColumns()) {
                const QString text = f.GridItems->cellText(c, r);
                if (text.isEmpty())
                    continue;
                ++items;
                QVERIFY2(fm.horizontalAdvance(text) + 8 <= f.GridItems->colWidth(c), qPrintable(text));
            }
    }
    QVERIFY(items > 5);
}

// A settings item chosen while its menu is open, as a screen reader chooses
// it: the screen opens over a window whose menu is closed.
void TstLayout::menuClosedBehindItsScreen()
{
    TMainForm main(*m_ws->dm);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction *top = main.menuAction({QStringLiteral("Paramètres")});
    QVERIFY(top && top->menu());
    QAction *item = main.menuAction({QStringLiteral("Paramètres"), QStringLiteral("Impressions")});
    QVERIFY(item);
    top->menu()->popup(main.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(top->menu()->isVisible());
    bool opened = false, menuShown = true;
    m_ws->rec->onExec = [&](QDialog *) {
        opened = true;
        menuShown = top->menu()->isVisible() || QApplication::activePopupWidget();
        return int(QDialog::Rejected);
    };
    item->trigger();
    QVERIFY(opened);
    QVERIFY(!menuShown);
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
