#pragma once
// The power-plant types of tracked items (engines, propellers, ignition):
// they carry an "HGV" figure of their own, shown by the equipment list and
// the alert list, and a second one on an aircraft is confirmed.  Engines and
// propellers also make the situation of a work order.
#include <QString>

inline QString AtaMoteur() { return QStringLiteral("72"); }
inline QString AtaHelice() { return QStringLiteral("60"); }
inline QString AtaAllumage() { return QStringLiteral("74"); }

inline bool IsGroupMotoPropulseur(const QString &idtypeeqp)
{
    const QString t = idtypeeqp.trimmed();
    return t == AtaMoteur() || t == AtaHelice() || t == AtaAllumage();
}
