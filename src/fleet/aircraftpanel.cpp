/*
 * Keeps the aircraft summary at the top of the screens. A number typed in EditIdAirCraft is read
 * with GetAvionById, and showAircraft copies the result into read-only fields, keeps it in m_avion
 * and emits aircraftShownChanged. Consult, search and the four navigation buttons all end in
 * ButtonConsultClick, the last three by way of consult(). Each entry point first gives up while
 * busy answers true or no data module is set. m_loading lets consult set the number without the
 * text-change handler emptying the summary first.
 */
#include "aircraftpanel.h"
#include "ui_aircraftpanel.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"

#include <QHBoxLayout>

TAircraftPanel::TAircraftPanel(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::AircraftTopPanel>())
{
    ui->setupUi(this);
    GroupBoxChgtId = ui->GroupBoxChgtId;
    GroupBoxInfo = ui->GroupBoxInfo;
    GroupBoxHeures = ui->GroupBoxHeures;
    EditIdAirCraft = ui->EditIdAirCraft;
    ButtonSearch = ui->ButtonSearch;
    ButtonConsult = ui->ButtonConsult;
    ButtonFirst = ui->ButtonFirst;
    ButtonPrior = ui->ButtonPrior;
    ButtonNext = ui->ButtonNext;
    ButtonLast = ui->ButtonLast;
    PanelButtons = ui->PanelButtons;
    // Every summary field is display only; its value comes from showAircraft, never from typing.
    for (QLineEdit *e : {ui->EditConstructeur, ui->EditModele, ui->EditSN, ui->EditPN, ui->EditImmat, ui->EditDdebact,
                         ui->EditDfinact, ui->EditNeufH, ui->EditNeufM, ui->EditDerRgH, ui->EditDerRgM, ui->EditDerVisH,
                         ui->EditDerVisM, ui->EditRgPerCal, ui->EditRgPerHdv})
        Fields::setupReadOnly(e);
    for (QLineEdit *e : {ui->EditDdebact, ui->EditDfinact})
        Fields::fitDate(e);
    for (QLineEdit *e : {ui->EditNeufH, ui->EditDerRgH, ui->EditDerVisH, ui->EditRgPerCal, ui->EditRgPerHdv})
        Fields::fitHours(e);
    for (QLineEdit *e : {ui->EditNeufM, ui->EditDerRgM, ui->EditDerVisM})
        Fields::fitMinutes(e);

    // Any edit of the number shows the empty aircraft, so the fields never describe an aircraft
    // under a different number. Consult skips this through m_loading because it reads the record
    // right after.
    connect(EditIdAirCraft, &QLineEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        // whatever is shown belongs to another number now
        showAircraft(InitAvion());
    });
    connect(EditIdAirCraft, &QLineEdit::returnPressed, this, &TAircraftPanel::ButtonConsultClick);
    connect(ButtonConsult, &QPushButton::clicked, this, &TAircraftPanel::ButtonConsultClick);
    connect(ButtonSearch, &QPushButton::clicked, this, &TAircraftPanel::ButtonSearchClick);
    connect(ButtonFirst, &QPushButton::clicked, this, &TAircraftPanel::ButtonFirstClick);
    connect(ButtonPrior, &QPushButton::clicked, this, &TAircraftPanel::ButtonPriorClick);
    connect(ButtonNext, &QPushButton::clicked, this, &TAircraftPanel::ButtonNextClick);
    connect(ButtonLast, &QPushButton::clicked, this, &TAircraftPanel::ButtonLastClick);
}

TAircraftPanel::~TAircraftPanel() = default;

void TAircraftPanel::addButton(QPushButton *b)
{
    // Inserting at count() - 1 keeps the row's last layout item last, with added buttons ahead of
    // it. The cast relies on PanelButtons having a QHBoxLayout.
    auto *l = static_cast<QHBoxLayout *>(PanelButtons->layout());
    l->insertWidget(l->count() - 1, b);
}

void TAircraftPanel::showAircraft(const TAvion &a)
{
    m_avion = a;
    ui->EditConstructeur->setText(a.CONSTRUCTEUR);
    ui->EditModele->setText(a.MODELE);
    ui->EditSN->setText(a.SN);
    ui->EditPN->setText(a.PN);
    ui->EditImmat->setText(a.IMMAT);
    ui->EditDdebact->setText(a.DDEBACT);
    ui->EditDfinact->setText(a.DFINACT);
    ui->EditNeufH->setText(a.HDVCELLNEUFH);
    ui->EditNeufM->setText(a.HDVCELLNEUFM);
    ui->EditDerRgH->setText(a.HDVCELLDERRGH);
    ui->EditDerRgM->setText(a.HDVCELLDERRGM);
    ui->EditDerVisH->setText(a.HDVCELLDERVISH);
    ui->EditDerVisM->setText(a.HDVCELLDERVISM);
    ui->EditRgPerCal->setText(a.RGPERCAL);
    ui->EditRgPerHdv->setText(a.RGPERHDV);
    // Hours are usable only for a stored aircraft, one with a creation date. The empty aircraft
    // disables the group.
    GroupBoxHeures->setEnabled(stored());
    emit aircraftShownChanged();
}

void TAircraftPanel::ButtonConsultClick()
{
    if (isBusy() || !m_dm)
        return;
    // Only a whole number is looked up; other text leaves the summary as it is.
    const QString id = EditIdAirCraft->text().trimmed();
    if (!TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    // Action 0 reads exactly this number. A failed read (trtok false) leaves the summary
    // unchanged.
    const TAvion a = GetAvionById(*m_dm, id, 0, true, trtok);
    if (!trtok)
        return;
    // An unknown number comes back with an empty ID: the user is told, and the empty aircraft is
    // still shown.
    if (a.ID.isEmpty())
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
    showAircraft(a);
}

void TAircraftPanel::consult(const QString &id)
{
    m_loading = true;
    EditIdAirCraft->setText(id);
    m_loading = false;
    ButtonConsultClick();
}

void TAircraftPanel::navigate(int action, bool needsWholeId)
{
    if (isBusy() || !m_dm)
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    if (needsWholeId && !TDataModule1::isWholeNumber(id))
        return;
    bool trtok = true;
    // Without a whole number the id passed is empty. First (-2) and Last (2) therefore still work
    // from a blank or "abc" field, while Prior and Next return early because they need a number to
    // step from.
    const TAvion a = GetAvionById(*m_dm, TDataModule1::isWholeNumber(id) ? id : QString(), action, true, trtok);
    // No neighbour (empty ID) or a failed read leaves the current aircraft shown. Otherwise
    // consult reads the found number again so that the field and the summary agree.
    if (!trtok || a.ID.isEmpty())
        return;
    consult(a.ID);
}

QString TAircraftPanel::chooseAircraft(TDataModule1 &dm, QWidget *parent)
{
    // Clearing idclientsearch makes the list show every aircraft, not one operator's.
    dm.idclientsearch.clear();
    {
        // The pick is written into the data module's idsearch, so the form can be destroyed before
        // the key is read.
        TAircraftSearchNameForm f(dm, parent);
        Dlg::exec(&f);
    }
    const QString key = dm.idsearch.trimmed();
    // Cleared after reading so a later caller never takes a stale pick.
    dm.idsearch.clear();
    return key;
}

void TAircraftPanel::ButtonSearchClick()
{
    if (isBusy() || !m_dm)
        return;
    const QString key = chooseAircraft(*m_dm, window());
    if (!key.isEmpty())
        consult(key);
}
