// The equipment screen's item: shown, edited through the session, checked,
// written, moved in the list.
#include "equipementform.h"
#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "editsession.h"
#include "equipementkind.h"
#include "equipsearchform.h"
#include "formfields.h"
#include "itemfields.h"
#include "platform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

using Fields::dateText;
using Fields::validDate;
using ItemFields::choose;
using ItemFields::positionText;

// The item half of the equipment screen: a grid click or a preselection reads one item, and
// showItem fills the fields, colours alert values red and reapplies the visibility rules. New and
// Modify open the editing session. Valid collects the fields into a TEquipement, checks them and
// writes them through the session, which can call back to re-read the stored item and its stamp.
// Delete and Renum work on the stored keys without editing and then reload the grid. m_loading
// marks field changes made by the program so that copyHtToHgv ignores them, and the AD/SB kind
// drops the before-fitting values, the part number and the power-plant rules in collect and
// checkEntries.
const QString ChooseAircraft = QStringLiteral("Veuillez d'abord choisir un appareil.");

// Sets both Text and WindowText, so the colour shows whether w is a line edit or a label; false
// sets black explicitly rather than the palette's default.
void setRed(QWidget *w, bool red)
{
    QPalette p = w->palette();
    const QColor c = red ? QColor(Qt::red) : QColor(Qt::black);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// Turns hour and minute text into a count of minutes through SqlHeureToMin, whose text result is
// parsed; text that is not a number gives 0.
long long minutesOf(const QString &h, const QString &m)
{
    const QString r = TDataModule1::SqlHeureToMin(h.trimmed(), m.trimmed());
    return r.toLongLong();
}

} // namespace

void TEquipementForm::showItem(const TEquipement &e)
{
    // Raised while the fields are filled, so copyHtToHgv does not overwrite the loaded HGV hours
    // with HT while they are being set.
    m_loading = true;
    m_item = e;
    LabelIdEqp->setText(e.IDEQP);
    LabelIdTypeEqp->setText(e.IDTYPEEQP);
    EditDesignation->setText(e.DESIGNATION);
    EditSNEqp->setText(e.SN);
    EditPNEqp->setText(e.PN);
    // A type is chosen only when NEWIDTYPEEQP is a whole number; -1 leaves no type, which
    // checkEntries rejects with noType.
    ComboBoxAta->setCurrentIndex(TDataModule1::isWholeNumber(e.NEWIDTYPEEQP) ? FindTYPEEQPIndex(e.NEWIDTYPEEQP, TABTYPEEQP) : -1);
    choose(ComboBoxSuivi, e.IDTYPESUIVI);
    choose(ComboBoxCalUnit, e.POTCALUNIT);
    choose(ComboBoxAction, e.IDTYPEACTION);
    EditDatePrPose->setText(e.DATEPRPOSE);
    EditHTH->setText(e.HTAVPOSEH);
    EditHTM->setText(e.HTAVPOSEM);
    EditHGVH->setText(e.HDVAVPOSEH);
    EditHGVM->setText(e.HDVAVPOSEM);
    EditDatePose->setText(e.DATEPOSE);
    EditHdvPoseH->setText(e.HDVPOSEH);
    EditHdvPoseM->setText(e.HDVPOSEM);
    EditPotCal->setText(e.POTCAL);
    EditPotHdvH->setText(e.POTHDVH);
    EditPotHdvM->setText(e.POTHDVM);
    EditPotResCal->setText(e.POTRESCAL);
    EditPotResCalUnit->setText(e.POTRESCALUNIT);
    EditPotResHdvH->setText(e.POTRESHDVH);
    EditPotResHdvM->setText(e.POTRESHDVM);
    EditButDate->setText(e.BUTDATE);
    EditButHdvH->setText(e.BUTHDVH);
    EditButHdvM->setText(e.BUTHDVM);
    EditSbRef->setText(e.SB_REF);
    m_loading = false;

    // Every alert field goes back to black first, so red from the previously shown item does not
    // carry over.
    for (QWidget *w : {EditPotResCal, EditPotResCalUnit, EditButDate, EditButHdvH, EditButHdvM, EditPotResHdvH,
                       EditPotResHdvM})
        setRed(w, false);
    if (PotResCalEnAlerte(e.POTRESCAL, m_dm.ParamAlterteJour))
        for (QWidget *w : {EditPotResCal, EditPotResCalUnit, EditButDate})
            setRed(w, true);
    // The hours alert is tested only when the remaining hours are filled, and empty minutes count
    // as zero: hours "12" with minutes "" are tested as minutesOf("12", "0").
    const bool hoursFilled = !e.POTRESHDVH.trimmed().isEmpty();
    if (hoursFilled
        && PotResHdvEnAlerte(QString::number(minutesOf(e.POTRESHDVH, e.POTRESHDVM.isEmpty() ? QStringLiteral("0") : e.POTRESHDVM)),
                             m_dm.ParamAlterteHeure))
        for (QWidget *w : {EditButHdvH, EditButHdvM, EditPotResHdvH, EditPotResHdvM})
            setRed(w, true);

    // m_loading is already false here, so for an item that is not power-plant applyTypeRule copies
    // HT into the hidden HGV fields.
    applyTypeRule();
    applyFollowUpRule();
    applySbRefRule();
    PanelValid->hide();
    PanelCommandes->show();
    // showItem always ends the session, which is how endEditing and a delete leave editing.
    m_session->end();
}

