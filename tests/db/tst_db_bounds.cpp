// What the database takes from any client, whatever the screens checked:
// business dates from 01/01/1900 to 31/12/2099, single-line texts without
// control characters, texts and quantities within what the columns and
// the totals hold.  A refusal is the procedure's French answer (CR 1, MSG)
// and changes nothing; what still fails in the engine reaches the user as
// a French box, without the engine's English nor the statement.
#include "datamodule.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace TestSupport;

namespace {

// Suffix of every date refusal: each row builds its expected text as the field's name plus this,
// for example "Date d'entrée" + kDates, so the wording checked for all the date rows is set here
// once.
const QString kDates = QStringLiteral(" incorrecte : une date va du 01/01/1900 au 31/12/2099.");
// Suffix of every control-character refusal, built the same way as kDates; rows for the creation
// procedures add the sentence saying nothing was created after it.
const QString kControls = QStringLiteral(" : les caractères de contrôle (tabulation, retour à la ligne...) n'y sont pas admis.");

// Calls with their arguments; "?" bound in order.  S a sheet open to
// changes, C an order not received, A an article, R a heading.
const QString kSheet = QStringLiteral("SELECT CR, MSG FROM INSERT_TBENTRETIEN(1, 1, ?, ?, NULL, NULL, 'N', NULL, NULL, "
                                      "0, 20, 60, 0, 0, 'GERANT')");
// Three placeholders: the sheet, the article label, then the quantity sent as text; the rows pass
// {sheet, label, "1"}.
const QString kSheetLine = QStringLiteral("SELECT CR, MSG FROM INSERT_TBENTRETIENLIG(?, NULL, ?, 0, 20, 10, ?, 'N', 'GERANT')");
// Three placeholders, in order: the operation date, the heading read in initTestCase and the
// label.
const QString kOperation = QStringLiteral("SELECT CR, MSG FROM INSERT_TBOPECPT(1, ?, ?, ?, 10, 0, 'C', 'CHQ', NULL, NULL, "
                                          "NULL, 'GERANT')");
// Placeholders: the order date, then the reception date; a row binding `none` for the second
// leaves the order not received.
const QString kOrder = QStringLiteral("SELECT CR, MSG FROM INSERT_TBCOMMANDE(?, ?, 7, 'Aéro Pièces', NULL, 20, 'GERANT')");
// Six placeholders: order, article, label, part number, quantity and price, the last two passed as
// strings; the rows bind `none` where no part number is given.
const QString kOrderLine = QStringLiteral("SELECT CR, MSG FROM INSERT_TBLIGCOMMANDE(?, ?, ?, ?, ?, ?, 'GERANT')");
// the quantity sent as text, the engine converting it
const QString kOrderQty = QStringLiteral("SELECT CR, MSG FROM INSERT_TBLIGCOMMANDE(?, ?, 'Joint', NULL, "
                                         "CAST(? AS VARCHAR(30)), 10, 'GERANT')");

// The fleet, the workshop and the contacts.  P an aircraft and its
// operator, V a visit, T a technician, O a post of activity, U a status.
const QString kAircraft = QStringLiteral("SELECT CR, MSG FROM INSERT_TBAVION(?, NULL, 'Robin', 'DR400', '1234', NULL, ?, "
                                         "0, 0, 0, NULL, 'GERANT', ?, NULL, NULL, NULL, ?, NULL, NULL)");
// Five placeholders: aircraft, designation, date of first fitting, action and the AD/SB reference,
// which the rows leave as `none` unless that reference is what they test.
const QString kItem = QStringLiteral("SELECT CR, MSG FROM INSERT_TBEQUIPEMENT(?, 'EQP', 72, ?, NULL, NULL, ?, NULL, NULL, "
                                     "NULL, NULL, 2, 'GERANT', NULL, NULL, NULL, ?, ?)");
// Aircraft and visit identify an existing visit read in initTestCase; the third value is the
// execution date under test.
const QString kVisitDone = QStringLiteral("SELECT CR, MSG FROM UPDATE_TBVISITE_EXECUTE(?, ?, ?, NULL, 'GERANT')");
// Same visit key as kVisitDone; the third value is the title, checked for control characters.
const QString kVisit = QStringLiteral("SELECT CR, MSG FROM UPDATE_TBVISITE(?, ?, ?, 50, NULL, NULL, NULL, NULL, 'GERANT')");
// Four placeholders: aircraft, work order date, airworthiness-directive label and amendment; the
// procedure adds " Aucun bon de lancement créé." to each of its refusals.
const QString kWorkOrder = QStringLiteral("SELECT CR, MSG FROM INSERT_TBBONLANC(?, ?, NULL, NULL, NULL, NULL, ?, NULL, NULL, "
                                          "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ?, NULL, 'GERANT')");
// Placeholders: technician, the aircraft's operator, the activity date and the post, all but the
// date read in initTestCase.
const QString kActivity = QStringLiteral("SELECT CR, MSG FROM INSERT_TBCRA(?, ?, NULL, ?, 1, 0, ?, NULL, 'GERANT')");
// Four placeholders; the second is refused as "Nom", the third is the end-of-activity date and the
// fourth a status read from TBSTATUT.
const QString kContact = QStringLiteral("SELECT CR, MSG FROM INSERT_CLIENT(1, NULL, ?, NULL, ?, NULL, NULL, NULL, NULL, "
                                        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'GERANT', ?, NULL, ?)");
// Updates an existing contact: its id, a text refused as "Prénom", then the status; refusals end
// with " Rien n'a été enregistré.".
const QString kContactSaved = QStringLiteral("SELECT CR, MSG FROM UPDATE_CLIENT(?, 1, NULL, NULL, ?, 'Nom', NULL, NULL, "
                                             "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'GERANT', NULL, "
                                             "NULL, ?)");

} // namespace

