#pragma once
// The history of the records, newest first: one record's ("Historique" of
// the record screens, setRecord) or every record's of a period, user and
// kind ("Historique des modifications").  The period is typed as two dates,
// either one left blank for an open end.
#include "historique.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TAdvStringGrid;
class TDataModule1;

class THistoriqueForm : public QDialog {
    Q_OBJECT
public:
    explicit THistoriqueForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~THistoriqueForm() override;

    // One record: its table, key and lines' table; the user and kind
    // filters go, the period is open until narrowed.
    void setRecord(const QString &objet, const QString &cle, const QString &linesObjet, const QString &title);
    // An action on the period shown (dates invalid where left blank).
    QPushButton *addAction(const QString &text, const std::function<void(const QDate &, const QDate &)> &action);

    QLineEdit *EditFrom = nullptr, *EditTo = nullptr;
    QComboBox *ComboUser = nullptr, *ComboKind = nullptr;
    QPushButton *ButtonShow = nullptr;   // "Afficher"
    QPushButton *ButtonClose = nullptr;  // "Fermer"
    QLabel *LabelCount = nullptr;
    TAdvStringGrid *Grid = nullptr;

    // Reads with the filters shown; false when a date is wrong (said) or
    // the read failed.
    bool refresh();
    // The most entries a period shows.
    static constexpr int kLimit = 50000;

protected:
    // Where a screen puts its own buttons, before "Fermer".
    QHBoxLayout *buttonRow() const { return m_buttons; }
    // The period typed: false (and said) when a date is wrong.
    bool period(QDate &from, QDate &to);
    TDataModule1 &m_dm;

private:
    HistoFilter m_record;
    QWidget *m_filters = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};

// Opens the history of one record (a record screen's "Historique");
// prepare runs before the read (an action added).
void ShowRecordHistory(TDataModule1 &dm, QWidget *parent, const HistoFilter &record, const QString &title,
                       const std::function<void(THistoriqueForm &)> &prepare = {});

// "Historique" on a screen that edits its records itself: for the manager
// only (nullptr otherwise), placed after `after` in its layout; record()
// gives the record shown (no table or key: nothing opens).
QPushButton *AddHistoryButton(TDataModule1 &dm, QPushButton *after, const std::function<HistoFilter()> &record,
                              const std::function<QString()> &title);
