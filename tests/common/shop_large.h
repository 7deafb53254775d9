#pragma once
// One large shop holding every subject at a busy shop's size over five
// years: the generated scripts of bench/ run in the order their keys need.
#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport {

struct Shop;

// The scripts, in order (fleet, catalogue, alerts, sheets, accounts, the rest).
QStringList largeShopScripts();

// A subject and the count of its rows.
struct Subject {
    QString what;
    QString count;   // a SELECT COUNT(*)
};
QList<Subject> largeShopSubjects();

} // namespace TestSupport
