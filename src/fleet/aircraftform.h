#pragma once
// The aircraft screen "Appareils": one aircraft at a time, consulting and
// editing (the record screen), its operator, its airframe hours and their
// additions, and the items of the aircraft below.  The data panel is laid
// out in aircraftform.ui.
#include "aircraft.h"
#include "recordform.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;

class TAircraftForm : public TRecordForm {
    Q_OBJECT
public:
    explicit TAircraftForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TAircraftForm() override;

    const TAvion &avion() const { return m_avion; }

    // Identification: the id field "N° interne" (the base's EditId).
    QLineEdit *EditIdAirCraft = nullptr;
    // Commands of later screens, disabled until they exist.
    QPushButton *ButtonKardex = nullptr, *ButtonCarte = nullptr, *ButtonBL = nullptr;
    // Data
    QGroupBox *GroupBoxInfo = nullptr, *GroupBoxHeures = nullptr, *GroupBoxDates = nullptr,
              *GroupBoxExploitant = nullptr;
    QComboBox *ComboBoxConstructeur = nullptr, *ComboBoxModele = nullptr;
    QPushButton *ButtonAddConstructeur = nullptr;
    QLineEdit *EditDdebact = nullptr, *EditDfinact = nullptr, *EditSN = nullptr, *EditPN = nullptr,
              *EditImmat = nullptr, *EditDatePrmCdn = nullptr, *EditMtow = nullptr;
    QPlainTextEdit *MemoTexteLibre = nullptr;
    QLineEdit *EditDerVisH = nullptr, *EditDerVisM = nullptr, *EditDerRgH = nullptr, *EditDerRgM = nullptr,
              *EditNeufH = nullptr, *EditNeufM = nullptr, *EditAddH = nullptr, *EditAddM = nullptr,
              *EditRgPerCal = nullptr, *EditRgPerHdv = nullptr, *EditDateDerRg = nullptr;
    QPushButton *ButtonAddHour = nullptr, *ButtonCalcul = nullptr, *ButtonHisto = nullptr;
    QLineEdit *EditDcre = nullptr, *EditCopecre = nullptr, *EditDmaj = nullptr, *EditCopemaj = nullptr;
    QLineEdit *EditIdClient = nullptr;
    QPushButton *ButtonSearchClient = nullptr;
    QLineEdit *EditCiv = nullptr, *EditRaisoc = nullptr, *EditPrenom = nullptr, *EditNom = nullptr,
              *EditDfinactClient = nullptr;
    // Items of the aircraft
    QGroupBox *GroupBoxEquip = nullptr, *GroupBoxAdbs = nullptr;
    TAdvStringGrid *GridEquip = nullptr, *GridAdbs = nullptr;
    QPushButton *ButtonDetailsEquip = nullptr, *ButtonDetailsAdbs = nullptr;

    void ButtonPrintClick();
    void EditIdClientExit();
    void ButtonSearchClientClick();
    void ButtonAddConstructeurClick();   // the manufacturer list, then back with what was typed
    void ButtonAddHourClick();
    void ButtonCalculClick();
    void ButtonHistoClick();
    void ButtonDetailsEquipClick();
    void ButtonDetailsAdbsClick();
    // A new work order for this aircraft, when they are kept in the database.
    void ButtonBLClick();
    void ComboBoxConstructeurChange();

    // The aircraft sheet "appareil_" + id + ".pdf"; returns the file written.
    QString PrintSheet(const QString &id);

protected:
    Read readRecord(const QString &id, int action) override;
    void clearRecord() override;
    void showRecord() override;
    QString recordId() const override { return m_avion.ID; }
    bool isStored() const override { return !m_avion.DCRE.isEmpty(); }
    QString recordStamp() const override { return m_avion.STAMP; }
    QString notFoundText(const QString &id) const override;
    WriteResult writeRecord(bool inserting) override;
    void loadDependents() override;
    void clearDependents() override;
    QString searchRecord() override;
    void fillDefaults() override;
    bool checkEntries() override;
    QString insertQuestion() const override;
    QString deleteQuestion(const QString &id) const override;
    WriteResult deleteRecord() override;
    void setEditing(bool editing) override;
    bool recordButtonAvailable(QAbstractButton *button) const override;
    void attachChangeHandlers() override;
    HistoryOf historyOf() const override { return {QStringLiteral("TBAVION"), QString()}; }
    void prepareHistory(THistoriqueForm &f) override;

    void keyPressEvent(QKeyEvent *e) override;

private:
    TAvion collect() const;
    void loadModeles();
    void clearOperator();
    void colourOperator(bool red);
    void openItems(const QString &name, const TAdvStringGrid *grid);

    TAvion m_avion;
    bool m_inExit = false;
    bool m_blWord = false;   // "TYPEBL" is "WORD": the word-processor document
};
