/*
 * Implements the dialogs seam with real Qt boxes. Each message kind becomes the matching
 * QMessageBox, parented to the active window and titled with the application's display name, or
 * "Tavelmir" when that name is empty; the text passes through Dlg::toDisplay first. Modal dialogs
 * run through QDialog::exec. InstallMessageBoxes hands the one static instance to Dlg::install,
 * and InstallFrenchTranslations loads Qt's own French texts.
 */
#include "messageboxes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

class MessageBoxes final : public Dlg::Seam {
public:
    bool show(Dlg::Kind kind, const QString &text) override
    {
        using Dlg::Kind;
        QWidget *parent = QApplication::activeWindow();
        const QString title = QApplication::applicationDisplayName().isEmpty()
                ? QStringLiteral("Tavelmir") : QApplication::applicationDisplayName();
        const QString shown = Dlg::toDisplay(text);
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
            // Returns true only for Yes; No is the default button, so Enter answers no.
            return QMessageBox::question(parent, title, shown,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        case Kind::Plain: {
            QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, parent);
            box.exec();
            return true;
        }
        }
        // Reached only for a kind the switch does not name; it answers true, like the non-question
        // kinds.
        return true;
    }
    int exec(QDialog *dialog) override { return dialog->exec(); }
};

// Static storage, so the pointer given to Dlg::install stays valid for the whole run.
MessageBoxes g_boxes;

} // namespace

void InstallMessageBoxes() { Dlg::install(&g_boxes); }

void InstallFrenchTranslations()
{
    // Parented to the application object, which frees it; when the file cannot be loaded it is
    // deleted at once and nothing is installed.
    auto *t = new QTranslator(QCoreApplication::instance());
    if (t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}
