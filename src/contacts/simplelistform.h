#pragma once
// A small reference list kept by its users: civilities, manufacturers,
// statuses...  One screen, described per list by a SimpleList: its caption,
// its query, its columns, its wording and its write.
//
// Consulting, a click on a row loads it; "Nouveau" and "Modifier" edit the
// entries (the list is off meanwhile); "Valider" writes and reloads; a
// refusal keeps the entries as typed; "Supprimer" asks first.
#include "procanswer.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class TDataModule1;
class EditSession;
class TAdvStringGrid;
class QLineEdit;
class QPushButton;
namespace Ui { class SimpleListForm; }

struct SimpleList {
    QString caption;
    QStringList query;          // code first, then the label, then the stamps
    QStringList headers;        // the columns after the code
    QString labelCaption = QStringLiteral("Libellé");
    int labelLimit = 32;
    bool stamps = false;        // columns: COPECRE, DCRE, COPEMAJ, DMAJ after the label
    // A "Y"/"N" flag kept by a check box of that caption: its shown text
    // follows the label, its value is the query's last column (hidden).
    QString flagCaption;
    QString deleteQuestion;     // + label + " ?"
    QString emptyLabel = QStringLiteral("Libellé obligatoire");
    int loadLayout = 0;         // ErrLayout of a failed load
    std::function<ProcAnswer(TDataModule1 &, const QString &action, const QString &code, const QString &label)> write;
    // The write of a list with a flag (instead of write).
    std::function<ProcAnswer(TDataModule1 &, const QString &action, const QString &code, const QString &label,
                             const QString &flag)>
        writeFlagged;
};

class TSimpleListForm : public QDialog {
    Q_OBJECT
public:
    TSimpleListForm(TDataModule1 &dm, SimpleList list, QWidget *parent = nullptr);
    ~TSimpleListForm() override;

    TAdvStringGrid *Grid = nullptr;
    QLineEdit *EditLib = nullptr;
    class QCheckBox *CheckBoxFlag = nullptr;
    QPushButton *ButtonNew = nullptr, *ButtonDelete = nullptr, *ButtonModif = nullptr, *ButtonValid = nullptr,
                *ButtonCancel = nullptr;

    void ButtonNewClick();
    void ButtonModifClick();
    void ButtonValidClick();
    void ButtonCancelClick();
    void ButtonDeleteClick();
    // Loads a row of the list as a click does (row from 1).
    void rowClicked(int row);
    // The code of the loaded row, empty when none.
    QString loadedCode() const { return m_code; }

    void reject() override;

private:
    void loadList();
    void startEditing(bool inserting);
    ProcAnswer write(const QString &action);
    int stampCol() const { return m_list.flagCaption.isEmpty() ? 2 : 3; }

    TDataModule1 &m_dm;
    SimpleList m_list;
    std::unique_ptr<Ui::SimpleListForm> ui;
    EditSession *m_session = nullptr;
    QString m_code;
};

// The lists kept from the "Listes" menu.
SimpleList civilitiesList();
SimpleList manufacturersList();
SimpleList statusesList();
SimpleList postesList();
