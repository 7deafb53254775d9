#pragma once
// "Articles et stocks": every article in the grid, one edited in the panel
// above it (articleform.ui).  List mode: the grid and the commands; edit
// mode ("Nouveau", "Modifier"): the panel, "Valider" and "Annuler".  The six
// money fields recompute each other as the user types, exactly as the
// database computes its view (money.h).  The position buttons move the
// shown article in the list (its code).
#include "article.h"

#include <QDialog>
#include <memory>

class EditSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAdvStringGrid;
class TDataModule1;
namespace Ui { class ArticleForm; }

class TArticleForm : public QDialog {
    Q_OBJECT
public:
    explicit TArticleForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TArticleForm() override;

    bool Modifying() const;
    bool Inserting() const;
    bool AffTva = false;
    QString TTvaDef;
    TTabFamArticle TabFamArticle;

    QWidget *PanelData = nullptr;
    QLineEdit *EditIdArt = nullptr, *EditLib = nullptr, *EditPN = nullptr, *EditStock = nullptr,
              *EditAlerte = nullptr, *EditPAHT = nullptr, *EditPATTC = nullptr, *EditTva = nullptr,
              *EditPVHT = nullptr, *EditPVTTC = nullptr, *EditMarge = nullptr, *EditFournis = nullptr,
              *EditFournis1 = nullptr, *EditFournis2 = nullptr;
    QComboBox *ComboFamille = nullptr, *ComboQte = nullptr;
    QCheckBox *CheckStock = nullptr;
    QLabel *LabelPAHT = nullptr, *LabelPATTC = nullptr, *LabelTva = nullptr, *LabelPVHT = nullptr,
           *LabelPVTTC = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonModif = nullptr, *ButtonDelete = nullptr, *ButtonPrint = nullptr,
                *ButtonExport = nullptr, *ButtonValid = nullptr, *ButtonCancel = nullptr, *ButtonFournis = nullptr,
                *ButtonPosFirst = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr, *ButtonPosLast = nullptr;
    TAdvStringGrid *Grid = nullptr;

    // Shows an article and ends the editing; fillArticle only shows it.
    void showArticle(const TArticle &a);
    void GridClick(int row);
    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    void ButtonPrintClick();
    void ButtonExportClick();
    void ButtonFournisClick();
    void EditFournisExit();
    void Renum(const QString &sens);   // "-2" first, "-1" up, "1" down, "2" last
    // The data row of that code, -1 when none.
    int FindRow(const QString &idart) const;
    // The file the last "Imprimer" wrote, empty when none.
    QString lastPdf() const { return m_lastPdf; }

    void reject() override;

private:
    void bindFields();
    void setUpFields();
    void setListMode(bool list);
    void reloadGrid();
    void fillArticle(const TArticle &a);
    TArticle collect() const;
    bool checkEntries();
    void priceEdited(QLineEdit *field);
    void quantityKindChosen();

    std::unique_ptr<Ui::ArticleForm> ui;
    EditSession *m_session = nullptr;
    TDataModule1 &m_dm;
    TArticle m_read;   // the article shown, as read
    bool m_loading = false;   // fields and grid set by the program: no reactions
    QString m_lastPdf;
};
