/*
 * Drives a header-and-lines form, as a user would, over two test tables in a freshly created
 * embedded database. TOrderForm implements the form's read, check and write hooks for an order
 * header with its lines. The tests type into it through the form's button handlers and the lines
 * grid's model, then compare what the grid shows with what the database stores. initTestCase
 * creates the tables once, init attaches a new workstation and empties both tables before each
 * test, and cleanup releases it. Messages the form shows are recorded in m_ws->rec, and the tests
 * read them or preset the answers there.
 */
#include "headerlinesform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

// A small order over two tables of its own: a header (a label) and its
// lines (a designation, a quantity that the database wants above zero).
class TOrderForm : public THeaderLinesForm {
    Q_OBJECT
public:
    explicit TOrderForm(TDataModule1 &dm) : THeaderLinesForm(dm)
    {
        // The 30-character limit matches LIB VARCHAR(30) in TSTHEAD. The "too long" case relies on
        // it.
        EditLib = new QLineEdit(PanelData);
        Fields::limit(EditLib, 30, QStringLiteral("Libellé"));
        auto *l = new QHBoxLayout(PanelData);
        l->addWidget(Fields::caption(QStringLiteral("Libellé"), EditLib, PanelData));
        l->addWidget(EditLib);
        // addLines creates the lines grid with the two given columns and registers it with the
        // form. Grid columns are 0 = designation and 1 = quantity.
        GridLines = addLines(QStringLiteral("Lignes"), {QStringLiteral("Désignation"), QStringLiteral("Quantité")});
        // Called last, because the hooks use EditLib and GridLines, so both must exist before the
        // empty record is shown.
        showEmptyRecord();
    }

    QLineEdit *EditLib = nullptr;
    TAdvStringGrid *GridLines = nullptr;
    // When set, an insert writes and commits its rows but leaves newId unset.
    bool forgetKey = false;   // an insert that answers without its key

protected:
    Read readRecord(const QString &id, int action) override
    {
        // Only action 0 reads an order. Any other action gives Read::Empty.
        if (action != 0)
            return Read::Empty;
        SqlStmt s{QStringLiteral("SELECT ID, LIB FROM TSTHEAD WHERE ID = ")};
        s.integer(id);
        QString got, lib;
        bool trtok = true;
        if (!m_dm.runRead(s, true, trtok, ErrLayout::C, [&](QSqlQuery &q) {
                got = q.value(0).toString();
                lib = q.value(1).toString();
            }, false) || !trtok)
            return Read::Failed;
        if (got.isEmpty())
            return Read::Empty;
        m_id = got;
        m_lib = lib;
        return Read::Found;
    }
    // The comma operator clears both members.
    void clearRecord() override { m_id.clear(), m_lib.clear(); }
    void showRecord() override { EditLib->setText(m_lib); }
    QString recordId() const override { return m_id; }
    bool isStored() const override { return !m_id.isEmpty(); }
    QString notFoundText(const QString &) const override { return QStringLiteral(" : commande inconnue"); }

    // Loads the order's lines in NUM order and replaces every grid row with them. A failed read
    // leaves rows empty, which empties the grid.
    void readLines() override
    {
        SqlStmt s{QStringLiteral("SELECT LIB, QTE FROM TSTLINE WHERE IDHEAD = ")};
        s.integer(m_id);
        s << QStringLiteral("ORDER BY NUM");
        QList<QStringList> rows;
        bool trtok = true;
        m_dm.runRead(s, true, trtok, ErrLayout::C,
                     [&](QSqlQuery &q) { rows << QStringList{q.value(0).toString(), q.value(1).toString()}; });
        GridLines->setRows(rows);
    }
    // A new line starts with a quantity of "1". closeWhileEditing expects that default on a line
    // where only the designation was typed.
    void newLine(int, int row) override { GridLines->setCell(1, row, QStringLiteral("1")); }
    bool checkHeader() override
    {
        // A label that is blank after trimming fails with this message. The "header" case types "
        // ".
        return RunChecks({{[this] { return !EditLib->text().trimmed().isEmpty(); }, QStringLiteral("Libellé obligatoire."), EditLib}});
    }
    bool checkLines() override
    {
        // rowsOf does not return blank rows (see createWithLines). The line number in the message
        // is the position among the returned rows plus one: with Bougie/8 and Câble/x it reads
        // "ligne 2".
        const QList<QStringList> rows = rowsOf(GridLines);
        for (int i = 0; i < rows.size(); ++i)
            if (!TDataModule1::isWholeNumber(rows.at(i).at(1))) {
                Dlg::warning(QStringLiteral("Quantité incorrecte à la ligne %1.").arg(i + 1));
                return false;
            }
        return true;
    }

