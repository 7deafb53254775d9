#pragma once
// The entry rules that the AD/SB and equipment screens and the AD/SB
// multiple entry share: drop-downs stored as positions, the follow-up rule
// on the period fields, the period and action checks, the "Référence SB"
// rule.
#include "editsession.h"
#include "equipement.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ItemFields {

// Lists stored as positions: the entry at that position, none when the
// value is not one; the chosen position as text, empty when none.
void choose(QComboBox *c, const QString &v);
QString positionText(const QComboBox *c);

// A follow-up label means a calendar potential when it speaks of a date,
// an hour potential when it speaks of hours; it may do both.
bool hasCalendar(const QString &label);
bool hasHours(const QString &label);

// The type list of a kind (its drop-down texts trimmed), the follow-up
// kinds, calendar units and actions, loaded into their drop-downs.
TTABTYPEEQP loadLists(TDataModule1 &dm, const QString &kind, QComboBox *type, QComboBox *suivi,
                      QComboBox *unit, QComboBox *action);

// The potential (or repetition period) fields and the follow-up kind that
// rules them.
struct Period {
    QComboBox *suivi = nullptr;
    QLineEdit *cal = nullptr;
    QComboBox *unit = nullptr;
    QLineEdit *hours = nullptr, *minutes = nullptr;
};
// Without a follow-up kind nothing changes; otherwise a potential the kind
// does not have is emptied and its fields disabled.
void applyFollowUpRule(const Period &p);
// The calendar potential, its unit, the hour potential (an empty one is
// accepted), then the action: in that order, after the screen's own.
QList<EditSession::Check> periodChecks(const Period &p, QComboBox *action);

// "Référence SB" is asked for a chosen type other than a service bulletin
// ("BS"): shown then, hidden and emptied otherwise.  True when shown.
bool applySbRefRule(const QComboBox *type, const QList<QWidget *> &group, QLineEdit *ref);

} // namespace ItemFields
