/*
 * Reads and writes the small code/label reference tables: civilities, manufacturers, statuses,
 * activity posts and item types. Each read builds a SELECT ordered by code and collects column 1
 * of every row through dm.runRead's row callback. Each write dispatches on the action string.
 * Inserts and deletes call stored procedures through ProcCall. Most renames are a plain UPDATE ...
 * RETURNING run by RunRowChange, with kGone as its message. Status renames go through a procedure.
 * An unknown action answers CR "1" without touching the database.
 */
#include "reflists.h"
#include "datamodule.h"
#include "proccall.h"
#include "sqlstmt.h"

#include <QSqlQuery>

namespace {

// The code (column 0) is read and not returned.
QStringList readLabels(TDataModule1 &dm, const SqlStmt &s, ErrLayout layout, bool newtransaction,
                       bool &trtok)
{
    QStringList labels;
    // The lambda runs once per row, so labels keep the query's order. The list is returned
    // whatever trtok ends as, so callers must test trtok themselves.
    dm.runRead(s, newtransaction, trtok, layout,
               [&](QSqlQuery &q) { labels << q.value(1).toString(); });
    return labels;
}

} // namespace

QStringList GetListeCivilite(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODECIV,LIBCIV"), QStringLiteral("FROM TBCIVILITE "),
                    QStringLiteral("ORDER BY CODECIV ASC")};
    return readLabels(dm, s, ErrLayout::D, newtransaction, trtok);
}

QStringList GetListeConstructeur(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODECONSTRUCTEUR,LIBCONSTRUCTEUR"), QStringLiteral("FROM TBCONSTRUCTEUR"),
                    QStringLiteral("ORDER BY CODECONSTRUCTEUR ASC")};
    return readLabels(dm, s, ErrLayout::D, newtransaction, trtok);
}

QStringList GetListeStatut(TDataModule1 &dm, bool newtransaction, bool &trtok)
{
    const SqlStmt s{QStringLiteral("SELECT CODESTATUT,LIBSTATUT"), QStringLiteral("FROM TBSTATUT "),
                    QStringLiteral("ORDER BY CODESTATUT ASC")};
    // Statuses use ErrLayout::A, the same layout Updatestatut uses for its writes.
    return readLabels(dm, s, ErrLayout::A, newtransaction, trtok);
}

// ---------------------------------------------------------------- writes

namespace {

// Every RunRowChange call in this file receives this as its message.
const QString kGone = QStringLiteral("Cette ligne n'existe plus (supprimée depuis un autre poste ?) : rien n'a été "
                                     "modifié.");

// An insert procedure answering CR, MSG and the new code.
ProcAnswer insertLabel(TDataModule1 &dm, const QString &proc, const QString &key, const QString &label,
                       ErrLayout layout, bool withUser = false)
{
    // The output columns are CR, MSG and the key column. c.key(key) names that column as the one
    // carrying the new code.
    ProcCall c(proc, {QStringLiteral("CR"), QStringLiteral("MSG"), key});
    // The label is trimmed before sending, so " Mr " is stored as "Mr".
    c.str(label.trimmed());
    // Only status inserts pass withUser. The operator name then becomes the second parameter after
    // the label, and parameter order is positional.
    if (withUser)
        c.str(dm.userName());
    return c.key(key).run(dm, layout);
}

ProcAnswer deleteRow(TDataModule1 &dm, const QString &proc, const QString &code, ErrLayout layout)
{
    // The code is sent through integer(), so these deletes take numeric codes. Any refusal comes
    // back in CR and MSG from the procedure.
    return ProcCall(proc, {QStringLiteral("CR"), QStringLiteral("MSG")}).integer(code).run(dm, layout);
}

// A label renamed by a plain update of its column.
ProcAnswer renameLabel(TDataModule1 &dm, const QString &table, const QString &labelCol, const QString &keyCol,
                       const QString &code, const QString &label, ErrLayout layout)
{
    SqlStmt s;
    // Table and column names are concatenated into the text, so they come only from the literal
    // names the callers below pass. The label and code go through str() and integer().
    s << QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + labelCol + QStringLiteral(" = ");
    s.str(label.trimmed()).append(QStringLiteral(" WHERE ") + keyCol + QStringLiteral(" = "));
    s.integer(code);
    // With RETURNING, an update that matched no row returns nothing, which is the case kGone
    // describes.
    s << QStringLiteral("RETURNING ") + keyCol;
    ProcAnswer a = RunRowChange(dm, s, layout, kGone);
    // A plain UPDATE has no procedure MSG, so the success text is set here. A refused answer keeps
    // the message it came with.
    if (a.accepted())
        a.msg = QStringLiteral("Modification effectuée");
    return a;
}

ProcAnswer unknownAction(const QString &typeaction)
{
    ProcAnswer a;
    // No statement runs. The answer is built as a refusal carrying the unknown action in MSG.
    a.cr = QStringLiteral("1");
    a.msg = QStringLiteral("Action inconnue : ") + typeaction;
    return a;
}

} // namespace

