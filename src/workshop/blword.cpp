/*
 * Numbers and produces work orders ("BL") as Word documents. ControleNumBl normalises a number
 * NNN/YY to the current year, NextNumBl reads the next number without taking it, and TakeNumBl
 * takes it with a conditional update that retries when another workstation got there first.
 * CreateWordBL reads every value it needs from the database, checks the engine and the documents
 * folder, takes a number, copies the stored template and fills its bookmarks through
 * TBlWordEngine. OpenWordBL runs CreateWordBL behind a progress dialog and opens the result.
 */
#include "blword.h"
#include "blwordengine.h"

#include "aircraft.h"
#include "bindoc.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "equipement.h"
#include "platform.h"
#include "powerplant.h"
#include "sqlstmt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The value of the leading digits (0 when none); *whole when every
// character is a digit.
int leadingNumber(const QString &s, bool *whole)
{
    // Only ASCII digits count, and at most nine, so the value fits an int: "042" gives 42 and
    // whole, "4x2" gives 4 and not whole, and "" gives 0 and not whole.
    int v = 0, n = 0;
    while (n < s.size() && s.at(n).isDigit() && s.at(n).unicode() < 128 && n < 9)
        v = v * 10 + (s.at(n++).unicode() - '0');
    *whole = n > 0 && n == s.size();
    return v;
}

QString pad(int v, int width)
{
    // Pads with zeros to the width, e.g. pad(7, 3) is "007"; a wider value is not cut, so
    // pad(1000, 3) is "1000".
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

QString hoursText(long long minutes)
{
    // The hour part from MintoHeure, then " h ", then the minute part.
    return TDataModule1::MintoHeure(minutes, QStringLiteral("h")) + QStringLiteral(" h ")
            + TDataModule1::MintoHeure(minutes, QStringLiteral("m"));
}

// How many times TakeNumBl tries before giving up when each conditional update loses.
const int kTakeTries = 5;

struct Insertion {
    QString bookmark, text;
};

} // namespace

QString ControleNumBl(const QString &num, int &a, int &b)
{
    // With yy = 25: "042/25" is returned trimmed as given; "042/24" belongs to an old year and
    // gives "001/25"; "4x2/25" keeps a = 4 but is not whole, so it gives "004/25"; text without
    // '/' at index 3 gives "001/25". b always ends equal to yy.
    const int yy = Platform::today().year() % 100;
    const QString kept = num.trimmed();
    a = 1;
    b = yy;
    bool keep = false;
    if (num.size() > 3 && num.at(3) == QLatin1Char('/')) {
        bool wholeA = false, wholeB = false;
        a = leadingNumber(num.left(3), &wholeA);
        b = leadingNumber(num.mid(4), &wholeB);
        keep = wholeA && wholeB;
        if (b != yy) {
            keep = false;
            a = 1;
            b = yy;
        }
    }
    if (keep)
        return kept;
    return pad(a, 3) + QLatin1Char('/') + pad(yy, 2);
}

QStringList GetListeBLVers(TDataModule1 &dm, const QString &id, bool newtransaction, bool &trtok)
{
    // Every stored version of the document id, lowest first; the caller checks trtok for a failed
    // read.
    SqlStmt s{QStringLiteral("SELECT ID,VERSION"), QStringLiteral("FROM TBBINDOC "), QStringLiteral("WHERE ID=")};
    s.str(id);
    s << QStringLiteral("ORDER BY VERSION ASC");
    QStringList out;
    dm.runRead(s, newtransaction, trtok, ErrLayout::B, [&](QSqlQuery &q) { out << q.value(1).toString(); });
    return out;
}

QString BlFileName(const QString &num)
{
    QString n = num;
    // A slash cannot appear in a file name, so "042/25" becomes "BL-042_25.doc".
    return QStringLiteral("BL-") + n.replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".doc");
}

QString NextNumBl(TDataModule1 &dm)
{
    bool trtok = true;
    const QString stored = dm.GetParam(QStringLiteral("BLDERNUM"), true, trtok);
    if (!trtok)
        return QString();
    // Only the return value is used, because ControleNumBl overwrites a and b. The result is the
    // number that TakeNumBl would hand out now.
    int a = 1, b = Platform::today().year() % 100;
    return ControleNumBl(stored, a, b);
}

