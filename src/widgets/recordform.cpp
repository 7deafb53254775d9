/*
 * Builds a dialog that shows one record at a time and edits it through an EditSession. An
 * identification group holds the id field, the search and the navigation buttons, and a commands
 * group lays out its buttons in a five-column grid above the data panel. Consulting reads the
 * record by its id with readRecord, then displayRecord shows it read-only and loadDependents fills
 * what hangs on it. "Modifier" and "Nouveau" start a session that enables the panel and locks the
 * identification group. "Valider" runs the session's validation with this form's check, question,
 * write and re-read callbacks. "Valider", "Annuler" and "Supprimer" all end by showing the stored
 * or an empty record again.
 */
#include "recordform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "historyform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Command buttons fill rows of this many. Six visible buttons take all five columns of row 0, and
// the sixth starts row 1 at column 0.
const int kCommandColumns = 5;

QPushButton *makeButton(const QString &text, QWidget *parent, const QString &hint = QString())
{
    auto *b = new QPushButton(text, parent);
    // Enter belongs to the fields (Enter in the id field runs "Consulter").
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setToolTip(hint.isEmpty() ? text : hint);
    return b;
}

// Consulting shows the data panel disabled with dark text: a record is
// read all day.  While editing, a field that stays disabled looks it.
QPalette readable(QPalette p)
{
    // The active colours are copied into the disabled group, so the disabled read-only panel stays
    // as legible as an editable one.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    return p;
}

} // namespace

