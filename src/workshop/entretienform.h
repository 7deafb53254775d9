#pragma once
// The maintenance sheet screen "Fiches d'entretien": the header (work,
// aircraft, operator, visit and additional work with their labour) is a
// record edited with "Modifier"/"Valider"; the article lines are written
// one at a time from the line entry under their grid while the sheet is
// consulted.  "Facturer" / "Dé-Facturer" invoice the sheet and undo it; an
// invoiced sheet is locked.
#include "entretien.h"
#include "headerlinesform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

class TEntretienForm : public THeaderLinesForm {
    Q_OBJECT
public:
    explicit TEntretienForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TEntretienForm() override;

    // ---- Header
    QGroupBox *GroupBoxTravaux = nullptr, *GroupBoxAppareil = nullptr, *GroupBoxExploitant = nullptr,
              *GroupBoxVisite = nullptr, *GroupBoxSup = nullptr;
    QLineEdit *EditLibTitre = nullptr, *EditDateEnt = nullptr, *EditDateSor = nullptr, *EditHdvEntH = nullptr,
              *EditHdvEntM = nullptr, *EditFac = nullptr, *EditPuMoHt = nullptr, *EditMoTva = nullptr,
              *EditPuMoTtc = nullptr, *EditDcre = nullptr, *EditDmaj = nullptr, *EditTotArt = nullptr,
              *EditTotal = nullptr, *EditTotTva = nullptr;
    QLineEdit *EditIdAirCraft = nullptr, *EditImmat = nullptr, *EditConstructeur = nullptr, *EditModele = nullptr,
              *EditSN = nullptr, *EditPN = nullptr, *EditDatePrmCdn = nullptr, *EditHdvNeuf = nullptr;
    QLineEdit *EditIdClient = nullptr, *EditRaisoc = nullptr, *EditCiv = nullptr, *EditPrenom = nullptr,
              *EditNom = nullptr, *EditDfinactClient = nullptr;
    QPlainTextEdit *MemoTexte1 = nullptr, *MemoTexte2 = nullptr;
    QLineEdit *EditMoVisH = nullptr, *EditMoVisM = nullptr, *EditMtVis = nullptr, *EditMoSupH = nullptr,
              *EditMoSupM = nullptr, *EditMtSup = nullptr;
    QLabel *LabelPuMoHt = nullptr, *LabelMoTva = nullptr, *LabelPuMoTtc = nullptr, *LabelMtVis = nullptr,
           *LabelMtSup = nullptr;
    QPushButton *ButtonSearchAvion = nullptr, *ButtonSearchClient = nullptr, *ButtonMO = nullptr;
    QPushButton *ButtonPdf = nullptr, *ButtonFac = nullptr, *ButtonRechBL = nullptr;

    // ---- Lines
    TAdvStringGrid *GridLignes = nullptr;
    QGroupBox *GroupBoxArticle = nullptr;
    QLineEdit *EditIdLig = nullptr, *EditIdArt = nullptr, *EditLDesArt = nullptr, *EditQte = nullptr,
              *EditPuHt = nullptr, *EditTxTva = nullptr, *EditPuTtc = nullptr;
    QCheckBox *CheckFournis = nullptr;
    QPushButton *ButtonSearchArt = nullptr, *ButtonLigNew = nullptr, *ButtonLigModif = nullptr,
                *ButtonLigValid = nullptr, *ButtonLigCancel = nullptr, *ButtonLigDelete = nullptr;

    const Tentretien &record() const { return m_e; }
    // The activity link file of this screen (it exists only between a
    // choice of activities and the next save or cancel).
    const QString &linkFile() const { return m_linkFile; }
    bool lineEditing() const { return m_line != LineMode::None; }

    void ButtonPrintClick();
    void ButtonPdfClick();
    void ButtonFacClick();
    void ButtonMOClick();
    void ButtonRechBLClick();
    void ButtonSearchAvionClick();
    void ButtonSearchClientClick();
    void ButtonSearchArtClick();
    void EditIdAirCraftExit();
    void EditIdClientExit();
    void EditIdArtExit();
    // Leaving an hours field or a rate: the labour amounts again.
    void refreshLabour();
    // Typing a rate ("ht", "tva" or "ttc" changed by the user).
    void rateTyped(const QString &which);
    void linePriceTyped(const QString &which);
    void CheckFournisClick();

    // Lines: a click on a row loads it into the entry.
    void lineClicked(int row);
    void ButtonLigNewClick();
    void ButtonLigModifClick();
    void ButtonLigValidClick();
    void ButtonLigCancelClick();
    void ButtonLigDeleteClick();

protected:
    Read readRecord(const QString &id, int action) override;
    void clearRecord() override;
    HistoryOf historyOf() const override { return {QStringLiteral("TBENTRETIEN"), QStringLiteral("TBENTRETIENLIG")}; }
    void showRecord() override;
    QString recordId() const override { return m_e.IDENTRETIEN; }
    bool isStored() const override { return !m_e.DCRE.isEmpty(); }
    QString recordStamp() const override { return m_e.STAMP; }
    QString notFoundText(const QString &id) const override;
    WriteResult writeRecord(bool inserting) override;
    WriteResult deleteRecord() override;
    QString searchRecord() override;
    void fillDefaults() override;
    QString insertQuestion() const override { return QString(); }
    QString updateQuestion() const override { return QString(); }
    QString deleteQuestion(const QString &id) const override;
    QString savedMessage(bool, const WriteResult &) const override { return QString(); }
    void setEditing(bool editing) override;
    void attachChangeHandlers() override;
    bool recordButtonAvailable(QAbstractButton *button) const override;

    void readLines() override;
    bool checkHeader() override;

private:
    enum class LineMode { None, New, Modify };
    Tentretien recordFromScreen() const;
    TENTRETIENLIG lineFromScreen() const;
    bool checkLine();
    void showAircraft(const QString &id, bool takeOperator);
    void showOperator(const QString &id);
    void clearLineEntry();
    void setLineEditing(LineMode mode);
    void applyLocks();
    void showTotals();
    void showOperatorColour();
    void removeLinkFile();
    bool invoiced() const { return m_e.BFAC == QLatin1String("Y"); }
    void reloadSheet();

    Tentretien m_e;
    QString m_linkFile;
    QString m_qteUnite;      // of the line's article ("0": whole quantities)
    bool m_afftva = true;
    bool m_wordBl = false;
    LineMode m_line = LineMode::None;
};
