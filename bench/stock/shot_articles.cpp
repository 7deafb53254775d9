// shot_articles OUTDIR: the article screen (an article shown, then one
// being edited), the families' list and the printed article list on a
// fresh demo database, as PNG files and the PDF, to look at them.
#include "advgrid.h"
#include "articleform.h"
#include "datamodule.h"
#include "screenregistry.h"
#include "screens.h"
#include "shop.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>

static void snap(QWidget *w, const QString &file)
{
    w->show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    TestSupport::Workstation ws;
    if (!ws.open())
        return 1;
    ws.rec->echo = true;
    RegisterScreens();

    TArticleForm f(*ws.dm);
    f.resize(1280, 820);
    f.Grid->selectRow(f.FindRow("3"));
    snap(&f, out + "/articles.png");
    f.Grid->selectRow(f.FindRow("1"));
    f.ButtonModifClick();
    snap(&f, out + "/articles_main_oeuvre.png");
    f.ButtonCancelClick();

    std::unique_ptr<QDialog> fam(Screens::create("familles", *ws.dm, nullptr));
    fam->resize(760, 480);
    snap(fam.get(), out + "/familles.png");

    f.ButtonPrintClick();
    if (!f.lastPdf().isEmpty()) {
        QFile::remove(out + "/articles.pdf");
        QFile::copy(f.lastPdf(), out + "/articles.pdf");
        std::printf("%s\n", qPrintable(out + "/articles.pdf"));
    }
    return 0;
}
