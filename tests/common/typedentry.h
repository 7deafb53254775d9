#pragma once
// A bad input case on a screen: the value put into its field as a paste
// would, and the checks of a refusal (its reason shown, nothing written,
// the screen still editing with what was typed).  The cases themselves come
// from badinput.h.
#include "badinput.h"
#include "screenregistry.h"
#include "testsupport.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace TestSupport {

inline void put(QWidget *w, const QString &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(v);
}

inline QString held(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}

// What the screen has to do with a case once the field took it: a date
// typed past the end of its mask keeps the date alone, good input then.
inline QString expectation(const QWidget *field, const QString &expect)
{
    auto *e = qobject_cast<const QLineEdit *>(field);
    if (expect == QLatin1String("date") && e && !e->inputMask().isEmpty()
        && QByteArray(QTest::currentDataTag()) == "trailing letters")
        return QStringLiteral("stored");
    return expect;
}

// A key phrase of the message per refusal ("required", "length", ...).
using Refusals = QHash<QString, QString>;

// A text field's refusals; `required` is its message when empty.
inline Refusals textRefusals(const QString &required = QString())
{
    Refusals r{{QStringLiteral("length"), QStringLiteral("trop long")},
               {QStringLiteral("control"), QStringLiteral("contrôle")}};
    if (!required.isEmpty())
        r.insert(QStringLiteral("required"), required);
    return r;
}

// A number field's refusals, every kind with the same message.
inline Refusals numberRefusals(const QString &bad, bool zero = false)
{
    Refusals r{{QStringLiteral("number"), bad}, {QStringLiteral("negative"), bad}};
    if (zero)
        r.insert(QStringLiteral("zero"), bad);
    return r;
}

// The checks of a refusal: the last message holds `phrase` and is no mere
// information, nothing changed since `before`, the screen is `editing`
// still and `field` (when given) holds `value`.
inline void verifyRefused(const Recorder &rec, const QString &phrase, const TableSnapshot &before, bool editing,
                          const QWidget *field = nullptr, const QString &value = QString())
{
    QVERIFY2(!rec.shown.isEmpty() && rec.last().contains(phrase, Qt::CaseInsensitive),
             qPrintable(QStringLiteral("expected « %1 », shown: %2").arg(phrase, rec.texts().join(QStringLiteral(" / ")))));
    QVERIFY(rec.shown.last().kind != Dlg::Kind::Information);
    TAV_VERIFY_UNCHANGED(before);
    QVERIFY(editing);
    if (field)
        QCOMPARE(held(field), value);
}

// A screen opened by its name as the menu would, shown.
inline std::unique_ptr<QDialog> openScreen(TDataModule1 &dm, const QString &name)
{
    std::unique_ptr<QDialog> d(Screens::create(name, dm, nullptr));
    if (d)
        d->show();
    return d;
}

// The shared wording of a text field's refusals; `other` for any other kind.
inline QString textRefusalPhrase(const QString &expect, const QString &required, int length,
                                 const QString &other = QString())
{
    if (expect == QLatin1String("required"))
        return required;
    if (expect == QLatin1String("length"))
        return QStringLiteral("trop long : %1 caractères au plus").arg(length);
    if (expect == QLatin1String("control"))
        return QStringLiteral("caractères de contrôle");
    return other;
}

// The last message holds `phrase` and was a warning.
inline void verifyWarned(const Recorder &rec, const QString &phrase)
{
    QVERIFY2(!rec.shown.isEmpty(), "no message");
    QVERIFY2(rec.last().contains(phrase), qPrintable(rec.last()));
    QCOMPARE(rec.shown.last().kind, Dlg::Kind::Warning);
}

// "-0" taken: stored as a zero, never as a negative.
inline void verifyZero(const QString &stored)
{
    QVERIFY2(stored.toDouble() == 0 && !stored.trimmed().startsWith(QLatin1Char('-')), qPrintable(stored));
}

} // namespace TestSupport
