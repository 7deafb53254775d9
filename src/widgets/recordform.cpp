#include "recordform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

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
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    return p;
}

} // namespace

bool TRecordForm::WriteResult::accepted(bool inserting) const
{
    if (!ran || !rowChanged)
        return false;
    const QString c = cr.trimmed();
    if (!c.isEmpty() && c != QLatin1String("0"))
        return false;
    return !(inserting && newId.trimmed().isEmpty());
}

TRecordForm::TRecordForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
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
    m_commandButtons = {ButtonModif, ButtonValid, ButtonCancel, ButtonDelete, ButtonPrint};
    arrangeCommandButtons();
    m_recordButtons << ButtonDelete << ButtonPrint;

    // ---- Data ----
    PanelData = new QWidget(this);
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
    connect(EditId, &QLineEdit::returnPressed, this, &TRecordForm::ButtonConsultClick);
    // Typing a number replaces the shown record by the empty one; the typed text stays.
    connect(EditId, &QLineEdit::textEdited, this, [this] {
        if (EditId->isEnabled() && !m_modifying)
            showEmptyRecord(true);
    });
}

TRecordForm::~TRecordForm() = default;

// ---------------------------------------------------------------- helpers

bool TRecordForm::RunChecks(const QList<Check> &checks)
{
    for (const Check &c : checks) {
        if (!c.ok()) {
            Dlg::warning(c.message);
            if (c.focus)
                c.focus->setFocus();
            return false;
        }
    }
    return true;
}

void TRecordForm::addRecordButton(QAbstractButton *button)
{
    if (!m_recordButtons.contains(button))
        m_recordButtons << button;
    updateButtons();
}

void TRecordForm::addCommandButton(QPushButton *button, bool recordBound)
{
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setParent(GroupBoxCommandes);
    m_commandButtons << button;
    arrangeCommandButtons();
    if (recordBound)
        addRecordButton(button);
}

