/*
 * Maintains the ATA codes of equipment types, the TBTYPEEQUIP rows with TYP 'EQP'. ChargeListeATA
 * fills the grid with each code, its label and how many equipment rows use it. TAtaForm lets the
 * user pick a row, then create, change or delete it through UpdateTypeEquipById. An EditSession
 * tracks the data panel; while it is editing, the grid is disabled and row clicks are ignored.
 * ButtonCancelClick is the common reset: it ends the session, clears the fields and the selection
 * and reloads the grid. It runs after construction, after a successful write and after a
 * successful delete.
 */
#include "ataform.h"
#include "ui_ataform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "formfields.h"
#include "gridrows.h"
#include "reflists.h"
#include "showrows.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {
// Codes 72, 60 and 74 stay tied to engines, propellers and ignition parts: they may be renamed but
// not deleted. Any other code gives nullptr.
const char *reservedFor(int code)
{
    switch (code) {
    case 72: return "aux moteurs";
    case 60: return "aux hélices";
    case 74: return "aux organes d'allumage";
    }
    return nullptr;
}
} // namespace

int ChargeListeATA(TDataModule1 &dm, TAdvStringGrid *advstringgrid, bool newtransaction, bool &trtok)
{
    GridRows rows;
    rows.headers = {QStringLiteral("Code"), QStringLiteral("Libellé"), QStringLiteral("Typ"), QStringLiteral("Nbe")};
    // Typ and Nbe are hidden (width 0), but rowClicked still reads them for the kind and the usage
    // count.
    rows.colWidth(2, 0);
    rows.colWidth(3, 0);
    // The LEFT JOIN with GROUP BY counts the equipment of each code, giving 0 for an unused code.
    // Joining on both ID and TYP keeps codes of other kinds apart.
    const SqlStmt s{QStringLiteral("SELECT   A.ID,A.LIB,A.TYP,COUNT(E.IDEQP)"),
                    QStringLiteral("FROM     TBTYPEEQUIP A LEFT JOIN TBEQUIPEMENT E ON A.ID=E.IDTYPEEQP AND A.TYP=E.TYPTYPEEQP"),
                    QStringLiteral("WHERE    A.TYP='EQP'"), QStringLiteral("GROUP BY A.ID,A.LIB,A.TYP"),
                    QStringLiteral("ORDER BY A.TYP ASC, A.ID ASC")};
    dm.runRead(s, newtransaction, trtok, ErrLayout::G, [&](QSqlQuery &q) {
        rows.add({q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                  q.value(3).toString()});
    });
    if (!trtok)
        rows.failed();
    return ShowRows(advstringgrid, rows);
}

TAtaForm::TAtaForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_dm(dm),
      ui(std::make_unique<Ui::AtaForm>())
{
    ui->setupUi(this);
    Grid = ui->Grid;
    EditCode = ui->EditCode;
    EditLib = ui->EditLib;
    Fields::limit(EditLib, 63, QStringLiteral("Libellé"));
    Grid->prepareSearchFooter();
    Grid->hideSearchBar();
    m_session = new EditSession(this);
    m_session->addPanel(ui->PanelData);
    connect(ui->ButtonNew, &QPushButton::clicked, this, &TAtaForm::ButtonNewClick);
    connect(ui->ButtonModif, &QPushButton::clicked, this, &TAtaForm::ButtonModifClick);
    connect(ui->ButtonValid, &QPushButton::clicked, this, &TAtaForm::ButtonValidClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TAtaForm::ButtonCancelClick);
    connect(ui->ButtonDelete, &QPushButton::clicked, this, &TAtaForm::ButtonDeleteClick);
    // Row 0 is the header, so only data rows load into the fields.
    connect(Grid, &TAdvStringGrid::selectionChanged, this, [this](int row) {
        if (!m_session->editing() && row > 0)
            rowClicked(row);
    });
    ButtonCancelClick();
}

TAtaForm::~TAtaForm() = default;

void TAtaForm::ButtonCancelClick()
{
    m_session->end();
    EditCode->clear();
    EditLib->clear();
    m_oldCode.clear();
    m_count.clear();
    // m_kind returns to 'EQP', the only kind listed, so a new code is inserted under it.
    m_kind = QStringLiteral("EQP");
    setEditing(false);
    bool trtok = false;
    ChargeListeATA(m_dm, Grid, true, trtok);
}

void TAtaForm::setEditing(bool editing)
{
    ui->PanelData->setEnabled(editing);
    Grid->setEnabled(!editing);
    ui->ButtonValid->setEnabled(editing);
    ui->ButtonCancel->setEnabled(editing);
    for (QPushButton *b : {ui->ButtonNew, ui->ButtonModif, ui->ButtonDelete})
        b->setEnabled(!editing);
}

void TAtaForm::rowClicked(int row)
{
    if (row < 1 || row >= Grid->rowCount())
        return;
    EditCode->setText(Grid->cellText(0, row));
    EditLib->setText(Grid->cellText(1, row));
    // m_oldCode is the key of the stored row and stays while the code field is edited, so an
    // update knows which row to change. Empty, it means nothing is selected. m_count decides
    // whether deletion is allowed.
    m_oldCode = Grid->cellText(0, row);
    m_kind = Grid->cellText(2, row);
    m_count = Grid->cellText(3, row);
}