QString TakeNumBl(TDataModule1 &dm)
{
    const int yy = Platform::today().year() % 100;
    // Matches four or more digits before the year, the value stored once 999 is taken: taking
    // "999/25" stores "1000/25".
    static const QRegularExpression past999(QStringLiteral("^\\d{4,}/(\\d+)$"));
    for (int attempt = 0; attempt < kTakeTries; ++attempt) {
        bool trtok = true;
        const QString stored = dm.GetParam(QStringLiteral("BLDERNUM"), true, trtok);
        if (!trtok)
            return QString();
        // 999/YY was the year's last: starting again at 001 would give a
        // number twice.
        const QRegularExpressionMatch m = past999.match(stored.trimmed());
        // The year must match: "1000/24" fails this test, and ControleNumBl then turns it into
        // "001/25".
        if (m.hasMatch() && m.captured(1).toInt() == yy) {
            Dlg::warning(QStringLiteral("Le numéro 999/%1 était le dernier bon de lancement de l'année : "
                                        "aucun document n'est créé.")
                         .arg(pad(yy, 2))
                         + QStringLiteral("\n")
                         + QStringLiteral("Corrigez le prochain n° dans « Amendement du bon de lancement »."));
            return QString();
        }
        int a = 1, b = yy;
        const QString num = ControleNumBl(stored, a, b);
        // The number handed out is num and the stored one moves on by one: a stored "042/25" hands
        // out "042/25" and stores "043/25".
        const QString next = pad(a + 1, 3) + QLatin1Char('/') + pad(b, 2);
        // Written only if nobody took it since the read.
        SqlStmt s{QStringLiteral("UPDATE TBPARAM SET"), QStringLiteral("VPARAM=")};
        s.str(next).append(QStringLiteral(","));
        s << QStringLiteral("DMAJ='NOW',") << QStringLiteral("COPEMAJ=");
        s.str(dm.userName());
        s << QStringLiteral("WHERE CPARAM='BLDERNUM'") << QStringLiteral("AND COALESCE(VPARAM,'')=");
        // The comparison uses the raw text that was read, not the normalised num, so a change made
        // elsewhere since the read makes the update match no row and RETURNING yields nothing.
        s.raw(stored, TDataModule1::SqlString(stored, QStringLiteral("string")));
        s << QStringLiteral("RETURNING CPARAM");
        bool won = false;
        if (!dm.runWrite(s, ErrLayout::B, [&](QSqlQuery &q) { won = !q.value(0).isNull(); }))
            return QString();
        if (won)
            return num;
        // After a lost update, a changed value means another workstation took a number, so the
        // loop tries again; an unchanged value means no BLDERNUM row matched at all.
        const QString now = dm.GetParam(QStringLiteral("BLDERNUM"), true, trtok);
        if (!trtok)
            return QString();
        if (now == stored) {
            Dlg::warning(QStringLiteral("Le paramètre BLDERNUM n'existe pas dans la base de données : "
                                        "aucun document n'est créé."));
            return QString();
        }
    }
    // Reached after kTakeTries lost updates in a row.
    Dlg::warning(QStringLiteral("Le n° de bon de lancement est pris au même moment sur un autre poste : "
                                "réessayez."));
    return QString();
}