void TRecordForm::arrangeCommandButtons()
{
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

void TRecordForm::whileEditing(const QMetaObject::Connection &c)
{
    m_editConns << c;
}

void TRecordForm::detachChangeHandlers()
{
    for (const QMetaObject::Connection &c : std::as_const(m_editConns))
        QObject::disconnect(c);
    m_editConns.clear();
}

// Every entry of the data panel marks the record as changed while editing.
void TRecordForm::watchPanel()
{
    auto changed = [this] {
        m_dirty = true;
        onDataChanged();
    };
    for (QLineEdit *e : PanelData->findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;   // reported by their owner
        whileEditing(connect(e, &QLineEdit::textEdited, this, changed));
    }
    for (QPlainTextEdit *e : PanelData->findChildren<QPlainTextEdit *>())
        whileEditing(connect(e, &QPlainTextEdit::textChanged, this, changed));
    for (QTextEdit *e : PanelData->findChildren<QTextEdit *>())
        whileEditing(connect(e, &QTextEdit::textChanged, this, changed));
    for (QComboBox *c : PanelData->findChildren<QComboBox *>()) {
        whileEditing(connect(c, &QComboBox::activated, this, changed));
        if (c->isEditable())
            whileEditing(connect(c, &QComboBox::editTextChanged, this, changed));
    }
    for (QAbstractButton *b : PanelData->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            whileEditing(connect(b, &QAbstractButton::clicked, this, changed));
    for (QAbstractSpinBox *s : PanelData->findChildren<QAbstractSpinBox *>())
        whileEditing(connect(s, &QAbstractSpinBox::editingFinished, this, changed));
}

void TRecordForm::updateButtons()
{
    const bool editing = m_modifying;
    const bool stored = isStored();
    ButtonModif->setEnabled(!editing && stored);
    ButtonValid->setEnabled(editing);
    ButtonCancel->setEnabled(editing);
    for (QAbstractButton *b : std::as_const(m_recordButtons))
        b->setEnabled(!editing && stored && recordButtonAvailable(b));
}

void TRecordForm::setEditing(bool editing)
{
    PanelData->setPalette(editing ? m_editPalette : m_readPalette);
    PanelData->setEnabled(editing);
    GroupBoxChgtId->setEnabled(!editing);
}

void TRecordForm::displayRecord(bool keepIdText)
{
    detachChangeHandlers();
    m_modifying = false;
    m_inserting = false;
    m_dirty = false;
    if (!keepIdText && !EditId->hasFocus())
        EditId->setText(recordId());
    showRecord();
    clearDependents();
    setEditing(false);
    updateButtons();
}

void TRecordForm::showEmptyRecord(bool keepIdText)
{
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
    return inserted ? QString() : r.msg;
}

QString TRecordForm::refusedMessage(bool inserting, const WriteResult &r) const
{
    if (!r.msg.trimmed().isEmpty())
        return r.msg;
    if (!r.rowChanged)
        return QStringLiteral("Rien n'a été enregistré : cet enregistrement n'existe plus "
                              "(il a peut-être été supprimé depuis un autre poste).\n"
                              "Vos saisies sont conservées à l'écran.");
    if (inserting)
        return QStringLiteral("La base de données n'a pas créé l'enregistrement.\n"
                              "Vos saisies sont conservées à l'écran.");
    return QStringLiteral("La base de données a refusé la modification.\n"
                          "Vos saisies sont conservées à l'écran.");
}

QString TRecordForm::deletedMessage(const WriteResult &r) const
{
    return r.msg.trimmed().isEmpty() ? QStringLiteral("Suppression effectuée") : r.msg;
}

QString TRecordForm::deleteRefusedMessage(const WriteResult &r) const
{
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
    if (!TDataModule1::isWholeNumber(id))
        return;
    const Read r = readRecord(id, 0);
    if (r == Read::Failed)
        return;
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
    if (m_modifying)
        return;
    const QString id = EditId->text().trimmed();
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    // At either end nothing comes back and the shown record stays.
    if (readRecord(id, action) != Read::Found)
        return;
    EditId->clearFocus();
    displayRecord();
    loadDependents();
}

void TRecordForm::ButtonFirstClick() { navigate(-2, false); }
void TRecordForm::ButtonPriorClick() { navigate(-1, true); }
void TRecordForm::ButtonNextClick() { navigate(1, true); }
void TRecordForm::ButtonLastClick() { navigate(2, false); }

void TRecordForm::ButtonSearchClick()
{
    if (m_modifying)
        return;
    const QString key = searchRecord();
    if (!key.isEmpty())
        EditId->setText(key);
    if (!EditId->text().isEmpty()) {
        EditId->clearFocus();
        ButtonConsultClick();
    }
}

void TRecordForm::startEditing(bool inserting)
{
    m_modifying = true;
    m_inserting = inserting;
    m_dirty = false;
    setEditing(true);
    updateButtons();
    attachChangeHandlers();
    watchPanel();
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
    if (m_modifying)
        return;
    EditId->clearFocus();
    showEmptyRecord();
    EditId->setText(QStringLiteral("Création automatique"));
    fillDefaults();
    startEditing(true);
}

void TRecordForm::ButtonModifClick()
{
    if (m_modifying || !isStored())
        return;
    startEditing(false);
}

void TRecordForm::ButtonValidClick()
{
    if (!m_modifying)
        return;
    // Texts longer than their columns first: the database would cut them or
    // answer with the whole statement.
    const Fields::Overflow over = Fields::tooLong(PanelData);
    if (over.field) {
        Dlg::warning(over.message);
        over.field->setFocus();
        return;
    }
    if (!checkEntries())
        return;
    const bool inserting = m_inserting;
    const QString question = inserting ? insertQuestion() : updateQuestion();
    if (!question.isEmpty() && !Dlg::question(question))
        return;
    const WriteResult r = writeRecord(inserting);
    if (!r.ran)
        return;   // the error box was shown; the entries stay
    if (!r.accepted(inserting)) {
        Dlg::warning(refusedMessage(inserting, r));
        return;
    }
    if (inserting)
        EditId->setText(r.newId.trimmed());
    m_modifying = false;
    m_inserting = false;
    m_dirty = false;
    EditId->clearFocus();
    ButtonConsultClick();
    const QString msg = savedMessage(inserting, r);
    if (!msg.isEmpty())
        Dlg::info(msg);
}

void TRecordForm::ButtonCancelClick()
{
    if (!m_modifying)
        return;
    m_modifying = false;
    m_inserting = false;
    m_dirty = false;
    detachChangeHandlers();
    setEditing(false);
    updateButtons();
    if (!TDataModule1::isWholeNumber(EditId->text().trimmed()))
        EditId->clear();
    if (EditId->text().isEmpty())
        showEmptyRecord();
    else
        ButtonConsultClick();
}

void TRecordForm::ButtonDeleteClick()
{
    if (m_modifying)
        return;
    if (!canDelete())
        return;
    const QString id = EditId->text().trimmed();
    if (!Dlg::question(deleteQuestion(id)))
        return;
    const WriteResult r = deleteRecord();
    if (!r.ran)
        return;
    if (!r.accepted(false)) {
        Dlg::warning(deleteRefusedMessage(r));
        return;
    }
    EditId->clearFocus();
    showEmptyRecord();
    Dlg::info(deletedMessage(r));
}

void TRecordForm::reject()
{
    if (m_modifying && m_dirty
        && !Dlg::question(QStringLiteral("Abandonner les modifications en cours et fermer l'écran ?")))
        return;
    QDialog::reject();
}