void TAtaForm::startEditing(bool inserting)
{
    // A new entry starts blank, so nothing from the last selected row carries over into the
    // insert.
    if (inserting) {
        EditCode->clear();
        EditLib->clear();
        m_oldCode.clear();
        m_count.clear();
    }
    setEditing(true);
    m_session->begin(inserting);
    m_session->watchPanels();
    EditCode->setFocus();
}

void TAtaForm::ButtonNewClick()
{
    if (!m_session->editing())
        startEditing(true);
}

void TAtaForm::ButtonModifClick()
{
    if (m_session->editing())
        return;
    if (m_oldCode.isEmpty()) {
        Dlg::info(QStringLiteral("Vous devez d'abord sémectionner une ligne"));
        return;
    }
    startEditing(false);
}

void TAtaForm::ButtonValidClick()
{
    EditSession::Write w;
    w.check = [this] {
        const QString code = EditCode->text().trimmed();
        bool whole = false;
        const int n = code.toInt(&whole);
        // The code must be a whole number of zero or more: "12" passes, while "-3" and "ab" fail.
        if (!EditSession::runChecks({{[&] { return !code.isEmpty(); }, QStringLiteral("Code ATA manquant"), EditCode},
                                     {[&] { return whole && n >= 0; }, QStringLiteral("Code ATA incorrect"), EditCode},
                                     {[&] { return !EditLib->text().trimmed().isEmpty(); },
                                      QStringLiteral("Libellé obligatoire"), EditLib}}))
            return false;
        // A reserved code only warns here; the entry is still accepted.
        if (const char *what = reservedFor(n)) {
            Dlg::info(QStringLiteral("Attention : ce n° ATA est réservé ") + QString::fromUtf8(what)
                      + QStringLiteral(", vous pouvez modifier la désignation mais il doit désigner ")
                      + (n == 72 ? QStringLiteral("un moteur")
                                 : n == 60 ? QStringLiteral("une hélice") : QStringLiteral("des organes d'allumage")));
        }
        // Uniqueness is checked only for a new or changed code. QString::number(n) normalises, so
        // "072" against the stored "72" counts as unchanged.
        if (m_session->inserting() || QString::number(n) != m_oldCode) {
            int taken = 0;
            bool trtok = false;
            SqlStmt s{QStringLiteral("SELECT COUNT(*) FROM TBTYPEEQUIP WHERE TYP = ")};
            s.str(m_kind).append(QStringLiteral(" AND ID = "));
            s.integer(QString::number(n));
            m_dm.runRead(s, true, trtok, ErrLayout::G, [&](QSqlQuery &q) { taken = q.value(0).toInt(); }, false);
            if (!trtok)
                return false;
            if (taken > 0) {
                Dlg::warning(QStringLiteral("Code ATA déjà existant"));
                EditCode->setFocus();
                return false;
            }
        }
        return true;
    };
    w.write = [this](bool inserting) {
        // The code is written normalised ("007" goes out as "7"), and m_oldCode names the row to
        // change (empty when inserting).
        ProcAnswer a = UpdateTypeEquipById(m_dm, m_kind, m_oldCode, QString::number(EditCode->text().trimmed().toInt()),
                                           EditLib->text(), inserting ? QStringLiteral("insert") : QStringLiteral("update"));
        a.newId = EditCode->text().trimmed();   // the code is the user's
        return a;
    };
    // Only a successful validate resets the form and reloads the list; otherwise the entries stay
    // for correction.
    if (m_session->validate(w))
        ButtonCancelClick();
}

void TAtaForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    if (m_oldCode.isEmpty()) {
        Dlg::info(QStringLiteral("Vous devez d'abord sémectionner une ligne"));
        return;
    }
    // Deletion needs the Nbe text to be exactly "0"; for a code in use, the message gives how many
    // equipment rows hold it.
    if (m_count != QLatin1String("0")) {
        Dlg::info(QStringLiteral("Ce n° ATA est utilisé dans ") + m_count + QStringLiteral(" équipements"));
        return;
    }
    if (const char *what = reservedFor(m_oldCode.toInt())) {
        Dlg::info(QStringLiteral("Ce n° ATA est réservé ") + QString::fromUtf8(what)
                  + QStringLiteral(", vous ne pouvez pas le supprimer"));
        return;
    }
    if (!Dlg::question(QStringLiteral("Supprimer le code ATA ") + m_oldCode + QStringLiteral(" ?")))
        return;
    const ProcAnswer a = UpdateTypeEquipById(m_dm, m_kind, m_oldCode, QString(), QString(), QStringLiteral("delete"));
    // On refusal, the procedure's message is shown only when it ran and returned one.
    if (a.accepted())
        ButtonCancelClick();
    else if (a.ran && !a.msg.isEmpty())
        Dlg::warning(a.msg);
}

void TAtaForm::reject()
{
    // Closing is left to the session: the dialog stays open when mayClose answers false.
    if (m_session->mayClose())
        QDialog::reject();
}