// One Workstation serves every row. initTestCase picks existing records, refusedInFrench_data
// builds rows from them, and refusedInFrench runs each call once. Rows that are accepted really
// write, so later rows run against a database that already holds those records.
class TstDbBounds : public QObject {
    Q_OBJECT
    Workstation ws;
    // Zero until initTestCase fills them. The data function reads them when building rows, so it
    // relies on initTestCase having run first, which QtTest ensures.
    int sheet = 0, order = 0, article = 0, plane = 0, operatorId = 0, visitPlane = 0, visit = 0, tech = 0, post = 0,
        action = 0;
    // heading is trimmed when read because it is bound back as a key; status is used as read.
    QString heading, status;

    // Row counts of the ten tables the calls write to, as strings in a fixed order, so comparing
    // two lists shows which table moved. A count does not change on an update, so for the UPDATE_
    // calls this shows only that nothing was added or removed.
    QStringList counts()
    {
        QStringList l;
        for (const char *t : {"TBENTRETIEN", "TBENTRETIENLIG", "TBOPECPT", "TBCOMMANDE", "TBLIGCOMMANDE", "TBCLIENT", "TBAVION",
                              "TBEQUIPEMENT", "TBBONLANC", "TBCRA"})
            l << ws.sysRow(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).value(0).toString();
        return l;
    }

private slots:
    // Picks the smallest id fitting each need: a sheet not invoiced (BFAC 'N'), an order with no
    // reception date, an article other than 1 and a heading other than 'ENTR' of account type 'C'.
    // A missing one fails the whole case here, not row by row.
    void initTestCase()
    {
        QVERIFY(ws.open());
        sheet = ws.sysRow(QStringLiteral("SELECT MIN(IDENTRETIEN) FROM TBENTRETIEN WHERE BFAC = 'N'")).value(0).toInt();
        order = ws.sysRow(QStringLiteral("SELECT MIN(IDCDE) FROM TBCOMMANDE WHERE DRECEPT IS NULL")).value(0).toInt();
        article = ws.sysRow(QStringLiteral("SELECT MIN(IDART) FROM TBARTICLE WHERE IDART > 1")).value(0).toInt();
        heading = ws.sysRow(QStringLiteral("SELECT MIN(IDRUB) FROM TBRUBRIQUE WHERE IDRUB <> 'ENTR' AND IDTYPECPT = 'C'"))
                      .value(0).toString().trimmed();
        QVERIFY(sheet > 0 && order > 0 && article > 0 && !heading.isEmpty());
        // First aircraft by id with its operator, and first visit ordered by aircraft then visit.
        // The size check fails setup if either query gave no pair, since at() would then be out of
        // range.
        const QVariantList p = ws.sysRow(QStringLiteral("SELECT FIRST 1 ID, IDCLIENT FROM TBAVION ORDER BY ID"));
        const QVariantList v = ws.sysRow(QStringLiteral("SELECT FIRST 1 IDAIRCRAFT, IDVIS FROM TBVISITE ORDER BY 1, 2"));
        QVERIFY(p.size() == 2 && v.size() == 2);
        plane = p.at(0).toInt();
        operatorId = p.at(1).toInt();
        visitPlane = v.at(0).toInt();
        visit = v.at(1).toInt();
        // The smallest contact of type 3 serves as the technician T; post, action and status are
        // likewise the smallest existing codes.
        tech = ws.sysRow(QStringLiteral("SELECT MIN(IDCLIENT) FROM TBCLIENT WHERE IDTYPCONTACT = 3")).value(0).toInt();
        post = ws.sysRow(QStringLiteral("SELECT MIN(IDPOSTE) FROM TBCRAPOSTE")).value(0).toInt();
        action = ws.sysRow(QStringLiteral("SELECT MIN(ID) FROM TBTYPEACTION")).value(0).toInt();
        status = ws.sysRow(QStringLiteral("SELECT MIN(CODESTATUT) FROM TBSTATUT")).value(0).toString();
        QVERIFY(plane > 0 && operatorId > 0 && visit > 0 && tech > 0 && post > 0 && !status.isEmpty());
    }