TRecordForm::TRecordForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
    // The style supplies the standard icons for navigation, "Nouveau", "Valider" and "Annuler".
    QStyle *st = style();

    // ---- Identification ----
    GroupBoxChgtId = new QGroupBox(QStringLiteral("Identification"), this);
    LabelId = new QLabel(QStringLiteral("N°"), GroupBoxChgtId);
    EditId = new QLineEdit(GroupBoxChgtId);
    EditId->setMaxLength(20);
    EditId->setMinimumWidth(150);
    EditId->setMaximumWidth(260);
    LabelId->setBuddy(EditId);
    ButtonSearch = makeButton(QStringLiteral("..."), GroupBoxChgtId, QStringLiteral("Recherche"));
    ButtonSearch->setFixedWidth(ButtonSearch->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    ButtonConsult = makeButton(QStringLiteral("Consulter"), GroupBoxChgtId);
    ButtonFirst = makeButton(QStringLiteral("1er"), GroupBoxChgtId);
    ButtonPrior = makeButton(QStringLiteral("Précédent"), GroupBoxChgtId);
    ButtonNext = makeButton(QStringLiteral("Suivant"), GroupBoxChgtId);
    ButtonLast = makeButton(QStringLiteral("Dernier"), GroupBoxChgtId);
    ButtonNew = makeButton(QStringLiteral("Nouveau"), GroupBoxChgtId);
    ButtonFirst->setIcon(st->standardIcon(QStyle::SP_MediaSkipBackward));
    ButtonPrior->setIcon(st->standardIcon(QStyle::SP_MediaSeekBackward));
    ButtonNext->setIcon(st->standardIcon(QStyle::SP_MediaSeekForward));
    ButtonLast->setIcon(st->standardIcon(QStyle::SP_MediaSkipForward));
    ButtonNew->setIcon(st->standardIcon(QStyle::SP_FileIcon));

    auto *idRow = new QHBoxLayout;
    idRow->addWidget(LabelId);
    idRow->addWidget(EditId, 1);
    idRow->addWidget(ButtonSearch);
    idRow->addWidget(ButtonConsult);
    idRow->addStretch();
    auto *navRow = new QHBoxLayout;
    for (QPushButton *b : {ButtonFirst, ButtonPrior, ButtonNext, ButtonLast})
        navRow->addWidget(b);
    navRow->addSpacing(12);
    navRow->addWidget(ButtonNew);
    navRow->addStretch();
    auto *idLayout = new QVBoxLayout(GroupBoxChgtId);
    idLayout->addLayout(idRow);
    idLayout->addLayout(navRow);

    // ---- Commands ----
    GroupBoxCommandes = new QGroupBox(QStringLiteral("Commandes"), this);
    ButtonModif = makeButton(QStringLiteral("Modifier"), GroupBoxCommandes);
    ButtonValid = makeButton(QStringLiteral("Valider"), GroupBoxCommandes);
    ButtonCancel = makeButton(QStringLiteral("Annuler"), GroupBoxCommandes);
    ButtonDelete = makeButton(QStringLiteral("Supprimer"), GroupBoxCommandes);
    ButtonPrint = makeButton(QStringLiteral("Imprimer"), GroupBoxCommandes);
    ButtonValid->setIcon(st->standardIcon(QStyle::SP_DialogApplyButton));
    ButtonCancel->setIcon(st->standardIcon(QStyle::SP_DialogCancelButton));
    m_commands = new QGridLayout(GroupBoxCommandes);
    // The order of this list is the grid order. Buttons added later through addCommandButton or
    // showEvent come after these five.
    m_commandButtons = {ButtonModif, ButtonValid, ButtonCancel, ButtonDelete, ButtonPrint};
    arrangeCommandButtons();
    // "Supprimer" and "Imprimer" are only usable on a stored record outside editing; updateButtons
    // applies that rule to every record button.
    m_recordButtons << ButtonDelete << ButtonPrint;
    // placed when the screen first shows, after the screen's own buttons
    ButtonHistory = makeButton(QStringLiteral("Historique"), GroupBoxCommandes,
                               QStringLiteral("Qui a modifié cet enregistrement, et quand"));
    ButtonHistory->hide();

    // ---- Data ----
    PanelData = new QWidget(this);
    // The session watches the data panel; each edit it reports goes to onDataChanged.
    m_session = new EditSession(this);
    m_session->addPanel(PanelData);
    connect(m_session, &EditSession::edited, this, [this] { onDataChanged(); });
    // Both palettes are taken once, from the panel's own palette, and setEditing swaps between
    // them. The panel starts in the read palette because no session runs yet.
    m_editPalette = PanelData->palette();
    m_readPalette = readable(m_editPalette);
    PanelData->setPalette(m_readPalette);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBoxChgtId, 1);
    top->addWidget(GroupBoxCommandes, 1);
    m_main = new QVBoxLayout(this);
    m_main->addLayout(top);
    m_main->addWidget(PanelData, 1);

    connect(ButtonConsult, &QPushButton::clicked, this, &TRecordForm::ButtonConsultClick);
    connect(ButtonFirst, &QPushButton::clicked, this, &TRecordForm::ButtonFirstClick);
    connect(ButtonPrior, &QPushButton::clicked, this, &TRecordForm::ButtonPriorClick);
    connect(ButtonNext, &QPushButton::clicked, this, &TRecordForm::ButtonNextClick);
    connect(ButtonLast, &QPushButton::clicked, this, &TRecordForm::ButtonLastClick);
    connect(ButtonSearch, &QPushButton::clicked, this, &TRecordForm::ButtonSearchClick);
    connect(ButtonNew, &QPushButton::clicked, this, &TRecordForm::ButtonNewClick);
    connect(ButtonModif, &QPushButton::clicked, this, &TRecordForm::ButtonModifClick);
    connect(ButtonValid, &QPushButton::clicked, this, &TRecordForm::ButtonValidClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TRecordForm::ButtonCancelClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TRecordForm::ButtonDeleteClick);
    connect(ButtonHistory, &QPushButton::clicked, this, &TRecordForm::ButtonHistoryClick);
    // Enter in the id field consults, just like the "Consulter" button.
    connect(EditId, &QLineEdit::returnPressed, this, &TRecordForm::ButtonConsultClick);
    // Typing a number replaces the shown record by the empty one; the typed text stays.
    connect(EditId, &QLineEdit::textEdited, this, [this] {
        // Only typing outside a session empties the record. While editing the field is disabled,
        // and a record being edited must not be replaced.
        if (EditId->isEnabled() && !m_session->editing())
            showEmptyRecord(true);
    });
}

TRecordForm::~TRecordForm() = default;

