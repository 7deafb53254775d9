#include "formfields.h"
#include "datamodule.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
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
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *readOnly(QWidget *parent, int width)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    if (width > 0)
        e->setMaximumWidth(width);
    return e;
}

void fitDate(QLineEdit *e)
{
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
}

QLineEdit *dateEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setInputMask(QStringLiteral("99/99/9999; "));
    fitDate(e);
    return e;
}

QLineEdit *hoursEdit(QWidget *parent, bool negative)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(negative ? 11 : 10);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(negative ? QStringLiteral("-?[0-9]{0,10}") : QStringLiteral("[0-9]{0,10}")), e));
    e->setMaximumWidth(80);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit *minutesEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(2);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    e->setMaximumWidth(34);
    return e;
}

bool blankDate(const QString &text)
{
    QString x = text;
    x.remove(QLatin1Char(' ')).remove(QLatin1Char('/'));
    return x.isEmpty();
}

QString dateText(const QString &text) { return blankDate(text) ? QString() : text; }

bool validDate(const QString &text) { return TDataModule1::ParseDate(text.trimmed()).isValid(); }

} // namespace Fields
