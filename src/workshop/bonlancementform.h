#pragma once
// The work order screen "Bon de Lancement": the header (aircraft, operator,
// date, nature of work and visas, document control) over the situation of
// the aircraft at the end of the work (airframe, engines, propellers), both
// saved together.
#include "bonlancement.h"
#include "headerlinesform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

class TBonLancementForm : public THeaderLinesForm {
    Q_OBJECT
public:
    explicit TBonLancementForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TBonLancementForm() override;

    QLineEdit *EditIdBon = nullptr;
    QPushButton *ButtonKardex = nullptr;   // "Impression Kardex"
    QGroupBox *GroupBoxAppareil = nullptr, *GroupBoxExploitant = nullptr;
    QLineEdit *EditIdAirCraft = nullptr, *EditImmat = nullptr, *EditConstructeur = nullptr, *EditModele = nullptr,
              *EditSN = nullptr, *EditPN = nullptr, *EditDatePrmCdn = nullptr, *EditHdvNeuf = nullptr;
    QPushButton *ButtonSearchAvion = nullptr;
    QLineEdit *EditIdClient = nullptr, *EditCiv = nullptr, *EditRaisoc = nullptr, *EditPrenom = nullptr,
              *EditNom = nullptr, *EditDfinactClient = nullptr;
    QLineEdit *EditDBon = nullptr, *EditDcre = nullptr, *EditDmaj = nullptr;
    QLabel *LabelImmatTitre = nullptr;
    QPlainTextEdit *MemoNatTrvVis = nullptr, *MemoNatTrvPgm = nullptr, *MemoVisaLanc = nullptr,
                   *MemoVisaExec = nullptr, *MemoVisaCNLanc = nullptr, *MemoVisaCNExec = nullptr,
                   *MemoTrvSup = nullptr, *MemoTrvSupLanc = nullptr, *MemoTrvSupExec = nullptr,
                   *MemoTrvReport = nullptr;
    QLineEdit *EditLibCN = nullptr, *EditLibSB = nullptr;
    QLineEdit *EditAmendPage = nullptr, *EditAmendEdit = nullptr, *EditAmendNum = nullptr, *EditAmendDate = nullptr;
    TAdvStringGrid *GridSituation = nullptr;

    const TBonLancement &record() const { return m_bl; }

    // A new work order for this aircraft (the aircraft screen's "Bon Lancement").
    void NewForAircraft(const QString &idaircraft);
    // Leaving the aircraft field: the aircraft, its operator and its situation.
    void EditIdAirCraftExit();
    void ButtonSearchAvionClick();
    void ButtonPrintClick();
    void ButtonKardexClick();

protected:
    Read readRecord(const QString &id, int action) override;
    void clearRecord() override;
    void showRecord() override;
    QString recordId() const override { return m_bl.IDBON; }
    bool isStored() const override { return !m_bl.DCRE.isEmpty(); }
    QString recordStamp() const override { return m_bl.STAMP; }
    QString notFoundText(const QString &id) const override;
    WriteResult writeRecord(bool inserting) override;
    WriteResult deleteRecord() override;
    QString searchRecord() override;
    void fillDefaults() override;
    QString insertQuestion() const override { return QString(); }
    QString updateQuestion() const override { return QString(); }
    QString deleteQuestion(const QString &id) const override;
    QString savedMessage(bool inserted, const WriteResult &r) const override;
    QString deletedMessage(const WriteResult &r) const override;
    void setEditing(bool editing) override;
    void attachChangeHandlers() override;
    bool recordButtonAvailable(QAbstractButton *button) const override;

    void readLines() override;
    bool checkHeader() override;
    bool checkLines() override;

private:
    TBonLancement recordFromScreen() const;
    void showAircraft(const TAvion *a);
    void showLines(const QList<TBonLancementEqp> &lines);
    void setupGrid();

    TBonLancement m_bl;
    QString m_shownAircraft;   // the aircraft whose situation the grid shows
};