    // Rows come in four groups: dates, single-line texts, lengths and amounts the procedures
    // check, and what only the engine refuses. Each refusal is compared either exactly, as the
    // procedure's MSG, or as the start of the one box shown.
    void refusedInFrench_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("admin");      // sent by the administrator, not the manager
        QTest::addColumn<QString>("refusal");  // the answer (MSG or box); empty: stored
        // Each length is past a limit: 40 > 32 for a title, 200 > 127 for a label. 2000 goes past
        // the parameter itself, so the engine, not the procedure, refuses it.
        const QString s40 = QString(40, QLatin1Char('T')), s200 = QString(200, QLatin1Char('L')),
                      s2000 = QString(2000, QLatin1Char('L'));
        // Stands for an argument left empty, such as no reception date or no part number.
        const QVariant none;

        // business dates
        QTest::newRow("sheet dated 0001-01-01") << kSheet << QVariantList{"Visite", "0001-01-01"} << false
                                                << "Date d'entrée" + kDates;
        // The date rows pair each refusal with an accepted edge: 1899-12-31 is refused and
        // 1900-01-01 stored; 2100-01-01 is refused and 2099-12-31 stored.
        QTest::newRow("sheet dated 9999-12-31") << kSheet << QVariantList{"Visite", "9999-12-31"} << false
                                                << "Date d'entrée" + kDates;
        QTest::newRow("sheet dated 1899-12-31") << kSheet << QVariantList{"Visite", "1899-12-31"} << false
                                                << "Date d'entrée" + kDates;
        // Accepted, so a new sheet stays in the database for the rows that follow.
        QTest::newRow("sheet dated 1900-01-01") << kSheet << QVariantList{"Visite", "1900-01-01"} << false << "";
        QTest::newRow("operation dated 0001-01-01") << kOperation << QVariantList{"0001-01-01", heading, "Acompte"}
                                                    << false << "Date de l'opération" + kDates;
        QTest::newRow("operation dated 9999-12-31") << kOperation << QVariantList{"9999-12-31", heading, "Acompte"}
                                                    << false << "Date de l'opération" + kDates;
        QTest::newRow("operation dated 2100-01-01") << kOperation << QVariantList{"2100-01-01", heading, "Acompte"}
                                                    << false << "Date de l'opération" + kDates;
        QTest::newRow("operation dated 2099-12-31") << kOperation << QVariantList{"2099-12-31", heading, "Acompte"}
                                                    << false << "";
        QTest::newRow("order dated 0001-01-01") << kOrder << QVariantList{"0001-01-01", none} << false
                                                << "Date de commande" + kDates;
        // The order date is valid here, so the refusal must name the reception date, not the order
        // date.
        QTest::newRow("order received 9999-12-31") << kOrder << QVariantList{"2026-12-01", "9999-12-31"} << false
                                                   << "Date de réception" + kDates;
        // The aircraft, work order and contact procedures end each refusal with a sentence saying
        // nothing was created; the expected text includes it.
        QTest::newRow("aircraft followed from 0001-01-01")
                << kAircraft << QVariantList{"0001-01-01", "F-BXYZ", operatorId, none} << false
                << "Date de début de suivi" + kDates + " Aucun appareil créé.";
        // The fourth value is the date of the last RG; the start date is valid, so the refusal
        // names the RG.
        QTest::newRow("aircraft's last RG 2100-01-01")
                << kAircraft << QVariantList{"2000-01-01", "F-BXYZ", operatorId, "2100-01-01"} << false
                << "Date de la dernière RG" + kDates + " Aucun appareil créé.";
        QTest::newRow("aircraft followed from 1900-01-01")
                << kAircraft << QVariantList{"1900-01-01", "F-BXYZ", operatorId, "2099-12-31"} << false << "";
        QTest::newRow("item first fitted 1899-12-31")
                << kItem << QVariantList{plane, "Magnéto", "1899-12-31", action, none} << false
                << "Date de première pose" + kDates;
        QTest::newRow("item first fitted 2099-12-31")
                << kItem << QVariantList{plane, "Magnéto", "2099-12-31", action, none} << false << "";
        // Updates an existing visit: both edges of the range are refused before 1900-01-01 is
        // stored.
        QTest::newRow("visit done 0001-01-01") << kVisitDone << QVariantList{visitPlane, visit, "0001-01-01"} << false
                                               << "Date de dernière exécution" + kDates;
        QTest::newRow("visit done 9999-12-31") << kVisitDone << QVariantList{visitPlane, visit, "9999-12-31"} << false
                                               << "Date de dernière exécution" + kDates;
        QTest::newRow("visit done 1900-01-01") << kVisitDone << QVariantList{visitPlane, visit, "1900-01-01"} << false
                                               << "";
        QTest::newRow("work order dated 0001-01-01") << kWorkOrder << QVariantList{plane, "0001-01-01", none, none}
                                                     << false << "Date du bon de lancement" + kDates
                                                                 + " Aucun bon de lancement créé.";
        QTest::newRow("work order dated 1900-01-01") << kWorkOrder << QVariantList{plane, "1900-01-01", none, none}
                                                     << false << "";
        QTest::newRow("activity dated 2100-01-01") << kActivity << QVariantList{tech, operatorId, "2100-01-01", post}
                                                   << false << "Date de l'activité" + kDates;
        QTest::newRow("activity dated 2099-12-31") << kActivity << QVariantList{tech, operatorId, "2099-12-31", post}
                                                   << false << "";
        QTest::newRow("contact ended 0001-01-01") << kContact << QVariantList{none, "Martin", "0001-01-01", status}
                                                  << false << "Date de fin d'activité" + kDates + " Aucun contact créé.";

