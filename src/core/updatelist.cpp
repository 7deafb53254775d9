/*
 * Splits the list on newlines, trims each line and keeps the surviving lines in their order.
 */
#include "updatelist.h"

#include <QFileInfo>

QStringList updateListScripts(const QString &text)
{
    QStringList out;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Only files inside the program folder are run.
        const QString norm = QString(line).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Normalising first lets a "..\" segment be caught by the same split as "../".
        if (QFileInfo(norm).isAbsolute() || norm.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            continue;
        out << norm;
    }
    return out;
}