void TEquipementForm::applyTypeRule()
{
    // HGV is shown only for a power-plant type outside AD/SB; with no type chosen, GetAta's result
    // for index -1 decides.
    const bool hgv = !isAdbs() && IsGroupMotoPropulseur(QString::number(GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP)));
    for (QWidget *w : {static_cast<QWidget *>(EditHGVH), static_cast<QWidget *>(EditHGVM),
                       static_cast<QWidget *>(LabelHGV), static_cast<QWidget *>(LabelHGVSep)})
        w->setVisible(hgv);
    if (!hgv)
        copyHtToHgv();
}

void TEquipementForm::copyHtToHgv()
{
    // Items other than power-plant ones have no overhaul of their own: HGV is HT.
    if (m_loading || IsGroupMotoPropulseur(QString::number(GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP))))
        return;
    EditHGVH->setText(EditHTH->text());
    EditHGVM->setText(EditHTM->text());
}

void TEquipementForm::applyFollowUpRule()
{
    ItemFields::applyFollowUpRule({ComboBoxSuivi, EditPotCal, ComboBoxCalUnit, EditPotHdvH, EditPotHdvM});
}

void TEquipementForm::GridClick(int row)
{
    // Row 0 is the header; clicks are ignored while editing, so the item being edited cannot be
    // replaced.
    if (m_session->editing() || row < 1 || row >= GridEquip->rowCount())
        return;
    bool trtok = true;
    // Columns 0 to 3 hold the aircraft, kind, type and item number, in the order GetEquipById
    // takes them.
    const TEquipement e = GetEquipById(m_dm, GridEquip->Cells(0, row), GridEquip->Cells(1, row),
                                       GridEquip->Cells(2, row), GridEquip->Cells(3, row), 0, true, trtok);
    if (!trtok)
        return;
    showItem(e);
    enableItemFields(false);
}

int TEquipementForm::FindRow(const QString &idtypeeqp, const QString &ideqp) const
{
    // Compares trimmed text, so padding in cells or arguments does not hide a match; the first
    // matching row is returned.
    for (int r = 1; r < GridEquip->rowCount(); ++r)
        if (GridEquip->Cells(2, r).trimmed() == idtypeeqp.trimmed() && GridEquip->Cells(3, r).trimmed() == ideqp.trimmed())
            return r;
    return -1;
}

void TEquipementForm::preselectItem(const QString &idtypeeqp, const QString &ideqp)
{
    const int row = FindRow(idtypeeqp, ideqp);
    if (row < 1)
        return;
    // m_loading is raised around the selection for any handler that checks it; the item is then
    // shown by the explicit GridClick.
    m_loading = true;
    GridEquip->selectRow(row);
    m_loading = false;
    GridClick(row);
}

void TEquipementForm::startEditing(bool inserting)
{
    PanelValid->show();
    ButtonFetch->setEnabled(inserting);
    PanelPos->setEnabled(false);
    PanelCommandes->hide();
    PanelTop->setEnabled(false);   // shown, so that nothing moves
    enableItemFields(true);
    GroupBoxHeures->setEnabled(false);
    // The session is begun before the stamp is set; an update carries the stamp read with the
    // item, an insert carries none.
    m_session->begin(inserting);
    if (!inserting)
        m_session->setReadStamp(m_item.STAMP);
    applyTypeRule();
    applyFollowUpRule();
    // Called after the type and follow-up rules have set which fields are enabled and visible.
    m_session->watchPanels();
    EditDesignation->setFocus();
}