        // single-line texts
        QTest::newRow("registration with a tabulation")
                << kAircraft << QVariantList{"2000-01-01", "F-B\tXY", operatorId, none} << false
                << "Immatriculation" + kControls + " Aucun appareil créé.";
        // The fifth value is the AD/SB reference; the designation is plain, so only the reference
        // is refused.
        QTest::newRow("AD/SB reference with a line break")
                << kItem << QVariantList{plane, "Consigne", none, action, "CN 2026\n01"} << false << "Référence" + kControls;
        QTest::newRow("item designation with a tabulation")
                << kItem << QVariantList{plane, "Magnéto\tgauche", none, action, none} << false << "Désignation" + kControls;
        QTest::newRow("visit title with a line break") << kVisit << QVariantList{visitPlane, visit, "Visite\n50 h"}
                                                       << false << "Désignation" + kControls;
        QTest::newRow("work order CN label with a tabulation")
                << kWorkOrder << QVariantList{plane, "2026-12-01", "CN\t2026", none} << false
                << "Libellé des consignes de navigabilité" + kControls + " Aucun bon de lancement créé.";
        // A character code below the space other than tab or line break is refused too, with the
        // same wording.
        QTest::newRow("work order amendment with a control character")
                << kWorkOrder << QVariantList{plane, "2026-12-01", none, QStringLiteral("A") + QChar(27)} << false
                << "Amendement" + kControls + " Aucun bon de lancement créé.";
        QTest::newRow("contact name with a tabulation") << kContact << QVariantList{none, "Mar\ttin", none, status}
                                                        << false << "Nom" + kControls + " Aucun contact créé.";
        // Renames the aircraft's operator read in initTestCase; a line break in the second value
        // is refused as "Prénom".
        QTest::newRow("contact renamed with a line break")
                << kContactSaved << QVariantList{operatorId, "Aéro\nclub", status} << false
                << "Prénom" + kControls + " Rien n'a été enregistré.";
        // Accented letters and guillemets are not control characters: this contact is stored.
        QTest::newRow("contact name accented, ended 1900-01-01")
                << kContact << QVariantList{"Aéro-club « Les Ailes »", "Lefèvre", "1900-01-01", status} << false << "";
        QTest::newRow("sheet title with a tabulation") << kSheet << QVariantList{"Visite\t50 h", "2026-12-01"} << false
                                                       << "Titre" + kControls;
        QTest::newRow("sheet line label with a line break")
                << kSheetLine << QVariantList{sheet, "Filtre\nà huile", "1"} << false << "Libellé d'article" + kControls;
        QTest::newRow("operation label with a control character")
                << kOperation << QVariantList{"2026-12-01", heading, QStringLiteral("Acompte") + QChar(1)} << false
                << "Libellé" + kControls;
        QTest::newRow("order line label with a carriage return")
                << kOrderLine << QVariantList{order, article, "Joint\rtorique", none, "1", "10"} << false
                << "Libellé" + kControls;
        // DEL (127) is refused as well as codes below the space.
        QTest::newRow("order line part number with DEL")
                << kOrderLine << QVariantList{order, article, "Joint", QStringLiteral("PN") + QChar(127), "1", "10"}
                << false << "Part number" + kControls;
        // Typographic dashes and ligatures are accepted in a sheet line label.
        QTest::newRow("accented label, no control") << kSheetLine << QVariantList{sheet, "Bougie « été » – œil", "1"}
                                                    << false << "";

