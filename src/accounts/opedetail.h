#pragma once
// The panel of one account operation, shared by the statement screen and
// the entry screen: its lists (headings, payment types), showing an
// operation, the checks before saving and the operation typed.
#include "editsession.h"
#include "opecompte.h"

#include <QGroupBox>
#include <memory>

class TDataModule1;
class QCheckBox;
class QComboBox;
class QLineEdit;
namespace Ui { class OpeDetail; }

class TOpeDetail : public QGroupBox {
    Q_OBJECT
public:
    explicit TOpeDetail(QWidget *parent = nullptr);
    ~TOpeDetail() override;

    QLineEdit *EditNumero = nullptr, *EditDate = nullptr, *EditMontant = nullptr, *EditBanque = nullptr,
              *EditRefBanque = nullptr, *EditLibelle = nullptr, *EditReference = nullptr, *EditValide = nullptr,
              *EditCree = nullptr, *EditModif = nullptr;
    QComboBox *ComboRubrique = nullptr, *ComboTypePaie = nullptr;
    QCheckBox *CheckCredit = nullptr, *CheckDebit = nullptr;

    // The entry screen fills an empty label with the heading's.
    bool fillLabelFromHeading = false;

    // Headings and payment types, all of them; false after an error (shown).
    bool loadLists(TDataModule1 &dm);
    void clear();
    void showOpe(const TOpeCompte &o);
    // The checks of the panel, in order after the screen's own.
    QList<EditSession::Check> checks() const;
    // `base` (contact, number) with what is typed.
    TOpeCompte built(const TOpeCompte &base) const;
    // Selects a heading by code as a user does (side ticked, label filled).
    bool chooseHeading(const QString &idrub);
    static bool selectByKey(QComboBox *c, const QString &key);
    // What invoicing posted: shown with its sheet, never edited here.
    static QString lockedReason(const TOpeCompte &o);

private:
    void headingChosen();
    std::unique_ptr<Ui::OpeDetail> ui;
    QStringList m_sides;    // the side of each heading of the list
    QStringList m_labels;   // the label of each heading
};
