#pragma once
// The purchase order screen "Commandes aux fournisseurs": the header
// (dates, supplier and his address as printed, delivery text, VAT rate,
// the database's totals) over its lines, both saved together.  A
// reception date declares the order received: the database then moves
// the stock of the managed articles.
#include "commande.h"
#include "headerlinesform.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TCommandeForm : public THeaderLinesForm {
    Q_OBJECT
public:
    explicit TCommandeForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TCommandeForm() override;

    QLineEdit *EditDCde = nullptr, *EditDRecept = nullptr, *EditIdFournis = nullptr, *EditTTva = nullptr,
              *EditPTHtx = nullptr, *EditPTTva = nullptr, *EditPTTtc = nullptr, *EditDcre = nullptr,
              *EditDmaj = nullptr, *EditCopecre = nullptr, *EditCopemaj = nullptr;
    QPushButton *ButtonSearchFournis = nullptr;
    // "..." of the lines: the article search, its code into the chosen line.
    QPushButton *ButtonSearchArt = nullptr;
    QPlainTextEdit *MemoAdrFournis = nullptr, *MemoTexteLibre = nullptr;
    TAdvStringGrid *GridLignes = nullptr;
    QString TTvaDef;

    const TCommande &record() const { return m_cde; }

    // Leaving the supplier field: his address.
    void EditIdFournisExit();
    void ButtonSearchFournisClick();
    void ButtonSearchArtClick();
    void ButtonPrintClick();

protected:
    Read readRecord(const QString &id, int action) override;
    void clearRecord() override;
    HistoryOf historyOf() const override { return {QStringLiteral("TBCOMMANDE"), QStringLiteral("TBLIGCOMMANDE")}; }
    void showRecord() override;
    QString recordId() const override { return m_cde.IDCDE; }
    bool isStored() const override { return !m_cde.DCRE.isEmpty(); }
    QString recordStamp() const override { return m_cde.STAMP; }
    QString notFoundText(const QString &id) const override;
    WriteResult writeRecord(bool inserting) override;
    WriteResult deleteRecord() override;
    void fillDefaults() override;
    QString searchRecord() override;
    QString insertQuestion() const override { return QString(); }
    QString updateQuestion() const override { return QString(); }
    QString deleteQuestion(const QString &id) const override;
    QString savedMessage(bool inserted, const WriteResult &r) const override;
    QString deletedMessage(const WriteResult &r) const override;
    void attachChangeHandlers() override;

    void readLines() override;
    void newLine(int which, int row) override;
    bool checkHeader() override;
    bool checkLines() override;
    void setEditing(bool editing) override;

private:
    void articleTyped(int row);
    void showLineTotal(int row);
    // The totals including VAT of the header and of every line, from the rate typed.
    void rateTyped();

    TCommande m_cde;
    QStringList m_storedLines;   // the line numbers read
};