        // lengths and ranges the procedures answer
        QTest::newRow("sheet title of 40") << kSheet << QVariantList{s40, "2026-12-01"} << false
                                           << "Le titre est limité à 32 caractères.";
        // 200 characters against a limit of 127: the procedure answers with the limit.
        QTest::newRow("sheet line label of 200") << kSheetLine << QVariantList{sheet, s200, "1"} << false
                                                 << "Le libellé d'article est limité à 127 caractères.";
        // An id no sheet has: the procedure answers with that number in its message instead of
        // failing on the missing row.
        QTest::newRow("line of a sheet that does not exist")
                << kSheetLine << QVariantList{999999, "Filtre", "1"} << false
                << "La fiche d'entretien n°999999 n'existe plus : elle a peut-être été supprimée depuis un autre poste.";
        QTest::newRow("order line label of 200") << kOrderLine << QVariantList{order, article, s200, none, "1", "10"}
                                                 << false << "Le libellé est limité à 127 caractères.";
        // 1e12 as the quantity: refused by the procedure, not by the engine.
        QTest::newRow("order line quantity 1e12")
                << kOrderLine << QVariantList{order, article, "Joint", none, "1000000000000", "10"} << false
                << "Quantité incorrecte";
        // 999999 × 99999999 is about 1e14, at least a billion, so the line amount is refused even
        // though each value fits.
        QTest::newRow("order line of a billion")
                << kOrderLine << QVariantList{order, article, "Joint", none, "999999", "99999999"} << false
                << "Montant de la ligne incorrect : un milliard ou plus. Vérifiez la quantité et le prix.";

