/*
 * Moves binary documents between TBBINDOC and files. GetBinDocById reads one version, chosen by
 * the navigation action, writes its content under a free name in MesDocDir and returns that path
 * in FILENAME. UpdateBinDocById reads FILENAME and inserts it through INSERT_BINDOC or updates a
 * version, or it deletes a version, and fills CR and MSG. Name parts that come from the database
 * pass through namePart. freeFileName tries numbered names and reuses one whose file can be
 * removed.
 */
#include "bindoc.h"
#include "datamodule.h"
#include "dialogs.h"
#include "sqlstmt.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Past this many names taken by files that cannot be removed, give up
// rather than loop over the whole folder.
constexpr int kMaxFreeNames = 1000;

// The key and the file type come from the database: keep them from naming
// another folder.
QString namePart(QString s)
{
    // Example: an ID of a/b becomes a_b.
    for (QChar &c : s)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    return s;
}

// MesDocDir + ID + n + "_" + VERSION + "." + EXTFILE, n from 0: the first
// name that is free or whose file can be deleted.
QString freeFileName(const TDataModule1 &dm, const TBinDoc &d)
{
    // With ID 12, VERSION 3 and EXTFILE pdf it tries MesDocDir+"120_3.pdf", then "121_3.pdf", and
    // so on; MesDocDir is concatenated as is, so it must end with a separator.
    for (int n = 0; n < kMaxFreeNames; ++n) {
        const QString path = dm.MesDocDir + namePart(d.ID) + QString::number(n) + QLatin1Char('_')
                + namePart(d.VERSION) + QLatin1Char('.') + namePart(d.EXTFILE);
        const QFileInfo fi(path);
        // A dangling symlink reports !exists, so the isSymLink test treats it as taken; it is not
        // a file either, so it is skipped.
        if (!fi.exists() && !fi.isSymLink())
            return path;
        if (fi.isFile() && QFile::remove(path))
            return path;
    }
    return QString();
}

} // namespace

TBinDoc InitBinDoc(const QString &idbindoc)
{
    TBinDoc d;
    d.ID = idbindoc;
    return d;
}

TBinDoc GetBinDocById(TDataModule1 &dm, const QString &id, const QString &version, int action,
                      bool newtransaction, bool &trtok)
{
    TBinDoc d = InitBinDoc(QString());
    SqlStmt s;
    s << QStringLiteral("select ID,EXTFILE,VERSION,DOC FROM TBBINDOC") << QStringLiteral("WHERE  ID=");
    s.str(id);
    s.navigation(action, version, {QStringLiteral("AND   version     = "), QStringLiteral("AND   version      < "),
                                   QStringLiteral("AND   version      > "), QStringLiteral("ORDER BY version"), true, true});

    bool found = false;
    QByteArray content;
    bool hasContent = false;
    dm.runRead(s, newtransaction, trtok, ErrLayout::B, [&](QSqlQuery &q) {
        found = true;
        d.ID = q.value(0).toString().trimmed();
        d.EXTFILE = q.value(1).toString().trimmed();
        d.VERSION = q.value(2).toString();
        // A null DOC means there is nothing to write to disk.
        hasContent = !q.value(3).isNull();
        if (hasContent)
            content = q.value(3).toByteArray();
    }, false);
    // d comes back without FILENAME when the read failed, found no row, or found no content.
    if (!trtok || !found || !hasContent)
        return d;

    const QString path = freeFileName(dm, d);
    QFile f(path);
    // A write or flush that falls short removes the partial file, and the warning names the
    // document, its version and the folder.
    if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(content) != content.size() || !f.flush()) {
        f.close();
        if (!path.isEmpty())
            f.remove();
        Dlg::warning(QStringLiteral("Impossible d'écrire le document %1 (version %2) dans le dossier %3.")
                     .arg(d.ID, d.VERSION, dm.MesDocDir));
        return d;
    }
    f.close();
    d.FILENAME = path;
    return d;
}

bool UpdateBinDocById(TDataModule1 &dm, TBinDoc &BinDoc, const QString &typeupdate)
{
    // Cleared first so that no earlier CR or MSG survives a refusal or a failed write.
    BinDoc.CR.clear();
    BinDoc.MSG.clear();
    const QString kind = typeupdate.toLower();
    auto refuse = [&](const QString &msg) {
        BinDoc.CR = QStringLiteral("1");
        BinDoc.MSG = msg;
        Dlg::warning(msg);
        return false;
    };

    QByteArray content;
    // The file is read before any SQL, and a missing or unreadable file is refused with CR 1.
    if (kind == QLatin1String("insert") || kind == QLatin1String("update")) {
        QFile f(BinDoc.FILENAME);
        if (BinDoc.FILENAME.isEmpty() || !QFileInfo(BinDoc.FILENAME).isFile())
            return refuse(QStringLiteral("Le fichier « %1 » est introuvable : aucun document enregistré.")
                          .arg(BinDoc.FILENAME));
        if (!f.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("Le fichier « %1 » ne peut pas être lu : aucun document enregistré.")
                          .arg(BinDoc.FILENAME));
        content = f.readAll();
    }

    SqlStmt s;
    if (kind == QLatin1String("update")) {
        s << QStringLiteral("UPDATE TBBINDOC SET") << QStringLiteral("EXTFILE=");
        s.str(BinDoc.EXTFILE);
        s << QStringLiteral(",") << QStringLiteral("DOC=");
        s.blob(content);
        s << QStringLiteral("WHERE ID=");
        s.str(BinDoc.ID);
        s << QStringLiteral("AND   VERSION=");
        s.integer(BinDoc.VERSION);
        // Tells whether a row was there to change.
        s << QStringLiteral("RETURNING VERSION;");
    } else if (kind == QLatin1String("insert")) {
        s << QStringLiteral("SELECT VERSION FROM INSERT_BINDOC(") << QString();
        s.str(BinDoc.ID).append(QStringLiteral(","));
        s << QString();
        s.str(BinDoc.EXTFILE).append(QStringLiteral(","));
        s << QString();
        s.blob(content).append(QStringLiteral(");"));
    } else if (kind == QLatin1String("delete")) {
        s << QStringLiteral("DELETE FROM TBBINDOC") << QStringLiteral("WHERE ID=");
        s.str(BinDoc.ID);
        s << QStringLiteral("AND   VERSION=");
        s.integer(BinDoc.VERSION);
        s << QStringLiteral("RETURNING VERSION;");
    } else {
        return false;
    }

    QString returned;
    if (!dm.runWrite(s, ErrLayout::FDoc, [&](QSqlQuery &q) {
            if (!q.value(0).isNull())
                returned = q.value(0).toString();
        }))
        return false;

    // An empty value means no row matched for update or delete, or that the procedure created no
    // version for insert.
    if (returned.isEmpty()) {
        if (kind == QLatin1String("insert"))
            return refuse(QStringLiteral("Insertion non effectuée : aucune version n'a été créée."));
        return refuse(QStringLiteral("Document introuvable : aucune modification"));
    }
    BinDoc.CR = QStringLiteral("0");
    if (kind == QLatin1String("insert")) {
        // Insert keeps the version that the procedure created.
        BinDoc.VERSION = returned;
        BinDoc.MSG = QStringLiteral("Insertion effectuée");
    } else {
        BinDoc.MSG = QStringLiteral("Modification effectuée");
    }
    return true;
}
