/*
 * Keeps the table that maps screen names to their factories, which every Screens function reads or
 * changes; the table is built on first use, and create returns nullptr for a name that is not in
 * it.
 */
#include "screenregistry.h"

#include <QHash>

namespace Screens {
namespace {

QHash<QString, Factory> &registry()
{
    static QHash<QString, Factory> r;
    return r;
}

} // namespace

void add(const QString &name, Factory factory)
{
    // An empty factory unregisters the name, so available() then returns false for it.
    if (factory)
        registry().insert(name, std::move(factory));
    else
        registry().remove(name);
}

void remove(const QString &name) { registry().remove(name); }
void clear() { registry().clear(); }

bool available(const QString &name) { return registry().contains(name); }

QDialog *create(const QString &name, TDataModule1 &dm, QWidget *parent, const ScreenArgs &args)
{
    const auto it = registry().constFind(name);
    if (it == registry().cend())
        return nullptr;
    // A copy: the factory may register or remove screens itself.
    const Factory make = it.value();
    return make(dm, parent, args);
}

} // namespace Screens
