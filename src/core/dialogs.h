#pragma once
// Every message box and every modal screen goes through here, so that the
// program shows real dialogs and the tests record texts and script answers.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace Dlg {

enum class Kind { Information, Warning, Error, Question, Plain };

class Seam {
public:
    virtual ~Seam() = default;
    // Shows a box; for Question returns true on "Yes". Other kinds return true.
    virtual bool show(Kind kind, const QString &text) = 0;
    // Runs a modal screen and returns its result code.
    virtual int exec(QDialog *dialog) = 0;
};

// The installed seam; nullptr puts back the default, which shows nothing
// (texts to stderr, questions answered No, screens not run).
void install(Seam *seam);
Seam *current();

void info(const QString &text);
void warning(const QString &text);
void error(const QString &text);
void plain(const QString &text);
bool question(const QString &text);   // Yes / No
int exec(QDialog *dialog);

// Message texts use CR (and CR LF / LF CR) as line breaks; widgets want LF.
QString toDisplay(const QString &text);

} // namespace Dlg
