/*
 * Shared entry helpers for the item screens. Drop-downs store the position of the chosen entry.
 * The follow-up rule enables only the calendar or hour potential fields that its label calls for.
 * The checks validate those fields, and a separate rule controls the SB reference. loadLists fills
 * the drop-downs first, and applyFollowUpRule and periodChecks then read the same Period widgets.
 */
#include "itemfields.h"
#include "datamodule.h"

#include <QComboBox>
#include <QLineEdit>

namespace ItemFields {

void choose(QComboBox *c, const QString &v)
{
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    // A value that is not a whole number, or that falls outside the list, clears the choice to -1
    // instead of clamping it; for example "7" on a five-entry list clears it.
    c->setCurrentIndex(ok && i >= 0 && i < c->count() ? i : -1);
}

QString positionText(const QComboBox *c)
{
    return c->currentIndex() < 0 ? QString() : QString::number(c->currentIndex());
}

bool hasCalendar(const QString &label) { return label.trimmed().toLower().contains(QLatin1String("date")); }
bool hasHours(const QString &label) { return label.trimmed().toLower().contains(QLatin1String("heur")); }

TTABTYPEEQP loadLists(TDataModule1 &dm, const QString &kind, QComboBox *type, QComboBox *suivi, QComboBox *unit,
                      QComboBox *action)
{
    bool trtok = true;
    // One drop-down entry is added for each table entry, in order, so a type position indexes the
    // returned table directly.
    const TTABTYPEEQP tab = GetListeTypeEquipe(dm, kind, true, trtok);
    for (const TTYPEEQP &t : tab)
        type->addItem(t.combolib.trimmed());
    suivi->addItems(GetListeTypeSuivi(dm, true, trtok));
    unit->addItems(GetListeCalUnit(dm, true, trtok));
    action->addItems(GetListeTypeAction(dm, true, trtok));
    return tab;
}

void applyFollowUpRule(const Period &p)
{
    if (p.suivi->currentIndex() < 0)
        return;
    const QString label = p.suivi->currentText();
    const bool cal = hasCalendar(label);
    const bool hrs = hasHours(label);
    // Fields are cleared before they are disabled, so a disabled field never keeps a stale value.
    // A label that mentions both a date and hours keeps all four fields enabled.
    if (!cal) {
        p.cal->clear();
        p.unit->setCurrentIndex(-1);
    }
    if (!hrs) {
        p.hours->clear();
        p.minutes->clear();
    }
    p.cal->setEnabled(cal);
    p.unit->setEnabled(cal);
    p.hours->setEnabled(hrs);
    p.minutes->setEnabled(hrs);
}

QList<EditSession::Check> periodChecks(const Period &p, QComboBox *action)
{
    // The kind is read again each time a check runs, not when the list is built, so the checks
    // follow later changes to the follow-up drop-down.
    const auto cal = [p] { return hasCalendar(p.suivi->currentText()); };
    return {
        {[p, cal] { return !cal() || TDataModule1::isWholeNumber(p.cal->text().trimmed()); },
         QStringLiteral("Potentiel calendaire incorrect."), p.cal},
        {[p, cal] { return !cal() || p.unit->currentIndex() >= 0; },
         QStringLiteral("Unitée calendaire du potentiel incorrecte."), p.unit},
        {[p] {
             const QString h = p.hours->text().trimmed(), m = p.minutes->text().trimmed();
             // Both hour fields empty is accepted; otherwise the pair must pass
             // ControleSaisieHeure.
             return !hasHours(p.suivi->currentText()) || (h + m).isEmpty()
                    || TDataModule1::ControleSaisieHeure(h, m, false);
         },
         QStringLiteral("Potentiel horaire contructeur incorrect."), p.hours},
        {[action] { return action->currentIndex() >= 0; }, QStringLiteral("Type d'action obligatoire."), action},
    };
}

bool applySbRefRule(const QComboBox *type, const QList<QWidget *> &group, QLineEdit *ref)
{
    const bool shown = type->currentIndex() >= 0 && type->currentText().trimmed() != QLatin1String("BS");
    for (QWidget *w : group)
        w->setVisible(shown);
    if (!shown)
        ref->clear();
    return shown;
}

} // namespace ItemFields
