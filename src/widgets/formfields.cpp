/*
 * Builds and sets up the screens' entry fields: buttons, captions, read-only lines, masked dates,
 * hours and minutes. It also keeps per-field text limits as dynamic properties. limit() stores a
 * field's maximum, name and gender on the widget itself. tooLong() then walks a scope's
 * descendants, reads those properties back, and checks the stored form of each text for control
 * characters and then for length in code points. Each create function wraps the matching setup
 * function, which also serves fields built from a layout file.
 */
#include "formfields.h"
#include "entrytext.h"
#include "datamodule.h"

#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace Fields {

QPushButton *button(const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // A null buddy leaves the caption unlinked.
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *readOnly(QWidget *parent, int width)
{
    auto *e = new QLineEdit(parent);
    setupReadOnly(e, width);
    return e;
}

void setupReadOnly(QLineEdit *e, int width)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    // setText leaves the cursor at the end: a text longer than the field
    // would show its end ("…Aéro-club") instead of its start.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
        // While the field has the focus, the cursor is left where the user put it.
        if (!e->hasFocus())
            e->setCursorPosition(0);
    });
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    // A width of 0 or less leaves the width to the layout.
    if (width > 0)
        e->setMaximumWidth(width);
}

namespace {
// Room for `sample` inside the frame and margins.
void fitText(QLineEdit *e, const QString &sample)
{
    // 16 pixels cover the frame and margins; for example, a sample 64 pixels wide gives a fixed
    // width of 80.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(sample) + 16);
}
} // namespace

void fitDate(QLineEdit *e)
{
    const QFontMetrics fm = e->fontMetrics();
    // The wider of the blank mask and a digit-filled date is used, so neither the empty field nor
    // a typed date is clipped in a font where underscores are wider than digits.
    const bool blanksWider = fm.horizontalAdvance(QStringLiteral("__/__/____")) > fm.horizontalAdvance(QStringLiteral("00/00/0000"));
    fitText(e, blanksWider ? QStringLiteral("__/__/____") : QStringLiteral("00/00/0000"));
}

void fitHours(QLineEdit *e) { fitText(e, QStringLiteral("99999999")); }
void fitMinutes(QLineEdit *e) { fitText(e, QStringLiteral("00")); }

void setupDate(QLineEdit *e)
{
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    // A tooltip already set, such as one from a layout file, is kept.
    if (e->toolTip().isEmpty())
        e->setToolTip(QStringLiteral("jj/mm/aaaa"));
    fitDate(e);
}

void setupHours(QLineEdit *e, bool negative)
{
    // 11 leaves room for a minus sign before ten digits. The validator accepts 0 to 10 digits, so
    // an empty field passes.
    e->setMaxLength(negative ? 11 : 10);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(negative ? QStringLiteral("-?[0-9]{0,10}") : QStringLiteral("[0-9]{0,10}")), e));
    fitHours(e);
    e->setAlignment(Qt::AlignRight);
}

void setupMinutes(QLineEdit *e)
{
    e->setMaxLength(2);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    fitMinutes(e);
}

QLineEdit *dateEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    setupDate(e);
    return e;
}

QLineEdit *hoursEdit(QWidget *parent, bool negative)
{
    auto *e = new QLineEdit(parent);
    setupHours(e, negative);
    return e;
}

QLineEdit *minutesEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    setupMinutes(e);
    return e;
}

namespace {
// Property names written by limit() and read by tooLong(); a widget without kLimit is never
// checked.
const char *const kLimit = "tavMaxChars";
const char *const kName = "tavFieldName";
const char *const kFeminine = "tavFeminine";

// The text as the screen writes it: lines trimmed, free texts as typed.
QString storedText(const QWidget *w)
{
    // Line and combo texts are trimmed as the screen writes them, so outer spaces do not count; a
    // free text keeps them. Any other widget gives an empty text.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().trimmed();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText().trimmed();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return QString();
}
} // namespace

void limit(QWidget *field, int chars, const QString &name, Gender gender)
{
    // Calling limit() again on the same field replaces the earlier values.
    field->setProperty(kLimit, chars);
    field->setProperty(kName, name);
    field->setProperty(kFeminine, gender == Feminine);
}

qsizetype charCount(const QString &text)
{
    qsizetype n = 0;
    // A valid surrogate pair moves i twice but n once, and a lone surrogate counts as one. For
    // example, "a", one emoji, then "b" has size 4 and a count of 3.
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

Overflow tooLong(const QWidget *scope)
{
    // Fields are visited in findChildren order, and the first failing one is returned.
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        const QVariant max = w->property(kLimit);
        if (!max.isValid())
            continue;
        const bool f = w->property(kFeminine).toBool();
        const QString text = storedText(w);
        // Control characters are tested before the length, and a QPlainTextEdit is treated as a
        // free text.
        if (EntryText::hasControl(text, qobject_cast<const QPlainTextEdit *>(w) != nullptr))
            return {w, EntryText::controlRefusal(w->property(kName).toString())};
        const qsizetype n = charCount(text);
        if (n <= max.toInt())
            continue;
        // The name and the feminine ending fill %1 and %2, then the limit, the pronoun and the
        // count fill %3, %4 and %5. For example, a masculine field with limit 30 and 34 characters
        // reports 30 and 34 with "il".
        return {w, QStringLiteral("%1 trop long%2 : %3 caractères au plus (%4 en compte %5).")
                       .arg(w->property(kName).toString(), f ? QStringLiteral("ue") : QString())
                       .arg(max.toInt())
                       .arg(f ? QStringLiteral("elle") : QStringLiteral("il"))
                       .arg(n)};
    }
    // A null field means every limited field fits.
    return {};
}

bool blankDate(const QString &text)
{
    QString x = text;
    // Spaces and slashes are removed, so the blank mask's "//" counts as blank; "12//" does not.
    x.remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
    return x.isEmpty();
}

// The blank mask becomes an empty string, so "//" is never written.
QString dateText(const QString &text) { return blankDate(text) ? QString() : text; }

bool validDate(const QString &text) { return TDataModule1::ParseDate(text.trimmed()).isValid(); }

} // namespace Fields