QString CreateWordBL(TDataModule1 &dm, const QString &idaircraft, TBlWordEngine *engine,
                     const std::function<void(const QString &)> &step)
{
    bool trtok = true;
    // The same request that the export in TBLParamForm makes with no version; an empty VERSION
    // means no template is stored.
    const TBinDoc tpl = GetBinDocById(dm, QStringLiteral("BL"), QString(), 2, true, trtok);
    if (!trtok)
        return QString();
    // The template's local copy is ours: it does not stay in the user's folder.
    struct DropCopy {
        QString path;
        // Deletes the template's local file on every return, including the early ones and the one
        // after the copy into the documents folder.
        ~DropCopy() { if (!path.isEmpty()) QFile::remove(path); }
    } dropCopy{tpl.FILENAME};
    QString param[4];
    const char *keys[4] = {"BLPAGE", "BLEDIT", "BLAMEND", "BLDATE"};
    for (int i = 0; i < 4; ++i) {
        param[i] = dm.GetParam(QString::fromLatin1(keys[i]), true, trtok);
        if (!trtok)
            return QString();
    }
    const Tclient org = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
    if (!trtok)
        return QString();
    const TAvion av = GetAvionById(dm, idaircraft.trimmed(), 0, true, trtok);
    if (!trtok)
        return QString();
    if (av.ID.isEmpty()) {
        Dlg::warning(QStringLiteral("Appareil ") + idaircraft.trimmed() + QStringLiteral(" introuvable"));
        return QString();
    }
    if (tpl.VERSION.isEmpty()) {
        Dlg::warning(QStringLiteral("Aucun BL n'a été trouvé"));
        return QString();
    }
    if (tpl.FILENAME.isEmpty() || !QFileInfo::exists(tpl.FILENAME)) {
        Dlg::warning(QStringLiteral("Fichier ") + tpl.FILENAME + QStringLiteral(" introuvable"));
        return QString();
    }

    // Everything the document holds, read before a number is taken.
    QList<Insertion> ins;
    auto put = [&ins](const char *bookmark, const QString &text) {
        ins.append({QString::fromLatin1(bookmark), text});
    };
    put("uea", org.NOM.trimmed().isEmpty() ? org.RAISOC : org.NOM);
    put("adresse1", org.ADRESSE1);
    put("adresse2", org.ADRESSE2);
    put("adresse3", org.ADRESSE3);
    put("adresse4", org.CODEPOSTAL + QLatin1Char(' ') + org.VILLE);
    // Phone and fax both go to the "tel" bookmark, and the phone text ends with a line break.
    if (!org.TELDOM.trimmed().isEmpty())
        put("tel", QStringLiteral("Tel : ") + org.TELDOM + QLatin1Char('\n'));
    if (!org.FAX.trimmed().isEmpty())
        put("tel", QStringLiteral("Fax : ") + org.FAX);
    put("page", param[0]);
    put("edition", param[1]);
    put("amendement", param[2]);
    put("dateamendement", param[3]);
    // The index of the placeholder for the work-order number, filled in once TakeNumBl succeeds.
    const int numberAt = int(ins.size());
    put("nbon", QString());
    put("cellconstructeur", av.CONSTRUCTEUR);
    put("celltype", av.MODELE);
    put("cellsn", av.SN);
    if (!av.HDVCELLNEUFH.trimmed().isEmpty())
        put("cellhdvneuf", av.HDVCELLNEUFH + QStringLiteral(" h ") + av.HDVCELLNEUFM);
    if (!av.HDVCELLDERVISH.trimmed().isEmpty())
        put("cellhdvvis", av.HDVCELLDERVISH + QStringLiteral(" h ") + av.HDVCELLDERVISM);
    if (!av.HDVCELLDERRGH.trimmed().isEmpty())
        put("cellhdvrg", av.HDVCELLDERRGH + QStringLiteral(" h ") + av.HDVCELLDERRGM);
    put("immat", av.IMMAT);
    put("currentdate", TDataModule1::FormatDate(Platform::today()));
    // Engines then propellers, in the order of the equipment list; each
    // later one on a new line of every bookmark so the columns stay aligned.
    for (const auto &[ata, prefix] : {std::pair{AtaMoteur(), "moteur"}, std::pair{AtaHelice(), "helice"}}) {
        TEquipement e = GetEquipById(dm, av.ID, QStringLiteral("EQP"), ata, QString(), -2, true, trtok);
        bool first = true;
        // Starts with code -2 and continues with code 1 from the last IDEQP, until an empty IDEQP
        // comes back or a read fails.
        while (trtok && !e.IDEQP.isEmpty()) {
            const QString br = first ? QString() : QStringLiteral("\n");
            const bool known = !av.HDVCELLNEUFH.trimmed().isEmpty() && !e.HTAVPOSEH.trimmed().isEmpty()
                    && !e.HDVPOSEH.trimmed().isEmpty();
            const bool knownRg = !av.HDVCELLNEUFH.trimmed().isEmpty() && !e.HDVAVPOSEH.trimmed().isEmpty()
                    && !e.HDVPOSEH.trimmed().isEmpty();
            const QString p = QString::fromLatin1(prefix);
            ins.append({p + QStringLiteral("designation"), br + e.DESIGNATION});
            ins.append({p + QStringLiteral("pn"), br + e.PN});
            ins.append({p + QStringLiteral("sn"), br + e.SN});
            // The value is av.HDVCELLNEUFMIN + e.HTAVPOSEMIN - e.HDVPOSEMIN in minutes, e.g. 6000
            // + 1200 - 4000 = 3200, shown through hoursText. It stays blank, though still on its
            // own line, unless all three hour fields are entered.
            ins.append({p + QStringLiteral("hdvneuf"),
                        br + (known ? hoursText(av.HDVCELLNEUFMIN + e.HTAVPOSEMIN - e.HDVPOSEMIN) : QString())});
            // hdvvis only ever gets the line break, which keeps that column's lines in step with
            // the others.
            ins.append({p + QStringLiteral("hdvvis"), br});
            ins.append({p + QStringLiteral("hdvrg"),
                        br + (knownRg ? hoursText(av.HDVCELLNEUFMIN + e.HDVAVPOSEMIN - e.HDVPOSEMIN) : QString())});
            first = false;
            e = GetEquipById(dm, av.ID, QStringLiteral("EQP"), ata, e.IDEQP, 1, true, trtok);
        }
        if (!trtok)
            return QString();
    }

    // No number is spent when the document cannot be made here.
    const QString missing = engine && engine->running() ? QString() : TBlWordEngine::missing();
    if (!missing.isEmpty()) {
        Dlg::warning(missing);
        return QString();
    }
    if (dm.MesDocDir.isEmpty() || !QDir(dm.MesDocDir).exists()) {
        Dlg::warning(QStringLiteral("Le dossier des documents ") + dm.MesDocDir
                     + QStringLiteral(" n'existe pas : aucun document n'est créé."));
        return QString();
    }
    // A work order already made is the shop's record: never replaced. Its
    // number is looked at before it is taken, so that it stays the next one
    // until the settings are corrected.
    auto onDisk = [&dm](const QString &num) {
        const QString path = QDir(dm.MesDocDir).filePath(BlFileName(num));
        // A dangling link also counts: exists() is false for it but isSymLink() is true, so a
        // broken link with that name blocks the work order as well.
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? path : QString();
    };
    auto refuse = [](const QString &path, const QString &num, bool taken) {
        Dlg::warning(QStringLiteral("Le document ") + path + QStringLiteral(" existe déjà : il est conservé "
                     "et aucun nouveau document n'est créé.") + QStringLiteral("\n")
                     + QStringLiteral("Le n° ") + num
                     + (taken ? QStringLiteral(" est utilisé") : QStringLiteral(" est déjà pris"))
                     + QStringLiteral(" ; vérifiez le prochain n° dans « Amendement du bon de lancement »."));
    };
    {
        const QString next = NextNumBl(dm);
        if (next.isEmpty())
            return QString();
        if (const QString there = onDisk(next); !there.isEmpty()) {
            refuse(there, next, false);
            return QString();
        }
    }
    auto say = [&step](const QString &what) {
        if (step)
            step(what);
    };
    // Started before the number is taken: a cancel during the slow start
    // spends no number.
    TBlWordEngine own;
    // The caller's engine is used when there is one, so OpenWordBL can cancel it and quit it;
    // otherwise a local engine lives until this function returns.
    TBlWordEngine *w = engine ? engine : &own;
    if (!w->running()) {
        say(QStringLiteral("Démarrage de LibreOffice…"));
        if (!w->start()) {
            Dlg::warning(w->error());
            return QString();
        }
    }
    const QString num = TakeNumBl(dm);
    if (num.isEmpty())
        return QString();
    ins[numberAt].text = num;
    const QString path = QDir(dm.MesDocDir).filePath(BlFileName(num));
    // Taken meanwhile on another workstation and made there.
    if (!onDisk(num).isEmpty()) {
        refuse(path, num, true);
        return QString();
    }
    if (!QFile::copy(tpl.FILENAME, path)) {
        Dlg::warning(QStringLiteral("Impossible de copier le modèle dans ") + path);
        return QString();
    }
    // The copy is made readable and writable by its owner and read-only for the group and others.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    say(QStringLiteral("Remplissage du document…"));
    bool ok = w->open(path);
    for (const Insertion &i : ins) {
        if (!ok)
            break;
        w->insertAfter(i.bookmark, i.text);
        // A missing bookmark is not an error; a dead helper is.
        ok = w->error().isEmpty();
    }
    if (ok)
        say(QStringLiteral("Enregistrement du document…"));
    // Save and close run only when every insertion went through; because of the short-circuit, a
    // failed save skips this close, hence the close below.
    ok = ok && w->save() && w->close();
    if (!ok) {
        const QString err = w->error();
        w->close();
        // A failed document is removed from the documents folder before the engine's error is
        // shown.
        QFile::remove(path);
        Dlg::warning(err);
        return QString();
    }
    return path;
}