ProcAnswer UpdateCivilite(TDataModule1 &dm, const QString &typeaction, const QString &codeciv, const QString &libciv)
{
    // The comparisons are exact and case-sensitive: "Insert" falls through to unknownAction.
    // UpdateTypeEquipById lower-cases its action instead.
    if (typeaction == QLatin1String("insert"))
        return insertLabel(dm, QStringLiteral("INSERT_CIV"), QStringLiteral("CODECIV"), libciv, ErrLayout::G);
    if (typeaction == QLatin1String("update"))
        return renameLabel(dm, QStringLiteral("TBCIVILITE"), QStringLiteral("LIBCIV"), QStringLiteral("CODECIV"),
                           codeciv, libciv, ErrLayout::G);
    if (typeaction == QLatin1String("delete"))
        return deleteRow(dm, QStringLiteral("DELETE_CIV"), codeciv, ErrLayout::G);
    return unknownAction(typeaction);
}

ProcAnswer UpdateConstructeur(TDataModule1 &dm, const QString &typeaction, const QString &codeConstructeur,
                              const QString &libConstructeur)
{
    if (typeaction == QLatin1String("insert"))
        return insertLabel(dm, QStringLiteral("INSERT_CONSTRUCTEUR"), QStringLiteral("CODECONSTRUCTEUR"),
                           libConstructeur, ErrLayout::C);
    if (typeaction == QLatin1String("update"))
        return renameLabel(dm, QStringLiteral("TBCONSTRUCTEUR"), QStringLiteral("LIBCONSTRUCTEUR"),
                           QStringLiteral("CODECONSTRUCTEUR"), codeConstructeur, libConstructeur, ErrLayout::C);
    if (typeaction == QLatin1String("delete"))
        return deleteRow(dm, QStringLiteral("DELETE_CONSTRUCTEUR"), codeConstructeur, ErrLayout::C);
    return unknownAction(typeaction);
}

ProcAnswer Updatestatut(TDataModule1 &dm, const QString &typeaction, const QString &codestatut,
                        const QString &libstatut)
{
    if (typeaction == QLatin1String("insert"))
        return insertLabel(dm, QStringLiteral("INSERT_STATUT"), QStringLiteral("CODESTATUT"), libstatut,
                           ErrLayout::A, true);
    if (typeaction == QLatin1String("update"))
        return ProcCall(QStringLiteral("UPDATE_STATUT"), {QStringLiteral("CR"), QStringLiteral("MSG")})
            .integer(codestatut)
            .str(libstatut.trimmed())
            .str(dm.userName())
            .run(dm, ErrLayout::A);
    if (typeaction == QLatin1String("delete"))
        return deleteRow(dm, QStringLiteral("DELETE_STATUT"), codestatut, ErrLayout::A);
    return unknownAction(typeaction);
}

