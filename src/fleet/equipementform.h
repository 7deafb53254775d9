#pragma once
// The equipment screen "Equipements": an aircraft chosen at the top, shown
// read-only with its airframe hours; its tracked items listed below and
// edited one at a time.  The repetitive AD/SB screen (TADBSRepForm) is this
// screen with the kind "ABS": its captions and messages (equipementkind.h),
// no state before fitting, no part number, no power-plant rules, and a
// "Référence SB" for types other than "BS".  The layout is
// equipementform.ui; the item is edited through the editing session.
#include "aircraft.h"
#include "equipement.h"

#include <QDialog>
#include <memory>

class EditSession;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;
struct ItemKindTexts;
namespace Ui {
class EquipementForm;
}

class TEquipementForm : public QDialog {
    Q_OBJECT
public:
    explicit TEquipementForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TEquipementForm() override;

    QString typtypeeqp;
    bool isAdbs() const { return typtypeeqp == QLatin1String("ABS"); }
    TTABTYPEEQP TABTYPEEQP;
    bool Modifying() const;   // editing the item, inserting or not
    bool Inserting() const;

    const TAvion &avion() const { return m_avion; }

    // Identification of the aircraft
    QWidget *PanelTop = nullptr;
    QGroupBox *GroupBoxChgtId = nullptr;
    QLineEdit *EditIdAirCraft = nullptr;
    QPushButton *ButtonSearch = nullptr, *ButtonConsult = nullptr, *ButtonFirst = nullptr,
                *ButtonPrior = nullptr, *ButtonNext = nullptr, *ButtonLast = nullptr,
                *ButtonPrint = nullptr, *ButtonKardex = nullptr, *ButtonCarte = nullptr,
                *ButtonCopy = nullptr;
    // The aircraft, read-only, and its hours
    QGroupBox *GroupBoxInfo = nullptr, *GroupBoxHeures = nullptr;
    QLineEdit *EditConstructeur = nullptr, *EditModele = nullptr, *EditDdebact = nullptr,
              *EditDfinact = nullptr, *EditSN = nullptr, *EditPN = nullptr, *EditImmat = nullptr;
    QLineEdit *EditNeufH = nullptr, *EditNeufM = nullptr, *EditDerRgH = nullptr, *EditDerRgM = nullptr,
              *EditDerVisH = nullptr, *EditDerVisM = nullptr, *EditAddH = nullptr, *EditAddM = nullptr;
    QPushButton *ButtonAddHour = nullptr;
    // The item
    QGroupBox *GroupBoxEquip = nullptr;
    QWidget *PanelCommandes = nullptr, *PanelItem = nullptr, *PanelAta = nullptr;
    QPushButton *ButtonNewEqp = nullptr, *ButtonModifEqp = nullptr, *ButtonDeleteEqp = nullptr;
    QPushButton *ButtonHistory = nullptr;   // "Historique", the manager's
    QLineEdit *EditDesignation = nullptr, *EditSNEqp = nullptr, *EditPNEqp = nullptr;
    QComboBox *ComboBoxSuivi = nullptr, *ComboBoxAta = nullptr, *ComboBoxCalUnit = nullptr,
              *ComboBoxAction = nullptr;
    QGroupBox *GroupBoxAvMontage = nullptr, *GroupBoxMontage = nullptr, *GroupBoxPot = nullptr,
              *GroupBoxAction = nullptr, *GroupBoxPotRes = nullptr, *GroupBoxButee = nullptr;
    QLineEdit *EditDatePrPose = nullptr, *EditHTH = nullptr, *EditHTM = nullptr, *EditHGVH = nullptr,
              *EditHGVM = nullptr, *EditDatePose = nullptr, *EditHdvPoseH = nullptr, *EditHdvPoseM = nullptr,
              *EditPotCal = nullptr, *EditPotHdvH = nullptr, *EditPotHdvM = nullptr;
    QLabel *LabelHGV = nullptr, *LabelHGVSep = nullptr;
    QLineEdit *EditPotResCal = nullptr, *EditPotResCalUnit = nullptr, *EditPotResHdvH = nullptr,
              *EditPotResHdvM = nullptr, *EditButDate = nullptr, *EditButHdvH = nullptr, *EditButHdvM = nullptr;
    QLabel *LabelIdEqp = nullptr, *LabelIdTypeEqp = nullptr;   // the shown item's keys, hidden
    QGroupBox *GroupBoxSbRef = nullptr;   // AD/SB only
    QLineEdit *EditSbRef = nullptr;
    // Edit bar
    QWidget *PanelValid = nullptr;
    QPushButton *ButtonValid = nullptr, *ButtonCancel = nullptr, *ButtonFetch = nullptr;
    // List and positions
    TAdvStringGrid *GridEquip = nullptr;
    QWidget *PanelPos = nullptr;
    QPushButton *ButtonPosFirst = nullptr, *ButtonPosLast = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr;

    void ButtonConsultClick();
    void ButtonFirstClick() { navigate(-2, false); }
    void ButtonPriorClick() { navigate(-1, true); }
    void ButtonNextClick() { navigate(1, true); }
    void ButtonLastClick() { navigate(2, false); }
    void ButtonSearchClick();
    void ButtonPrintClick();
    void ButtonCopyClick();
    void ButtonAddHourClick();
    void ButtonNewEqpClick();
    void ButtonModifEqpClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteEqpClick();
    void ButtonFetchClick();
    void Renum(const QString &sens);   // "-2" first, "-1" up, "1" down, "2" last
    void GridClick(int row);

    // The data row of that type and item number, -1 when none.
    int FindRow(const QString &idtypeeqp, const QString &ideqp) const;
    // Selects and shows that item when it is listed (an alert's item).
    void preselectItem(const QString &idtypeeqp, const QString &ideqp);

    void reject() override;

protected:
    // The screen of a kind of tracked item: "EQP" or "ABS".
    TEquipementForm(TDataModule1 &dm, const QString &kind, QWidget *parent);

private:
    void applyKindTexts();
    void applySbRefRule();
    void bindFields();
    void setUpFields();
    void navigate(int action, bool needsWholeId);
    void idChanged();
    void showAircraft(const TAvion &a);
    void showItem(const TEquipement &e);
    TEquipement collect() const;
    bool checkEntries();
    void startEditing(bool inserting);
    void endEditing();
    void enableItemFields(bool on);
    void reloadGrid();
    void applyTypeRule();
    void applyFollowUpRule();
    void copyHtToHgv();
    bool aircraftShown() const;
    bool itemChosen() const;

    std::unique_ptr<Ui::EquipementForm> ui;
    const ItemKindTexts &m_texts;
    EditSession *m_session = nullptr;
    TDataModule1 &m_dm;
    TAvion m_avion;
    TEquipement m_item;       // the item shown, as read
    bool m_loading = false;   // fields set by the program: no reactions
};
