/*
 * One dialog reused for several code/label lists, configured entirely by a SimpleList record:
 * caption, query, headers, optional flag checkbox and stamp fields, and the write function.
 * loadList runs the query into the grid, with the code hidden in column 0 and, for flagged lists,
 * the raw flag hidden in the last column. rowClicked copies the cells back into the fields and
 * m_code. Edits go through EditSession and write(), which calls writeFlagged when it is set and
 * write otherwise. The factory functions at the end build the four lists.
 */
#include "simplelistform.h"
#include "ui_simplelistform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "answerbox.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "gridrows.h"
#include "reflists.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QSqlRecord>

TSimpleListForm::TSimpleListForm(TDataModule1 &dm, SimpleList list, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      m_list(std::move(list)), ui(std::make_unique<Ui::SimpleListForm>())
{
    ui->setupUi(this);
    setWindowTitle(m_list.caption);
    Grid = ui->Grid;
    EditLib = ui->EditLib;
    ButtonNew = ui->ButtonNew;
    ButtonDelete = ui->ButtonDelete;
    ButtonModif = ui->ButtonModif;
    ButtonValid = ui->ButtonValid;
    ButtonCancel = ui->ButtonCancel;
    ui->LabelLib->setText(m_list.labelCaption);
    Fields::limit(EditLib, m_list.labelLimit, m_list.labelCaption);
    CheckBoxFlag = ui->CheckBoxFacturable;
    // The checkbox appears only when flagCaption is non-empty, whatever its name in the form.
    CheckBoxFlag->setVisible(!m_list.flagCaption.isEmpty());
    CheckBoxFlag->setText(m_list.flagCaption);
    // The creation and modification fields and their labels are shown only for lists with stamps.
    for (QWidget *w : {static_cast<QWidget *>(ui->LabelDcre), static_cast<QWidget *>(ui->EditDcre),
                       static_cast<QWidget *>(ui->LabelCopecre), static_cast<QWidget *>(ui->EditCopecre),
                       static_cast<QWidget *>(ui->LabelDmaj), static_cast<QWidget *>(ui->EditDmaj),
                       static_cast<QWidget *>(ui->LabelCopemaj), static_cast<QWidget *>(ui->EditCopemaj)})
        w->setVisible(m_list.stamps);
    Grid->setAccessibleName(m_list.caption);
    Grid->setSortable(false);

    m_session = new EditSession(this);
    m_session->addPanel(ui->PanelData);

    connect(ButtonNew, &QPushButton::clicked, this, &TSimpleListForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TSimpleListForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TSimpleListForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TSimpleListForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TSimpleListForm::ButtonDeleteClick);
    // Clicks are ignored during both insert and modify, so the fields being edited are never
    // overwritten.
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->editing() && row > 0)
            rowClicked(row);
    });
    loadList();
}

TSimpleListForm::~TSimpleListForm() = default;

void TSimpleListForm::loadList()
{
    m_session->end();
    // An empty m_code blocks Modify and Delete until a row is clicked.
    m_code.clear();
    for (QLineEdit *e : {EditLib, ui->EditDcre, ui->EditCopecre, ui->EditDmaj, ui->EditCopemaj})
        e->clear();
    ui->PanelData->setEnabled(false);
    ButtonValid->setEnabled(false);
    ButtonCancel->setEnabled(false);
    ButtonNew->setEnabled(true);
    ButtonModif->setEnabled(true);
    ButtonDelete->setEnabled(true);
    Grid->setEnabled(true);

    CheckBoxFlag->setChecked(false);

    GridRows rows;
    // "Code" is prepended and hidden because every query returns the code first. The posts query
    // gives 8 columns: Code, 6 headers and FLAG.
    rows.headers = QStringList{QStringLiteral("Code")} + m_list.headers;
    rows.colWidth(0, 0);
    if (!m_list.flagCaption.isEmpty()) {
        rows.headers << QStringLiteral("FLAG");
        // FLAG is the raw "Y"/"N" at width 0, read back by rowClicked.
        rows.colWidth(int(rows.headers.size()) - 1, 0);
    }
    SqlStmt s;
    for (const QString &line : m_list.query)
        s << line;
    bool trtok = false;
    // on the shared transaction, kept open while the screen is
    m_dm.runRead(s, false, trtok, static_cast<ErrLayout>(m_list.loadLayout), [&](QSqlQuery &q) {
        QStringList cells;
        // Every column of the record becomes a cell in query order, so the query's column count
        // must match the headers.
        for (int i = 0; i < q.record().count(); ++i)
            cells << TDataModule1::ValueText(q.value(i)).trimmed();
        rows.add(cells);
    }, true, true);
    if (!trtok)
        rows.failed();
    ShowRows(Grid, rows);
}

void TSimpleListForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    m_code = Grid->cellText(0, row).trimmed();
    EditLib->setText(Grid->cellText(1, row).trimmed());
    if (m_list.stamps) {
        const int c = stampCol();
        // The cells are read in the query's order COPECRE, DCRE, COPEMAJ, DMAJ.
        ui->EditCopecre->setText(Grid->cellText(c, row));
        ui->EditDcre->setText(Grid->cellText(c + 1, row));
        ui->EditCopemaj->setText(Grid->cellText(c + 2, row));
        ui->EditDmaj->setText(Grid->cellText(c + 3, row));
    }
    if (!m_list.flagCaption.isEmpty())
        CheckBoxFlag->setChecked(Grid->cellText(Grid->colCount() - 1, row).trimmed() == QLatin1String("Y"));
}

void TSimpleListForm::startEditing(bool inserting)
{
    Grid->setEnabled(false);
    ui->PanelData->setEnabled(true);
    ButtonValid->setEnabled(true);
    ButtonCancel->setEnabled(true);
    ButtonNew->setEnabled(false);
    ButtonModif->setEnabled(false);
    ButtonDelete->setEnabled(false);
    // Only a new entry clears the fields; a modification keeps the clicked row's values.
    if (inserting) {
        m_code.clear();
        for (QLineEdit *e : {EditLib, ui->EditDcre, ui->EditCopecre, ui->EditDmaj, ui->EditCopemaj})
            e->clear();
        CheckBoxFlag->setChecked(false);
    }
    m_session->begin(inserting);
    m_session->watchPanels();
    EditLib->setFocus();
}

void TSimpleListForm::ButtonNewClick()
{
    if (!m_session->editing())
        startEditing(true);
}

void TSimpleListForm::ButtonModifClick()
{
    // Modify needs a clicked row, shown by a non-empty m_code.
    if (!m_session->editing() && !m_code.isEmpty())
        startEditing(false);
}

void TSimpleListForm::ButtonCancelClick()
{
    loadList();
    Grid->setFocus();
}

void TSimpleListForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] {
        // m_list.emptyLabel is the message for an empty label.
        return EditSession::runChecks({{[this] { return !EditLib->text().trimmed().isEmpty(); }, m_list.emptyLabel,
                                        EditLib}});
    };
    w.write = [this](bool inserting) {
        return write(inserting ? QStringLiteral("insert") : QStringLiteral("update"));
    };
    const std::optional<ProcAnswer> a = m_session->validate(w);
    if (!a)
        return;
    // The list is reloaded before the answer is shown.
    loadList();
    Grid->setFocus();
    Dlg::answer(*a);
}

void TSimpleListForm::ButtonDeleteClick()
{
    if (m_session->editing() || m_code.isEmpty())
        return;
    if (!Dlg::question(m_list.deleteQuestion + EditLib->text().trimmed() + QStringLiteral(" ?")))
        return;
    // The list reloads whatever the answer, unlike the headings form, which reloads only on
    // acceptance.
    const ProcAnswer a = write(QStringLiteral("delete"));
    loadList();
    Dlg::answer(a);
}