void TRecordForm::showEvent(QShowEvent *e)
{
    // The contains check adds the button once, so later shows do nothing. It is only added for a
    // screen that names a history table and for that one SQL role.
    if (!m_commandButtons.contains(ButtonHistory) && !historyOf().objet.isEmpty()
        && m_dm.SQLROLECHOISI == QLatin1String("GESTTAVMR")) {
        m_commandButtons << ButtonHistory;
        ButtonHistory->show();
        arrangeCommandButtons();
        // The button also becomes a record button, so it is disabled while editing or when no
        // stored record is shown.
        addRecordButton(ButtonHistory);
        updateButtons();
    }
    QDialog::showEvent(e);
}

void TRecordForm::ButtonHistoryClick()
{
    const HistoryOf h = historyOf();
    const QString id = recordId().trimmed();
    // History needs a table, a non-blank id and a stored record. An unsaved new record has none.
    if (h.objet.isEmpty() || id.isEmpty() || !isStored())
        return;
    HistoFilter record;
    record.objet = h.objet;
    record.cle = id;
    record.linesObjet = h.linesObjet;
    // The history window's title is the screen's title with the record's number. prepareHistory
    // can add actions before the first read.
    ShowRecordHistory(m_dm, this, record, windowTitle() + QStringLiteral(" n° ") + id,
                      [this](THistoriqueForm &f) { prepareHistory(f); });
}

// ---------------------------------------------------------------- helpers

void TRecordForm::addRecordButton(QAbstractButton *button)
{
    // A button added twice is listed once. The buttons' state is recomputed either way.
    if (!m_recordButtons.contains(button))
        m_recordButtons << button;
    updateButtons();
}

void TRecordForm::addCommandButton(QPushButton *button, bool recordBound)
{
    // The button is reparented into the commands group and loses auto-default, like the built-in
    // buttons, so Enter stays with the fields.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setParent(GroupBoxCommandes);
    m_commandButtons << button;
    arrangeCommandButtons();
    // A record-bound button follows the same rule as "Supprimer": enabled only on a stored record
    // outside editing.
    if (recordBound)
        addRecordButton(button);
}

void TRecordForm::arrangeCommandButtons()
{
    // Every listed button is taken out first, then the visible ones are placed again from index 0.
    // A hidden button therefore leaves no hole in the grid.
    for (QPushButton *b : std::as_const(m_commandButtons))
        m_commands->removeWidget(b);
    int n = 0;
    for (QPushButton *b : std::as_const(m_commandButtons)) {
        if (b->isHidden())
            continue;
        m_commands->addWidget(b, n / kCommandColumns, n % kCommandColumns);
        ++n;
    }
}

void TRecordForm::updateButtons()
{
    const bool editing = m_session->editing();
    const bool stored = isStored();
    // "Modifier" needs a stored record, no session, and the screen's consent through
    // recordButtonAvailable. "Valider" and "Annuler" are enabled only while editing.
    ButtonModif->setEnabled(!editing && stored && recordButtonAvailable(ButtonModif));
    ButtonValid->setEnabled(editing);
    ButtonCancel->setEnabled(editing);
    for (QAbstractButton *b : std::as_const(m_recordButtons))
        b->setEnabled(!editing && stored && recordButtonAvailable(b));
}

void TRecordForm::setEditing(bool editing)
{
    // While editing, the panel gets its normal palette back, so a field the screen keeps disabled
    // looks disabled. The identification group is locked so no other record can be opened
    // mid-edit.
    PanelData->setPalette(editing ? m_editPalette : m_readPalette);
    PanelData->setEnabled(editing);
    GroupBoxChgtId->setEnabled(!editing);
}

void TRecordForm::displayRecord(bool keepIdText)
{
    // Any session still running is ended first, so what is shown is never left in edit mode.
    m_session->end();
    // The id text is rewritten from the record unless the caller keeps it or the field has focus.
    // Callers clear the focus first when the stored id must show.
    if (!keepIdText && !EditId->hasFocus())
        EditId->setText(recordId());
    showRecord();
    // Dependents are cleared on every display. Callers that found a record call loadDependents
    // afterwards, never before.
    clearDependents();
    setEditing(false);
    updateButtons();
}

