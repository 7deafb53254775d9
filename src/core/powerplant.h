#pragma once
// The power-plant types of tracked items (engines, propellers, ignition):
// they carry an "HGV" figure of their own, shown by the equipment list and
// the alert list, and a second one on an aircraft is confirmed.
#include <QString>

inline bool IsGroupMotoPropulseur(const QString &idtypeeqp)
{
    const QString t = idtypeeqp.trimmed();
    return t == QLatin1String("72") || t == QLatin1String("60") || t == QLatin1String("74");
}