ProcAnswer UpdatePoste(TDataModule1 &dm, const QString &typeaction, const QString &id, const QString &lib,
                       const QString &facturable)
{
    if (typeaction == QLatin1String("insert"))
        return ProcCall(QStringLiteral("INSERT_TBCRAPOSTE"),
                        {QStringLiteral("CR"), QStringLiteral("MSG"), QStringLiteral("ID")})
            .str(lib.trimmed())
            .str(facturable)
            .str(dm.userName())
            .key(QStringLiteral("ID"))
            .run(dm, ErrLayout::G);
    if (typeaction == QLatin1String("update")) {
        SqlStmt s;
        // The post update sets its own change stamps: operator in COPEMAJ and the server time in
        // DMAJ.
        s << QStringLiteral("UPDATE TBCRAPOSTE SET") << QStringLiteral("LIBPOSTE = ");
        s.str(lib.trimmed()).append(QStringLiteral(","));
        s << QStringLiteral("FACTURABLE = ");
        s.str(facturable).append(QStringLiteral(","));
        s << QStringLiteral("COPEMAJ = ");
        s.str(dm.userName()).append(QStringLiteral(","));
        s << QStringLiteral("DMAJ = CURRENT_TIMESTAMP") << QStringLiteral("WHERE IDPOSTE = ");
        s.integer(id);
        s << QStringLiteral("RETURNING IDPOSTE");
        ProcAnswer a = RunRowChange(dm, s, ErrLayout::G, kGone);
        if (a.accepted())
            a.msg = QStringLiteral("Modification effectuée");
        return a;
    }
    if (typeaction == QLatin1String("delete"))
        return deleteRow(dm, QStringLiteral("DELETE_TBCRAPOSTE"), id, ErrLayout::G);
    return unknownAction(typeaction);
}

ProcAnswer UpdateTypeEquipById(TDataModule1 &dm, const QString &typ, const QString &oldid, const QString &newid,
                               const QString &newlib, const QString &typeupdate)
{
    // Lower-casing lets "UPDATE" and "update" both work here, unlike the other write functions.
    const QString t = typeupdate.toLower();
    SqlStmt s;
    if (t == QLatin1String("update")) {
        // An update can change the code itself. The row is found by oldid within typ and gets
        // newid, so oldid 21 with newid 22 in "EQP" renumbers that one type.
        s << QStringLiteral("UPDATE TBTYPEEQUIP SET") << QStringLiteral("ID=");
        s.integer(newid).append(QStringLiteral(","));
        s << QStringLiteral("LIB=");
        s.str(newlib.trimmed());
        s << QStringLiteral("WHERE ID=");
        s.integer(oldid);
        s << QStringLiteral("AND   TYP=");
        s.str(typ);
    } else if (t == QLatin1String("insert")) {
        s << QStringLiteral("INSERT INTO TBTYPEEQUIP (ID,LIB,TYP)") << QStringLiteral("VALUES") << QStringLiteral("(")
          << QString();
        // On insert the ID is the user's newid; nothing generates it.
        s.integer(newid).append(QStringLiteral(","));
        s << QString();
        s.str(newlib.trimmed()).append(QStringLiteral(","));
        s << QString();
        s.str(typ);
        s << QStringLiteral(")");
    } else if (t == QLatin1String("delete")) {
        // Matching on typ as well as ID leaves the same number in another kind untouched.
        s << QStringLiteral("DELETE FROM TBTYPEEQUIP") << QStringLiteral("WHERE ID=");
        s.integer(oldid);
        s << QStringLiteral("AND   TYP=");
        s.str(typ);
    } else {
        return unknownAction(typeupdate);
    }
    // Appended to all three branches, so insert, update and delete each return the ID they
    // touched, and no row means nothing changed.
    s << QStringLiteral("RETURNING ID");
    ProcAnswer a = RunRowChange(dm, s, ErrLayout::C, kGone);
    if (a.accepted())
        a.msg = QStringLiteral("Mise à jour effectuée");
    return a;
}