void TRecordForm::showEmptyRecord(bool keepIdText)
{
    // The record's data is cleared first, so displayRecord shows an empty record.
    clearRecord();
    displayRecord(keepIdText);
}

// ---------------------------------------------------------------- wording

QString TRecordForm::insertQuestion() const { return QStringLiteral("Créer ce nouvel enregistrement ?"); }
QString TRecordForm::updateQuestion() const { return QStringLiteral("Valider les modifications ?"); }

QString TRecordForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer l'enregistrement n° ") + id + QStringLiteral(" ?");
}

bool TRecordForm::canDelete() { return isStored(); }

QString TRecordForm::savedMessage(bool inserted, const WriteResult &r) const
{
    // A creation says nothing by default. An update shows the write's message, and an empty
    // message shows nothing at all.
    return inserted ? QString() : r.msg;
}

QString TRecordForm::refusedMessage(bool inserting, const WriteResult &r) const
{
    return EditSession::refusedText(inserting, r);
}

QString TRecordForm::deletedMessage(const WriteResult &r) const
{
    // With a blank message, a generic confirmation is shown.
    return r.msg.trimmed().isEmpty() ? QStringLiteral("Suppression effectuée") : r.msg;
}

QString TRecordForm::deleteRefusedMessage(const WriteResult &r) const
{
    // The database's own message wins. Otherwise, a write that changed no row means the record was
    // already gone, and anything else is a plain refusal.
    if (!r.msg.trimmed().isEmpty())
        return r.msg;
    if (!r.rowChanged)
        return QStringLiteral("Cet enregistrement n'existe plus : il a peut-être déjà été supprimé.");
    return QStringLiteral("La base de données a refusé la suppression.");
}

// ---------------------------------------------------------------- actions

void TRecordForm::ButtonConsultClick()
{
    const QString id = EditId->text().trimmed();
    // Text that is not a whole number is ignored with no message, so a half-typed id does nothing.
    if (!TDataModule1::isWholeNumber(id))
        return;
    const Read r = readRecord(id, 0);
    // A failed read returns at once and leaves the screen as it was.
    if (r == Read::Failed)
        return;
    // An unknown id is reported with the text as typed, and the record is cleared. displayRecord
    // then shows it empty.
    if (r == Read::Empty) {
        Dlg::info(EditId->text() + notFoundText(id));
        clearRecord();
    }
    displayRecord();
    if (r == Read::Found)
        loadDependents();
}

void TRecordForm::navigate(int action, bool needsWholeId)
{
    // No navigation during a session. The identification group is disabled then, but the keys or a
    // caller could still reach here.
    if (m_session->editing())
        return;
    const QString id = EditId->text().trimmed();
    // "Précédent" and "Suivant" move from the number in the field, so they need a whole number.
    // "1er" and "Dernier" do not.
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    // At either end nothing comes back and the shown record stays.
    if (readRecord(id, action) != Read::Found)
        return;
    // Clearing the focus lets displayRecord write the new record's id into the field.
    EditId->clearFocus();
    displayRecord();
    loadDependents();
}

// The action codes: -2 for the first, -1 for the previous, 1 for the next and 2 for the last
// record, relative to the id typed.
void TRecordForm::ButtonFirstClick() { navigate(-2, false); }
void TRecordForm::ButtonPriorClick() { navigate(-1, true); }
void TRecordForm::ButtonNextClick() { navigate(1, true); }
void TRecordForm::ButtonLastClick() { navigate(2, false); }

void TRecordForm::ButtonSearchClick()
{
    if (m_session->editing())
        return;
    const QString key = searchRecord();
    // A search with no choice keeps the text already typed, and a non-empty field is consulted
    // either way.
    if (!key.isEmpty())
        EditId->setText(key);
    if (!EditId->text().isEmpty()) {
        EditId->clearFocus();
        ButtonConsultClick();
    }
}

