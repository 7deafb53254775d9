#include "dialogs.h"

#include <cstdio>

namespace Dlg {
namespace {

// Until the program installs its boxes (or a test its recorder), texts go
// to stderr, questions answer No and screens are not run.
class NoBoxes final : public Seam {
public:
    bool show(Kind kind, const QString &text) override
    {
        fprintf(stderr, "%s\n", qPrintable(toDisplay(text)));
        return kind != Kind::Question;
    }
    int exec(QDialog *) override { return 0; }
};

NoBoxes g_none;
Seam *g_seam = &g_none;

} // namespace

void install(Seam *seam) { g_seam = seam ? seam : &g_none; }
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
