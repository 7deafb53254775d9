#pragma once
// The aircraft at the top of the screens that edit what belongs to one
// aircraft (visits, visit items): its identification ("N° (interne)",
// "...", "Consulter", "1er", "Précédent", "Suivant", "Dernier"), a
// read-only summary, its airframe hours and RG periodicity.  The screen's
// own buttons go into PanelButtons.  Changing the number shows the empty
// aircraft; while the screen is busy (editing) nothing is read.
#include "aircraft.h"

#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataModule1;
namespace Ui {
class AircraftTopPanel;
}

class TAircraftPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAircraftPanel(QWidget *parent = nullptr);
    ~TAircraftPanel() override;

    void setDataModule(TDataModule1 *dm) { m_dm = dm; }
    // While it answers true, reading another aircraft is ignored.
    std::function<bool()> busy;

    const TAvion &avion() const { return m_avion; }
    bool aircraftShown() const { return !m_avion.IMMAT.trimmed().isEmpty(); }
    bool stored() const { return !m_avion.DCRE.isEmpty(); }

    QGroupBox *GroupBoxChgtId = nullptr, *GroupBoxInfo = nullptr, *GroupBoxHeures = nullptr;
    QLineEdit *EditIdAirCraft = nullptr;
    QPushButton *ButtonSearch = nullptr, *ButtonConsult = nullptr, *ButtonFirst = nullptr, *ButtonPrior = nullptr,
                *ButtonNext = nullptr, *ButtonLast = nullptr;
    QWidget *PanelButtons = nullptr;
    // A button of the screen in the identification group.
    void addButton(QPushButton *b);

    void ButtonConsultClick();
    void ButtonFirstClick() { navigate(-2, false); }
    void ButtonPriorClick() { navigate(-1, true); }
    void ButtonNextClick() { navigate(1, true); }
    void ButtonLastClick() { navigate(2, false); }
    void ButtonSearchClick();
    // Shows the aircraft (the empty one: InitAvion()) without reading.
    void showAircraft(const TAvion &a);
    // Sets the number without showing the empty aircraft, then "Consulter".
    void consult(const QString &id);

    // The aircraft search list; the number chosen, empty when none.
    static QString chooseAircraft(TDataModule1 &dm, QWidget *parent);

signals:
    // After every change of the aircraft shown (the empty one included).
    void aircraftShownChanged();

private:
    void navigate(int action, bool needsWholeId);
    bool isBusy() const { return busy && busy(); }

    std::unique_ptr<Ui::AircraftTopPanel> ui;
    TDataModule1 *m_dm = nullptr;
    TAvion m_avion;
    bool m_loading = false;
};