void TRecordForm::startEditing(bool inserting)
{
    m_session->begin(inserting);
    // Only an update records the stamp of the record as read, which the session receives before
    // any write. A new record has nothing stored to compare.
    if (!inserting)
        m_session->setReadStamp(recordStamp());
    setEditing(true);
    updateButtons();
    // Change handlers are attached and the panels watched only after the panel is enabled and the
    // session has begun.
    attachChangeHandlers();
    m_session->watchPanels();
    // The first field of the panel in tab order; the screen's own buttons
    // may come before it in the chain.
    for (QWidget *w = PanelData->nextInFocusChain(); w && w != PanelData; w = w->nextInFocusChain())
        if (PanelData->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            break;
        }
}

void TRecordForm::ButtonNewClick()
{
    if (m_session->editing())
        return;
    EditId->clearFocus();
    showEmptyRecord();
    // This text is not a whole number. A cancelled creation therefore clears the field and shows
    // the empty record, instead of consulting.
    EditId->setText(QStringLiteral("Création automatique"));
    fillDefaults();
    startEditing(true);
}

void TRecordForm::ButtonModifClick()
{
    if (m_session->editing() || !isStored())
        return;
    startEditing(false);
}

void TRecordForm::ButtonValidClick()
{
    if (!m_session->editing())
        return;
    // Whether this is an insert is read before validation, because the session may end during it.
    const bool inserting = m_session->inserting();
    // Validation yields nothing when a check, the question or the write stops it. The callbacks
    // check the entries, ask the question, write, word a refusal, and re-read the record when it
    // was changed elsewhere.
    const std::optional<WriteResult> r = m_session->validate({
        [this] { return checkEntries(); },
        [this, inserting] { return inserting ? insertQuestion() : updateQuestion(); },
        [this](bool ins) { return writeRecord(ins); },
        [this, inserting](const WriteResult &a) { return refusedMessage(inserting, a); },
        // changed elsewhere: the record as stored now, what was typed kept
        [this] {
            // The re-read returns false when the record can no longer be found. Otherwise the
            // stamp is updated, so the next validation compares with the record as stored now.
            if (readRecord(recordId(), 0) != Read::Found)
                return false;
            showRecord();
            m_session->setReadStamp(recordStamp());
            return true;
        },
    });
    if (!r)
        return;
    // After an insert, the field gets the new id from the write in place of "Création
    // automatique", so the consult below reads the new record.
    if (inserting)
        EditId->setText(r->newId.trimmed());
    // Clearing the focus lets displayRecord rewrite the id. Consulting again shows the record
    // exactly as saved, and the message comes after it.
    EditId->clearFocus();
    ButtonConsultClick();
    const QString msg = savedMessage(inserting, *r);
    if (!msg.isEmpty())
        Dlg::info(msg);
}

void TRecordForm::ButtonCancelClick()
{
    if (!m_session->editing())
        return;
    m_session->end();
    setEditing(false);
    updateButtons();
    // An id that is not a whole number is dropped. For example, "Création automatique" is cleared,
    // and the empty record shows.
    if (!TDataModule1::isWholeNumber(EditId->text().trimmed()))
        EditId->clear();
    if (EditId->text().isEmpty())
        showEmptyRecord();
    else
        ButtonConsultClick();
}

void TRecordForm::ButtonDeleteClick()
{
    if (m_session->editing())
        return;
    // canDelete defaults to "the record is stored".
    if (!canDelete())
        return;
    const QString id = EditId->text().trimmed();
    if (!Dlg::question(deleteQuestion(id)))
        return;
    const WriteResult r = deleteRecord();
    // A delete that did not run returns silently. One that ran but was refused warns and leaves
    // the record shown.
    if (!r.ran)
        return;
    if (!r.accepted()) {
        Dlg::warning(deleteRefusedMessage(r));
        return;
    }
    EditId->clearFocus();
    // After a delete the screen shows the empty record, then the message.
    showEmptyRecord();
    Dlg::info(deletedMessage(r));
}

void TRecordForm::reject()
{
    // Escape and the close button both come here. The session can refuse, and then the dialog
    // stays open.
    if (!m_session->mayClose())
        return;
    QDialog::reject();
}