void TEquipementForm::endEditing()
{
    // Clears the item, which also ends the session, before the grid is reloaded and the buttons
    // come back.
    showItem(InitEquipement());
    reloadGrid();
    PanelValid->hide();
    PanelCommandes->show();
    PanelTop->setEnabled(true);
    PanelPos->setEnabled(true);
    enableItemFields(false);
    // The hours group is enabled again only when the aircraft has a DCRE.
    GroupBoxHeures->setEnabled(!m_avion.DCRE.isEmpty());
}

void TEquipementForm::ButtonNewEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    showItem(InitEquipement());
    // New-item defaults, set under m_loading: zero hours before fitting, fitting hours from the
    // aircraft's HDVCELLNEUF values, and both dates set to today.
    m_loading = true;
    EditHTH->setText(QStringLiteral("0"));
    EditHTM->setText(QStringLiteral("00"));
    EditHGVH->setText(QStringLiteral("0"));
    EditHGVM->setText(QStringLiteral("00"));
    EditHdvPoseH->setText(m_avion.HDVCELLNEUFH);
    EditHdvPoseM->setText(m_avion.HDVCELLNEUFM);
    const QString today = TDataModule1::FormatDate(Platform::today());
    EditDatePrPose->setText(today);
    EditDatePose->setText(today);
    m_loading = false;
    startEditing(true);
}

void TEquipementForm::ButtonModifEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(m_texts.chooseItem);
        return;
    }
    startEditing(false);
}

TEquipement TEquipementForm::collect() const
{
    // Starting from InitEquipement, fields not set below keep their defaults, such as SB_REF
    // outside AD/SB.
    TEquipement e = InitEquipement();
    e.IDAIRCRAFT = m_avion.ID;
    e.TYPTYPEEQP = typtypeeqp;
    // IDTYPEEQP comes from the hidden label and is the stored type; NEWIDTYPEEQP is the type
    // chosen in the combo, and the two differ when the user changes the type.
    e.IDEQP = LabelIdEqp->text().trimmed();
    e.IDTYPEEQP = LabelIdTypeEqp->text().trimmed();
    const int ata = GetAta(ComboBoxAta->currentIndex(), TABTYPEEQP);
    // A negative ATA means no type was chosen, which gives an empty NEWIDTYPEEQP.
    e.NEWIDTYPEEQP = ata < 0 ? QString() : QString::number(ata);
    if (ComboBoxAta->currentIndex() >= 0)
        e.LIBTYPEEQP = TABTYPEEQP.at(ComboBoxAta->currentIndex()).lib;
    e.DESIGNATION = EditDesignation->text().trimmed();
    e.SN = EditSNEqp->text().trimmed();
    e.PN = EditPNEqp->text().trimmed();
    e.IDTYPESUIVI = positionText(ComboBoxSuivi);
    e.POTCALUNIT = positionText(ComboBoxCalUnit);
    e.IDTYPEACTION = positionText(ComboBoxAction);
    e.DATEPRPOSE = dateText(EditDatePrPose->text());
    e.DATEPOSE = dateText(EditDatePose->text());
    e.HTAVPOSEH = EditHTH->text().trimmed();
    e.HTAVPOSEM = EditHTM->text().trimmed();
    // Outside power-plant types the HGV hours are the HT hours, whatever the hidden fields hold:
    // HT 1200:30 is also written as HGV 1200:30.
    if (IsGroupMotoPropulseur(e.NEWIDTYPEEQP)) {
        e.HDVAVPOSEH = EditHGVH->text().trimmed();
        e.HDVAVPOSEM = EditHGVM->text().trimmed();
    } else {
        e.HDVAVPOSEH = e.HTAVPOSEH;
        e.HDVAVPOSEM = e.HTAVPOSEM;
    }
    e.HDVPOSEH = EditHdvPoseH->text().trimmed();
    e.HDVPOSEM = EditHdvPoseM->text().trimmed();
    e.POTCAL = EditPotCal->text().trimmed();
    e.POTHDVH = EditPotHdvH->text().trimmed();
    e.POTHDVM = EditPotHdvM->text().trimmed();
    if (isAdbs()) {
        // applied at a date and airframe hours; nothing before it
        e.PN.clear();
        e.DATEPRPOSE = e.DATEPOSE;
        e.HTAVPOSEH = e.HDVAVPOSEH = QStringLiteral("0");
        e.HTAVPOSEM = e.HDVAVPOSEM = QStringLiteral("00");
        // The SB reference is taken untrimmed and only for the AD/SB kind.
        e.SB_REF = EditSbRef->text();
    }
    return e;
}