    // The header and its lines in one transaction.
    WriteResult writeRecord(bool inserting) override
    {
        // Every failure path returns a unchanged.
        WriteResult a;
        QString id = m_id;
        if (inserting) {
            bool trtok = true;
            // The new id is the highest stored id plus one, or 1 on an empty table. It is read
            // before any statement of the write runs.
            if (!m_dm.runRead(SqlStmt{QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM TSTHEAD")}, true, trtok,
                              ErrLayout::C, [&](QSqlQuery &q) { id = q.value(0).toString(); }, false)
                || !trtok)
                return a;
        }
        QList<SqlStmt> all;
        SqlStmt h;
        if (inserting) {
            // The insert lists LIB before ID, so the shared str and integer calls below fill both
            // forms in order: INSERT ... VALUES ('lib', id) or UPDATE ... SET LIB = 'lib' WHERE ID
            // = id.
            h << QStringLiteral("INSERT INTO TSTHEAD (LIB, ID) VALUES (");
        } else {
            h << QStringLiteral("UPDATE TSTHEAD SET LIB = ");
        }
        h.str(EditLib->text().trimmed());
        h.append(inserting ? QStringLiteral(", ") : QStringLiteral(" WHERE ID = "));
        h.integer(id);
        if (inserting)
            h.append(QStringLiteral(")"));
        all << h;
        // All of the order's lines are deleted and then inserted again, numbered from 1. Removed
        // lines vanish and NUM stays dense (A, C become 1, 2).
        SqlStmt d{QStringLiteral("DELETE FROM TSTLINE WHERE IDHEAD = ")};
        d.integer(id);
        all << d;
        const QList<QStringList> rows = rowsOf(GridLines);
        for (int i = 0; i < rows.size(); ++i) {
            SqlStmt l{QStringLiteral("INSERT INTO TSTLINE (IDHEAD, NUM, LIB, QTE) VALUES (")};
            l.integer(id).append(QStringLiteral(", ")).integer(QString::number(i + 1)).append(QStringLiteral(", "));
            l.str(rows.at(i).at(0)).append(QStringLiteral(", ")).integer(rows.at(i).at(1)).append(QStringLiteral(")"));
            all << l;
        }
        // A transaction already open is committed first. If that commit fails, nothing of the
        // order is written.
        if (m_dm.inTransaction() && !m_dm.CommitTransaction())
            return a;
        // A quantity of 0 passes checkLines but breaks the CHECK on QTE, so that statement fails
        // here. The "line refused" case relies on this.
        for (const SqlStmt &s : std::as_const(all))
            if (!m_dm.execInTransaction(s, ErrLayout::C))
                return a;   // rolled back, the error shown
        if (!m_dm.CommitTransaction())
            return a;
        a.ran = true;
        a.cr = QStringLiteral("0");
        // Only an insert reports its new id, and only when forgetKey is off.
        if (inserting && !forgetKey)
            a.newId = id;
        return a;
    }

private:
    QString m_id, m_lib;
};

// The header-and-lines screen driven as a user would, over real tables.
class TstHeaderLines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createWithLines();
    void modifyCancelRemove();
    void refusedStaysEditing_data();
    void refusedStaysEditing();
    void closeWhileEditing();

private:
    // A new order being typed: its label and lines (designation, quantity).
    std::unique_ptr<TOrderForm> typed(const QString &lib, const QList<QStringList> &lines)
    {
        auto f = std::make_unique<TOrderForm>(*m_ws->dm);
        // ButtonNewClick puts the form in inserting mode before anything is typed.
        f->ButtonNewClick();
        f->EditLib->setText(lib);
        for (const QStringList &l : lines) {
            // Each addLineClick(0) appends a row to the first lines grid, so the new row is always
            // the last one.
            f->addLineClick(0);
            const int row = f->GridLines->rowCount() - 1;
            typeCell(*f, 0, row, l.at(0));
            typeCell(*f, 1, row, l.at(1));
        }
        return f;
    }
    // As typed in the cell's editor.
    static void typeCell(TOrderForm &f, int col, int row, const QString &text)
    {
        QAbstractItemModel *m = f.GridLines->view()->model();
        // Model row row - 1 is grid row row. setData with EditRole stands for an editor commit.
        QVERIFY(m->setData(m->index(row - 1, col), text, Qt::EditRole));
    }
    static QList<QStringList> shownLines(const TOrderForm &f) { return THeaderLinesForm::rowsOf(f.GridLines); }
    QList<QStringList> storedLines(const QString &id)
    {
        QList<QStringList> rows;
        bool trtok = true;
        SqlStmt s{QStringLiteral("SELECT LIB, QTE FROM TSTLINE WHERE IDHEAD = ")};
        s.integer(id);
        s << QStringLiteral("ORDER BY NUM");
        // Reads through m_ws->sys instead of the form's data module.
        m_ws->sys->runRead(s, true, trtok, ErrLayout::C,
                           [&](QSqlQuery &q) { rows << QStringList{q.value(0).toString(), q.value(1).toString()}; });
        return rows;
    }
    int heads() { return m_ws->sysRow(QStringLiteral("SELECT COUNT(*) FROM TSTHEAD")).value(0).toInt(); }

