#include "dialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QApplication>

namespace Dlg {
namespace {

class RealSeam final : public Seam {
public:
    bool show(Kind kind, const QString &text) override
    {
        QWidget *parent = QApplication::activeWindow();
        const QString title = QApplication::applicationDisplayName().isEmpty()
                ? QStringLiteral("Tavelmir") : QApplication::applicationDisplayName();
        const QString shown = toDisplay(text);
        switch (kind) {
        case Kind::Information:
            QMessageBox::information(parent, title, shown);
            return true;
        case Kind::Warning:
            QMessageBox::warning(parent, title, shown);
            return true;
        case Kind::Error:
            QMessageBox::critical(parent, title, shown);
            return true;
        case Kind::Question:
            return QMessageBox::question(parent, title, shown,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        case Kind::Plain: {
            QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, parent);
            box.exec();
            return true;
        }
        }
        return true;
    }
    int exec(QDialog *dialog) override { return dialog->exec(); }
};

RealSeam g_real;
Seam *g_seam = &g_real;

} // namespace

void install(Seam *seam) { g_seam = seam ? seam : &g_real; }
Seam *current() { return g_seam; }

void info(const QString &text) { g_seam->show(Kind::Information, text); }
void warning(const QString &text) { g_seam->show(Kind::Warning, text); }
void error(const QString &text) { g_seam->show(Kind::Error, text); }
void plain(const QString &text) { g_seam->show(Kind::Plain, text); }
bool question(const QString &text) { return g_seam->show(Kind::Question, text); }
int exec(QDialog *dialog) { return g_seam->exec(dialog); }

QString toDisplay(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace Dlg