ProcAnswer TSimpleListForm::write(const QString &action)
{
    // On insert m_code is empty and the database supplies the code. Flagged lists send the
    // checkbox as "Y" or "N".
    if (m_list.writeFlagged)
        return m_list.writeFlagged(m_dm, action, m_code, EditLib->text().trimmed(),
                                   CheckBoxFlag->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    return m_list.write(m_dm, action, m_code, EditLib->text().trimmed());
}

void TSimpleListForm::reject()
{
    if (!m_session->mayClose())
        return;
    // Commits the shared transaction the list reads used before the dialog closes.
    m_dm.CommitTransaction();
    QDialog::reject();
}

// ---------------------------------------------------------------- the lists

SimpleList civilitiesList()
{
    SimpleList l;
    l.caption = QStringLiteral("Liste des civilités");
    // Civilities are ordered by label here, so the grid order differs from GetListeCivilite's code
    // order.
    l.query = {QStringLiteral("SELECT CODECIV,LIBCIV FROM TBCIVILITE ORDER BY LIBCIV ASC")};
    l.headers = {QStringLiteral("Civilité")};
    l.deleteQuestion = QStringLiteral("Supprimer la civilité ");
    l.loadLayout = int(ErrLayout::Exec);
    l.write = UpdateCivilite;
    return l;
}

SimpleList manufacturersList()
{
    SimpleList l;
    l.caption = QStringLiteral("Liste des constructeurs");
    // Manufacturers are listed in code order.
    l.query = {QStringLiteral(
        "SELECT CODECONSTRUCTEUR,LIBCONSTRUCTEUR FROM TBCONSTRUCTEUR ORDER BY CODECONSTRUCTEUR ASC")};
    l.headers = {QStringLiteral("Constructeur")};
    l.labelCaption = QStringLiteral("Constructeur");
    l.deleteQuestion = QStringLiteral("Supprimer le constructeur ");
    l.loadLayout = int(ErrLayout::C);
    l.write = UpdateConstructeur;
    return l;
}

SimpleList statusesList()
{
    SimpleList l;
    l.caption = QStringLiteral("Liste des statuts");
    l.query = {QStringLiteral("SELECT CODESTATUT,LIBSTATUT,COPECRE,DCRE,COPEMAJ,DMAJ FROM TBSTATUT ORDER BY "
                              "LIBSTATUT ASC")};
    l.headers = {QStringLiteral("Statut"), QStringLiteral("Créé par"), QStringLiteral("Créé le"),
                 QStringLiteral("Modif par"), QStringLiteral("Modif le")};
    // The query's columns 2 to 5 are the stamps, matching the order rowClicked reads them.
    l.stamps = true;
    l.deleteQuestion = QStringLiteral("Supprimer le statut ");
    l.loadLayout = int(ErrLayout::Exec);
    l.write = Updatestatut;
    return l;
}

SimpleList postesList()
{
    SimpleList l;
    l.caption = QStringLiteral("Liste des postes : tâches utilisables dan le compte rendu d'activité");
    l.query = {QStringLiteral("SELECT"), QStringLiteral("IDPOSTE,"), QStringLiteral("LIBPOSTE,"),
               QStringLiteral("CASE WHEN FACTURABLE='Y' THEN 'Oui' ELSE 'Non' END AS FAC,"),
               QStringLiteral("COPECRE,DCRE,COPEMAJ,DMAJ,FACTURABLE"),
               QStringLiteral("FROM TBCRAPOSTE ORDER BY IDPOSTE")};
    l.headers = {QStringLiteral("Poste"), QStringLiteral("Facturable"), QStringLiteral("Créé par"),
                 QStringLiteral("Créé le"), QStringLiteral("Modif par"), QStringLiteral("Modif le")};
    l.stamps = true;
    // Posts get the checkbox, fed by the hidden FACTURABLE column at the end of the query.
    l.flagCaption = QStringLiteral("Facturable");
    l.deleteQuestion = QStringLiteral("Supprimer le poste ");
    l.loadLayout = int(ErrLayout::G);
    // Only writeFlagged is set, so write() always takes the flagged path for posts.
    l.writeFlagged = UpdatePoste;
    return l;
}