    QString m_db;
    std::unique_ptr<TestSupport::Workstation> m_ws;
};

void TstHeaderLines::initTestCase()
{
    // The argument false is passed as given. An empty name means no database was created.
    m_db = TestSupport::freshEmbeddedDb(false);
    QVERIFY(!m_db.isEmpty());
    // A local workstation is used only to create the tables and goes away at the end of this
    // function.
    TestSupport::Workstation ws;
    QVERIFY(ws.attach(m_db));
    // The CHECK (QTE > 0) and the primary key (IDHEAD, NUM) are the rules that writeRecord's line
    // inserts must keep.
    for (const char *ddl : {"CREATE TABLE TSTHEAD (ID INTEGER NOT NULL PRIMARY KEY, LIB VARCHAR(30) NOT NULL)",
                            "CREATE TABLE TSTLINE (IDHEAD INTEGER NOT NULL REFERENCES TSTHEAD, NUM INTEGER NOT NULL, "
                            "LIB VARCHAR(30), QTE INTEGER CHECK (QTE > 0), PRIMARY KEY (IDHEAD, NUM))",
                            "GRANT ALL ON TSTHEAD TO PUBLIC", "GRANT ALL ON TSTLINE TO PUBLIC"})
        QVERIFY2(ws.sysExec(QString::fromLatin1(ddl)), ddl);
}

void TstHeaderLines::init()
{
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->attach(m_db));
    // Lines are deleted before headers because TSTLINE references TSTHEAD.
    QVERIFY(m_ws->sysExec(QStringLiteral("DELETE FROM TSTLINE")));
    QVERIFY(m_ws->sysExec(QStringLiteral("DELETE FROM TSTHEAD")));
}

// Each test creates its form as a local, so the form is destroyed when the test returns, before
// the workstation is released here.
void TstHeaderLines::cleanup() { m_ws.reset(); }

void TstHeaderLines::createWithLines()
{
    // The padded designation is stored and shown trimmed, as saved below expects.
    auto f = typed(QStringLiteral("Révision"), {{QStringLiteral(" Filtre à huile "), QStringLiteral("2")},
                                               {QStringLiteral("Joint"), QStringLiteral("4")}});
    const THeaderLinesForm::Lines &l = f->lines().first();
    QVERIFY(l.add->isEnabled() && l.remove->isEnabled());
    QVERIFY(f->session()->changed());
    // a row added and left blank is no line
    f->addLineClick(0);
    // The new line's default quantity is overwritten with nothing, so the row is fully blank.
    typeCell(*f, 1, f->GridLines->rowCount() - 1, QString());
    f->ButtonValidClick();

    QVERIFY(!f->Modifying());
    const QString id = f->EditId->text();
    QVERIFY(TDataModule1::isWholeNumber(id));
    const QList<QStringList> saved{{QStringLiteral("Filtre à huile"), QStringLiteral("2")}, {QStringLiteral("Joint"), QStringLiteral("4")}};
    QCOMPARE(storedLines(id), saved);
    // shown as read back, read-only
    QCOMPARE(shownLines(*f), saved);
    // After saving, the form is read-only: both line buttons are disabled and addLineClick adds
    // nothing.
    QVERIFY(!l.add->isEnabled() && !l.remove->isEnabled());
    f->addLineClick(0);
    QCOMPARE(shownLines(*f), saved);

    // another order: its own lines only
    f->EditId->setText(id);
    // Starting a new order after this one leaves only the header row in the grid.
    f->ButtonNewClick();
    QCOMPARE(f->GridLines->rowCount(), 1);
}

