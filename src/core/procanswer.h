#pragma once
// What the database answered to a write.  Stored procedures that write
// return CR ("0" accepted, anything else refused) and MSG (why); some return
// more columns (the key of a new record).  A plain UPDATE or DELETE has no
// CR: it is accepted when it ran and touched its row.
#include <QString>
#include <QVariantMap>

struct ProcAnswer {
    bool ran = false;          // the statement ran; otherwise its error box was shown
    bool gotRow = false;       // the procedure returned its row
    QString cr, msg;           // as the database answered
    QVariantMap out;           // every column of the returned row, by upper-case name
    QString newId;             // the key of a new record, when the call gives one
    bool keyExpected = false;  // an insert: no key means nothing was created
    bool rowChanged = true;    // false when a plain statement touched no row

    // Accepted: it ran, CR is "0" (or absent for a plain statement), a row
    // was touched, and an insert got its key.
    bool accepted() const
    {
        if (!ran || !rowChanged)
            return false;
        const QString c = cr.trimmed();
        if (!c.isEmpty() && c != QLatin1String("0"))
            return false;
        return !(keyExpected && newId.trimmed().isEmpty());
    }
    // The text of an output column ("" when absent or null).
    QString text(const QString &column) const
    {
        const QVariant v = out.value(column.toUpper());
        return v.isNull() ? QString() : v.toString();
    }
};