bool TEquipementForm::checkEntries()
{
    const TEquipement e = collect();
    // The type is checked on its own first, because the power-plant count below needs a type.
    if (!EditSession::runChecks({{[this] { return ComboBoxAta->currentIndex() >= 0; }, m_texts.noType, ComboBoxAta}}))
        return false;
    if (!isAdbs() && IsGroupMotoPropulseur(e.NEWIDTYPEEQP)) {
        // The shown item is left out only when it keeps its type.
        const QString except = !m_session->inserting() && e.NEWIDTYPEEQP == e.IDTYPEEQP ? e.IDEQP : QString();
        bool trtok = true;
        // A negative count or trtok false means the count failed, and nothing is written.
        const int n = GetNbeGroupMotoPropulseur(m_dm, e.IDAIRCRAFT, e.TYPTYPEEQP, e.NEWIDTYPEEQP, except, true, trtok);
        if (n < 0 || !trtok)
            return false;
        // When the aircraft already has n items of this power-plant type, adding another needs the
        // user's confirmation.
        if (n > 0
            && !Dlg::question(QStringLiteral("Cet appareil dispose déjà de ") + QString::number(n) + QStringLiteral(" ")
                              + e.LIBTYPEEQP + QStringLiteral("\r\n") + QStringLiteral("Confirmez-vous vouloir en ajouter 1 ?")))
            return false;
    }
    QList<EditSession::Check> checks{
        {[&e] { return !e.DESIGNATION.isEmpty(); }, QStringLiteral("Désignation obligatoire."), EditDesignation},
        {[this] { return ComboBoxSuivi->currentIndex() >= 0; }, QStringLiteral("Type de suivi obligatoire."), ComboBoxSuivi},
    };
    // The before-fitting checks apply only outside AD/SB, where collect has not forced them to
    // zero.
    if (!isAdbs())
        checks << EditSession::Check{[this] { return validDate(EditDatePrPose->text()); },
                                     QStringLiteral("Date de première pose de l'équippement incorrecte"), EditDatePrPose}
               << EditSession::Check{[&e] { return TDataModule1::ControleSaisieHeure(e.HTAVPOSEH, e.HTAVPOSEM, false); },
                                     QStringLiteral("Heure totale avant montage incorrecte."), EditHTH}
               << EditSession::Check{[&e] { return TDataModule1::ControleSaisieHeure(e.HDVAVPOSEH, e.HDVAVPOSEM, false); },
                                     QStringLiteral("Heure depuis GV de l'équipement au moment du montage incorrecte."),
                                     EditHGVH}
               << EditSession::Check{[&e] {
                                         // Total hours must not be below hours since overhaul: HT
                                         // 100:00 with HGV 120:00 fails.
                                         return minutesOf(e.HTAVPOSEH, e.HTAVPOSEM) >= minutesOf(e.HDVAVPOSEH, e.HDVAVPOSEM);
                                     },
                                     QStringLiteral("Statut des équipements au moment de la pose :") + QStringLiteral("\r\n")
                                         + QStringLiteral("Les HT ne peuvent être inféreures aux HGV ."),
                                     EditHTH};
    // The fitting date and hours are checked for both kinds, with the kind's own messages.
    checks << EditSession::Check{[this] { return validDate(EditDatePose->text()); }, m_texts.badDate, EditDatePose}
           << EditSession::Check{[&e] { return TDataModule1::ControleSaisieHeure(e.HDVPOSEH, e.HDVPOSEM, false); },
                                 m_texts.badHours, EditHdvPoseH};
    checks << ItemFields::periodChecks({ComboBoxSuivi, EditPotCal, ComboBoxCalUnit, EditPotHdvH, EditPotHdvM},
                                       ComboBoxAction);
    return EditSession::runChecks(checks);
}