        // what the engine still refuses: the client's French box
        QTest::newRow("label past the parameter") << kOrderLine << QVariantList{order, article, s2000, none, "1", "10"}
                                                  << false << "Un texte saisi est plus long";
        // kOrderQty sends the quantity as text, so 1e17 reaches the engine's conversion, which
        // fails; the box starts with the French text.
        QTest::newRow("quantity past the parameter")
                << kOrderQty << QVariantList{order, article, "100000000000000000"} << false
                << "Une valeur saisie, ou un montant qui en découle, est trop grande";
        // "douze" cannot be converted to a number, so the engine fails and the box says the value
        // has the wrong form.
        QTest::newRow("not a number") << kOrderQty << QVariantList{order, article, "douze"} << false
                                      << "Une valeur saisie n'a pas la forme attendue";
        // Run by the administrator as a plain DELETE: contact 1 is referenced elsewhere, so the
        // engine refuses it.
        QTest::newRow("contact in use deleted") << "DELETE FROM TBCLIENT WHERE IDCLIENT = ?" << QVariantList{1} << true
                                                << "Cet enregistrement est utilisé ailleurs";
    }
    // Each row runs once. An accepted row must answer CR "0". A refused row must either answer CR
    // "1" with the exact MSG and no box, or fail with exactly one French box, and in both cases
    // change no row count.
    void refusedInFrench()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(bool, admin);
        QFETCH(QString, refusal);
        const QStringList before = counts();
        // Empties the recorded boxes so that shown holds only what this row raised.
        ws.rec->clear();
        QString cr, msg;
        // The admin column picks the administrator's data module; every other row goes through the
        // manager's.
        TDataModule1 &dm = admin ? *ws.sys : *ws.dm;
        // The callback reads CR and MSG from the procedure's row; the test treats a false return
        // as a failure the engine reported through a box.
        const bool ran = dm.runWrite(bound(sql, values), ErrLayout::C, [&](QSqlQuery &q) {
            cr = q.value(0).toString().trimmed();
            msg = q.value(1).toString();
        });
        // Accepted rows return before the count check because they are expected to write; the
        // failure text shows MSG and any boxes.
        if (refusal.isEmpty()) {
            QVERIFY2(ran && cr == QLatin1String("0"), qPrintable(msg + ws.rec->texts().join(QLatin1Char('\n'))));
            return;
        }
        // A refusal must never report CR "0": either the call failed or the procedure answered
        // "1".
        QVERIFY2(!ran || cr == QLatin1String("1"), qPrintable(cr + msg));
        if (ran) {   // the procedure's answer, no box
            QCOMPARE(msg, refusal);
            QVERIFY2(ws.rec->shown.isEmpty(), qPrintable(ws.rec->texts().join(QLatin1Char('\n'))));
        } else {     // one box, French, without the statement
            // Exactly one box; prefix match, because the box may add advice after the expected
            // start.
            QCOMPARE(ws.rec->shown.size(), 1);
            const QString box = ws.rec->last();
            QVERIFY2(box.startsWith(refusal), qPrintable(box));
            // Neither statement keywords nor the engine's English error words may appear in the
            // box.
            for (const char *english : {"SELECT", "INSERT", "DELETE", "violation", "overflow", "truncation",
                                        "conversion", "constraint"})
                QVERIFY2(!box.contains(QLatin1String(english)), qPrintable(box));
        }
        // Whichever way it was refused, no table gained or lost a row.
        QCOMPARE(counts(), before);
    }
};

QTEST_MAIN(TstDbBounds)
#include "tst_db_bounds.moc"