void OpenWordBL(TDataModule1 &dm, const QString &idaircraft)
{
    TBlWordEngine engine;
    // The range 0 to 3 matches the three steps that CreateWordBL reports, each adding 1.
    QProgressDialog progress(QStringLiteral("Préparation du bon de lancement…"), QStringLiteral("Annuler"), 0, 3,
                             QApplication::activeWindow());
    progress.setWindowTitle(QStringLiteral("Bon de lancement"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // A cancel is passed to the engine, and the engine's state is read back once CreateWordBL
    // returns.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&engine] { engine.cancel(); });
    progress.setValue(0);
    progress.show();
    const QString path = CreateWordBL(dm, idaircraft, &engine, [&progress](const QString &what) {
        progress.setLabelText(QStringLiteral("Préparation du bon de lancement…\n") + what);
        progress.setValue(progress.value() + 1);
    });
    // Read before quit(); a cancelled run is not opened even when a path came back.
    const bool cancelled = engine.cancelled();
    // Quitting takes a moment too: the dialog keeps the window out of reach.
    engine.quit();
    progress.hide();   // close() would count as a cancel
    // An empty path has already been explained, in one message.
    if (path.isEmpty() || cancelled)
        return;
    const QString msg = dm.OpenMyFile(path);
    if (!msg.isEmpty())
        Dlg::warning(msg);
}