void TstHeaderLines::modifyCancelRemove()
{
    auto f = typed(QStringLiteral("Visite"), {{QStringLiteral("A"), QStringLiteral("1")},
                                             {QStringLiteral("B"), QStringLiteral("2")},
                                             {QStringLiteral("C"), QStringLiteral("3")}});
    f->ButtonValidClick();
    const QString id = f->EditId->text();

    // "Annuler" brings the stored lines back
    f->ButtonModifClick();
    f->GridLines->selectRow(1);
    // removeLineClick removes the selected row. Selecting row 1 drops "A".
    f->removeLineClick(0);
    QCOMPARE(shownLines(*f).size(), 2);
    f->ButtonCancelClick();
    // Cancelling reads the stored lines back, so all three return.
    QCOMPARE(shownLines(*f), storedLines(id));
    QCOMPARE(shownLines(*f).size(), 3);

    // removed and changed lines are saved with the header
    f->ButtonModifClick();
    f->GridLines->selectRow(2);
    // Row 2 is "B". After its removal row 2 is "C", whose quantity becomes 7.
    f->removeLineClick(0);
    typeCell(*f, 1, 2, QStringLiteral("7"));
    f->EditLib->setText(QStringLiteral("Visite 100 h"));
    f->ButtonValidClick();
    QVERIFY(!f->Modifying());
    QCOMPARE(storedLines(id), QList<QStringList>({{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("C"), QStringLiteral("7")}}));
    QCOMPARE(m_ws->sysRow(QStringLiteral("SELECT LIB FROM TSTHEAD WHERE ID = ") + id).value(0).toString(),
             QStringLiteral("Visite 100 h"));
}

void TstHeaderLines::refusedStaysEditing_data()
{
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("forgetKey");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int warning = int(Dlg::Kind::Warning);
    // the text limit first, then the header's check, then the lines'
    QTest::newRow("too long") << QString(31, QLatin1Char('x')) << "x" << false << warning
                              << "Libellé trop long : 30 caractères au plus (il en compte 31).";
    QTest::newRow("header") << " " << "x" << false << warning << "Libellé obligatoire.";
    QTest::newRow("lines") << "Commande" << "x" << false << warning << "Quantité incorrecte à la ligne 2.";
    // the database refuses a line: nothing of the order is written
    QTest::newRow("line refused") << "Commande" << "0" << false << warning << "hors des limites admises";
    // an insert answered without its key did not create anything usable
    QTest::newRow("no key") << "Commande" << "1" << true << warning << "n'a pas créé";
}

void TstHeaderLines::refusedStaysEditing()
{
    QFETCH(QString, lib);
    QFETCH(QString, qty);
    QFETCH(bool, forgetKey);
    QFETCH(int, kind);
    QFETCH(QString, message);
    const QList<QStringList> lines{{QStringLiteral("Bougie"), QStringLiteral("8")}, {QStringLiteral("Câble"), qty}};
    auto f = typed(lib, lines);
    f->forgetKey = forgetKey;
    const int before = heads();
    // Clears the recorded messages so that last() is the message from this validation.
    m_ws->rec->clear();
    f->ButtonValidClick();
    QVERIFY(!m_ws->rec->shown.isEmpty());
    QCOMPARE(int(m_ws->rec->shown.last().kind), kind);
    QVERIFY2(m_ws->rec->last().contains(message), qPrintable(m_ws->rec->last()));
    // Whatever refuses the order, the form stays inserting with the label and lines exactly as
    // typed.
    QVERIFY(f->Inserting());
    QCOMPARE(f->EditLib->text(), lib);
    QCOMPARE(shownLines(*f), lines);
    if (!forgetKey)
        QCOMPARE(heads(), before);
}

void TstHeaderLines::closeWhileEditing()
{
    const QString question = QStringLiteral("Annuler les modifications en cours et fermer l'écran ?");
    // An order with a label and no lines.
    auto f = typed(QStringLiteral("Commande"), {});
    f->show();
    // nothing typed yet: closes without a question
    f->reject();
    QVERIFY(m_ws->rec->shown.isEmpty());
    QVERIFY(!f->isVisible());

    f->show();
    f->addLineClick(0);
    typeCell(*f, 0, 1, QStringLiteral("Huile"));
    // The recorded answer declines the question, so the form stays open.
    m_ws->rec->answers = {false};
    f->reject();
    QCOMPARE(m_ws->rec->texts(), QStringList{question});
    QVERIFY(f->isVisible() && f->Inserting());
    // The typed designation is kept with the default quantity "1" from newLine.
    QCOMPARE(shownLines(*f), QList<QStringList>({{QStringLiteral("Huile"), QStringLiteral("1")}}));
}

QTEST_MAIN(TstHeaderLines)
#include "tst_headerlines.moc"