void TEquipementForm::ButtonValidClick()
{
    // The session runs the checks, the write and, when the stored item changed, the re-read; no
    // result leaves the screen in its editing layout.
    const std::optional<ProcAnswer> r = m_session->validate({
        [this] { return checkEntries(); },
        {},
        [this](bool inserting) {
            TEquipement e = collect();
            // The stamp read when editing began, or at the last re-read, goes with the written
            // item.
            e.STAMP = m_session->readStamp();
            ProcAnswer a;
            // CR, MSG and, for an insert, the new IDEQP are read back from e after the call.
            a.ran = UpdateEquipementById(m_dm, e, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
            a.cr = e.CR;
            a.msg = e.MSG;
            if (inserting)
                a.newId = e.IDEQP;
            return a;
        },
        {},
        // changed elsewhere: the item as stored now, what was typed kept
        [this] {
            bool trtok = true;
            const TEquipement e = GetEquipById(m_dm, m_item.IDAIRCRAFT, m_item.TYPTYPEEQP, m_item.IDTYPEEQP,
                                               m_item.IDEQP, 0, true, trtok);
            // Fails when the item cannot be read or no longer exists, shown by an empty IDEQP.
            if (!trtok || e.IDEQP.isEmpty())
                return false;
            showItem(e);
            m_session->setReadStamp(e.STAMP);
            return true;
        },
    });
    if (!r)
        return;
    endEditing();
    if (!r->msg.isEmpty())
        Dlg::info(r->msg);
}

void TEquipementForm::ButtonCancelClick()
{
    if (!m_session->editing())
        return;
    endEditing();
}

void TEquipementForm::ButtonDeleteEqpClick()
{
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(m_texts.chooseItem);
        return;
    }
    if (!Dlg::question(m_texts.deleteQuestion))
        return;
    // Delete uses the collected item only for its keys and aircraft.
    TEquipement e = collect();
    // the stored keys, whatever the type list shows
    e.NEWIDTYPEEQP = e.IDTYPEEQP;
    // The screen is cleared only when the delete returns true; its message is shown either way.
    if (UpdateEquipementById(m_dm, e, QStringLiteral("delete"))) {
        showItem(InitEquipement());
        reloadGrid();
        PanelTop->setEnabled(true);
        enableItemFields(false);
    }
    if (!e.MSG.isEmpty())
        Dlg::info(e.MSG);
}

void TEquipementForm::Renum(const QString &sens)
{
    if (m_session->editing())
        return;
    if (!aircraftShown()) {
        Dlg::info(ChooseAircraft);
        return;
    }
    if (!itemChosen()) {
        Dlg::info(m_texts.chooseItem);
        return;
    }
    TEquipement e = collect();
    // Renumbering, like deleting, works on the stored type, not on the type shown in the combo.
    e.NEWIDTYPEEQP = e.IDTYPEEQP;
    if (!RenumEquipementById(m_dm, e, sens))
        return;
    // A CR other than "0" is shown as a warning, and the grid is still reloaded.
    if (e.CR.trimmed() != QLatin1String("0"))
        Dlg::warning(e.MSG);
    reloadGrid();
    // Item numbers repeat across types: find the row by both.
    if (FindRow(e.IDTYPEEQP, e.IDEQP) > 0)
        preselectItem(e.IDTYPEEQP, e.IDEQP);
    else
        showItem(InitEquipement());
}

void TEquipementForm::ButtonFetchClick()
{
    // Fetching is only for a new item; the search dialog is given the kind through
    // m_dm.typeeqpsearch.
    if (!m_session->inserting())
        return;
    m_dm.typeeqpsearch = typtypeeqp;
    int result = QDialog::Rejected;
    {
        // The dialog is scoped so that it is closed before its choice, left in m_dm.eqpsearch, is
        // copied.
        TEqpVisADSearchForm f(m_dm, this);
        result = Dlg::exec(&f);
    }
    // Nothing is copied when the dialog was cancelled, returned no item, or the type combo is
    // disabled.
    if (result != QDialog::Accepted || !m_dm.eqpsearch || !ComboBoxAta->isEnabled())
        return;
    const TEquipement &s = *m_dm.eqpsearch;
    m_loading = true;
    if (TDataModule1::isWholeNumber(s.IDTYPEEQP))
        ComboBoxAta->setCurrentIndex(FindTYPEEQPIndex(s.IDTYPEEQP, TABTYPEEQP));
    choose(ComboBoxSuivi, s.IDTYPESUIVI);
    EditDesignation->setText(s.DESIGNATION);
    EditSNEqp->setText(s.SN);
    EditPotCal->setText(s.POTCAL);
    choose(ComboBoxCalUnit, s.POTCALUNIT);
    EditPotHdvH->setText(s.POTHDVH);
    EditPotHdvM->setText(s.POTHDVM);
    choose(ComboBoxAction, s.IDTYPEACTION);
    m_loading = false;
    applyTypeRule();
    applyFollowUpRule();
    applySbRefRule();
    // The SB reference is copied only for AD/SB and only when its group is visible for this type.
    if (isAdbs() && GroupBoxSbRef->isVisibleTo(this))
        EditSbRef->setText(s.SB_REF);
}
