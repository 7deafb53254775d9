/*
 * Tests the main window, TMainForm, against a real database. It covers the alert list filled from
 * the VALARME view, the popup menu that sets an alert's status, which menu items show for each
 * role and parameter, and the screen registry the menus open screens through. It also covers the
 * alert lead-time screen, the window's first geometry and the Help item. init opens a new
 * Workstation, empties TBALARME and registers the screens. cleanup closes it and empties the
 * registry. Rows are written and read back through the workstation's sys connection. Forms run on
 * m_dm as GERANT. A second data module, connected as MECANO with USERTAVMR, checks the plain
 * user's side.
 */
#include "advgrid.h"
#include "alertes.h"
#include "datamodule.h"
#include "mainform.h"
#include "paramalerteform.h"
#include "platform.h"
#include "screenregistry.h"
#include "screens.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The arguments of a screen opened on an aircraft.
static ScreenArgs onAircraft(const QString &id)
{
    // Only the aircraft is set, and the contact and preselection stay empty. screenRegistry
    // expects exactly that in what the factory records.
    ScreenArgs a;
    a.aircraftId = id;
    return a;
}

// The main window's alert list and menus against a real database.
class TstMainForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void alertListCellsAndColours();
    void emptyList();
    void failingQueryKeepsHeader();
    void statusChanges();
    void refusalsShowMessageAndKeepList();
    void deletionCheckedByDatabase();
    void treatedAlertKeepsItsStatus();
    void menusByRole();
    void typeBlHidesWorkOrders();
    void firstRefreshGeneratesOnce();
    void leadTimeScreen();
    void screenRegistry();
    void leadTimeBounds_data();
    void leadTimeBounds();
    void windowGeometry_data();
    void windowGeometry();
    void helpOpensTheManual_data();
    void helpOpensTheManual();

private:
    void sys(const QString &sql);
    QList<QVariantList> sysRows(const QString &sql);
    // Fields follow the column order of pickItem's SELECT. An item found nowhere comes back with
    // every field empty.
    struct Item { QString typ, idType, idEqp, idAircraft; };
    Item pickItem(const QString &typ, const QString &where);
    void addAlert(int id, const Item &it, int status);
    int gridRowOf(TMainForm &w, const QString &idAlarme);

    std::unique_ptr<TestSupport::Workstation> m_ws;   // sys sets up and looks
    // Path of the workstation's database, used to connect the second data module as MECANO.
    QString m_path;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_dm = nullptr;    // the workstation under test
};

void TstMainForm::init()
{
    // A new workstation is opened before every test, not once for the class.
    m_ws = std::make_unique<TestSupport::Workstation>();
    QVERIFY(m_ws->open());
    m_path = m_ws->path;
    m_rec = m_ws->rec.get();
    m_dm = m_ws->dm.get();
    // Tests count the list's rows and take row 1 as their own alert, so earlier alerts must not
    // remain.
    sys("DELETE FROM TBALARME");
    // Screens are registered after the database opens. cleanup empties the registry, so
    // screenRegistry's removals and additions never reach the next test.
    RegisterScreens();
}

void TstMainForm::cleanup()
{
    m_ws.reset();
    Screens::clear();
}

void TstMainForm::sys(const QString &sql)
{
    QVERIFY2(m_ws->sysExec(sql), qPrintable(sql));
}

QList<QVariantList> TstMainForm::sysRows(const QString &sql)
{
    return m_ws->sysRows(sql);
}

TstMainForm::Item TstMainForm::pickItem(const QString &typ, const QString &where)
{
    QString sql;
    // Visits come from TBVISITE with the fixed type id 5 and IDVIS as the item. Other types come
    // from VEQUIPEMENT filtered by typ and by where, which is pasted in as SQL, so "1=1" means no
    // filter. The ORDER BY makes the pick repeatable.
    if (typ == "VIS")
        sql = "SELECT FIRST 1 'VIS', 5, IDVIS, IDAIRCRAFT FROM TBVISITE ORDER BY IDAIRCRAFT, IDVIS";
    else
        sql = "SELECT FIRST 1 TYPTYPEEQP, IDTYPEEQP, IDEQP, IDAIRCRAFT FROM VEQUIPEMENT WHERE TYPTYPEEQP='" + typ
                + "' AND " + where + " ORDER BY IDAIRCRAFT, IDTYPEEQP, IDEQP";
    const auto rows = sysRows(sql);
    if (rows.isEmpty())
        return {};
    // typ is trimmed so it compares equal to "EQP", "ABS" or "VIS". No row gives an empty Item,
    // which callers test through typ.
    return Item{rows[0][0].toString().trimmed(), rows[0][1].toString(), rows[0][2].toString(), rows[0][3].toString()};
}

void TstMainForm::addAlert(int id, const Item &it, int status)
{
    // .arg(id) fills %1. The four-string arg fills %2 to %5 in order: aircraft, type, type id,
    // equipment. The last arg fills %6 with the status.
    sys(QString("INSERT INTO TBALARME (IDALARME, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP, IDSTATUTALERTE, COPECRE, DCRE) "
                "VALUES (%1, %2, '%3', %4, %5, %6, 'SYSDBA', 'NOW')")
                .arg(id).arg(it.idAircraft, it.typ, it.idType, it.idEqp).arg(status));
}

int TstMainForm::gridRowOf(TMainForm &w, const QString &idAlarme)
{
    // Row 0 is the header, and column 0 holds IDALARME. The result is -1 when the alert is not
    // listed.
    for (int r = 1; r < w.AdvStringGridAlerte->rowCount(); ++r)
        if (w.AdvStringGridAlerte->cellText(0, r) == idAlarme)
            return r;
    return -1;
}

void TstMainForm::alertListCellsAndColours()
{
    // One equipment past its potential and one absence within it. The red potential cell lands on
    // the first and only there.
    const Item eqp = pickItem("EQP", "(POTRESHDV < 0 OR POTRESCAL < 0)");
    const Item abs = pickItem("ABS", "COALESCE(POTRESHDV, 0) >= 0 AND COALESCE(POTRESCAL, 0) >= 0");
    const Item vis = pickItem("VIS", "");
    QVERIFY(!eqp.typ.isEmpty() && !abs.typ.isEmpty() && !vis.typ.isEmpty());
    // Ids 101 to 103 carry status 0, 1 and 2. Listed newest first, they sit on rows 3, 2 and 1.
    addAlert(101, eqp, 0);
    addAlert(102, abs, 1);
    addAlert(103, vis, 2);

    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    TAdvStringGrid *g = w.AdvStringGridAlerte;
    QVERIFY(m_rec->shown.isEmpty());
    QVERIFY(w.LabelBandeau->isHidden());
    // Four rows: the header and three alerts.
    QCOMPARE(g->rowCount(), 4);
    // Newest first.
    QCOMPARE(g->cellText(0, 1), QString("103"));
    QCOMPARE(g->cellText(0, 2), QString("102"));
    QCOMPARE(g->cellText(0, 3), QString("101"));
    QStringList visible;
    for (int c : g->visibleColumns())
        visible << g->cellText(c, 0);
    QCOMPARE(visible, (QStringList{"Immat.", "Type/ATA", "Potentiel restant", "Butées", "Statut", "Action",
                                   "Désignation", "Equip avant pose", "Cellule à la pose", "Potentiel équipement"}));

    // Each cell built from the view's columns.
    const auto v = sysRows("SELECT A.IDALARME, A.IMMAT, TE.LIB, A.DESIGNATION, A.SN, A.PN, A.POTRESCAL, A.POTRESCALUNIT,"
                           " A.POTRESHDVS, A.BUTDATE, A.BUTHDVS, A.LIBSTATUTALERTE, A.DATEPOSE, A.HDVPOSES,"
                           " A.DATEPRPOSE, A.HTAVPOSES, A.HDVAVPOSES, A.IDTYPEEQP"
                           " FROM VALARME A INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID=A.IDTYPEEQP"
                           " ORDER BY A.IDALARME DESC");
    QCOMPARE(v.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const int row = i + 1;
        const auto &r = v[i];
        // A null column reads as an empty string, so missing parts add no line below.
        auto s = [&](int k) { return r[k].isNull() ? QString() : r[k].toString(); };
        QCOMPARE(g->cellText(6, row), s(1));
        // i == 2 is alert 101, the equipment. Its column 7 shows the type id in brackets and then
        // the type label. The others show the label in brackets and then the designation. Either
        // second line is cut to 22 characters.
        if (i == 2)
            QCOMPARE(g->cellText(7, row), "[" + s(17) + "]\n" + s(2).left(22));
        else
            QCOMPARE(g->cellText(7, row), "[" + s(2) + "]\n" + s(3).left(22));
        QStringList pot;
        // Each potential line appears only when its value exists. With neither, the cell is empty
        // rather than a blank line.
        if (!s(6).isEmpty())
            pot << "Calendaire : " + s(6) + " " + s(7);
        if (!s(8).trimmed().isEmpty())
            pot << "Horaire : " + s(8).trimmed();
        QCOMPARE(g->cellText(8, row), pot.join("\n"));
        QStringList but;
        if (!s(9).isEmpty())
            but << "Calendaire : " + s(9);
        if (!s(10).trimmed().isEmpty())
            but << "Horaire : " + s(10).trimmed();
        QCOMPARE(g->cellText(9, row), but.join("\n"));
        QCOMPARE(g->cellText(10, row), s(11));
        QString des = s(3);
        // SN and PN lines are added only when they are not blank.
        if (!s(4).trimmed().isEmpty())
            des += "\nSN : " + s(4);
        if (!s(5).trimmed().isEmpty())
            des += "\nPN : " + s(5);
        QCOMPARE(g->cellText(12, row), des);
        QCOMPARE(g->cellText(14, row), "Date : " + s(12) + "\nHdv : " + s(13));
        // Only the equipment alert fills the column for the state before pose. startsWith allows
        // more lines after HT.
        if (i == 2)
            QVERIFY(g->cellText(13, row).startsWith("Date : " + s(14) + "\nHT  : " + s(15)));
        else
            QCOMPARE(g->cellText(13, row), QString());
    }
    // Exceeded potential in red, status colours.
    QCOMPARE(g->cellBackground(8, 3), QColor(Qt::red));
    QCOMPARE(g->cellForeground(8, 3), QColor(Qt::white));
    QVERIFY(!g->cellBackground(8, 2).isValid());
    QCOMPARE(g->cellBackground(10, 3), QColor(Qt::red));
    QCOMPARE(g->cellBackground(10, 2), QColor(Qt::yellow));
    QCOMPARE(g->cellForeground(10, 2), QColor(Qt::black));
    QVERIFY(!g->cellBackground(10, 1).isValid());
    // Dates are French.
    QVERIFY(QRegularExpression("^Date : \\d\\d/\\d\\d/\\d{4}\\n").match(g->cellText(14, 3)).hasMatch());
}

void TstMainForm::emptyList()
{
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    // With no alert, only the header row remains and still names its columns.
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), 1);
    QCOMPARE(w.AdvStringGridAlerte->cellText(6, 0), QString("Immat."));
    QVERIFY(m_rec->shown.isEmpty());
}

void TstMainForm::failingQueryKeepsHeader()
{
    addAlert(201, pickItem("EQP", "1=1"), 0);
    // Taking the view away from the user role makes MECANO's list query fail.
    sys("REVOKE SELECT ON VALARME FROM ROLE USERTAVMR");
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_path, "MECANO", "USERTAVMR"));
    TMainForm w(user);
    w.ChargeListeAlerte();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Error);
    // The error text is "Erreur", then the database's reason, then "dans" and the exact query,
    // separated by carriage returns.
    QVERIFY(m_rec->last().startsWith("Erreur\r"));
    QVERIFY(m_rec->last().endsWith("\rdans\rselect A.IDALARME    , A.IDAIRCRAFT    , A.TYPTYPEEQP,\n"
                                   "       A.IDTYPEEQP   ,A.IDEQP          , A.IDSTATUTALERTE,\n"
                                   "       A.IMMAT       , TE.LIB AS LIBTYPEEQUIP,\n"
                                   "       A.POTRESCAL   , A.POTRESCALUNIT , \n"
                                   "       A.POTRESHDVS  , A.POTRESHDV     , \n"
                                   "       A.BUTDATE     , A.BUTHDVS       , A.BUTHDV   ,\n"
                                   "       A.LIBSTATUTALERTE, A.LIBTYPEACTION,\n"
                                   "       A.DESIGNATION , A.SN            , A.PN       ,\n"
                                   "       A.DATEPRPOSE  , A.HDVAVPOSES    , A.HDVAVPOSE,\n"
                                   "       A.HTAVPOSES   , A.HTAVPOSE      ,\n"
                                   "       A.DATEPOSE    , A.HDVPOSES      , A.HDVPOSE  ,\n"
                                   "       A.POTCAL      , A.POTCALUNIT    ,\n"
                                   "CL.LIB AS LIBPOTCALUNIT, A.POTHDVS     , A.POTHDV    ,\n"
                                   "       A.CONSTRUCTEUR, A.MODELE        , A.SNAPPAREIL,\n"
                                   "       A.PNAPPAREIL  , A.HDVCELLNEUFHS \n"
                                   "FROM VALARME A\n"
                                   "INNER JOIN TBTYPEEQUIP TE ON TE.TYP=A.TYPTYPEEQP AND TE.ID = A.IDTYPEEQP\n"
                                   "LEFT JOIN TBCALUNIT    CL ON A.POTCALUNIT=CL.ID\n"
                                   "ORDER BY IDALARME DESC"));
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), 1);
    QCOMPARE(w.AdvStringGridAlerte->cellText(6, 0), QString("Immat."));
    // After the failure, the header is kept and no transaction is left open.
    QVERIFY(!user.inTransaction());
}

void TstMainForm::statusChanges()
{
    const Item eqp = pickItem("EQP", "1=1");
    addAlert(301, eqp, 0);
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    w.AdvStringGridAlerte->selectRow(1);
    // The popup sets its check marks from the selected row's status. An unread alert has "Non lue"
    // checked and cannot be deleted.
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuNonLue->isChecked());
    QVERIFY(!w.MenuLue->isChecked());
    QVERIFY(!w.MenuSupprimerAlerte->isEnabled());

    // "Non lue" on an unread alert does nothing.
    w.MenuNonLueClick();
    QVERIFY(m_rec->shown.isEmpty());

    // Marking it read shows an Information message and stores status 1 with GERANT as the one who
    // changed it. The alert's key columns are left unchanged.
    w.MenuLueClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Information);
    QVERIFY(!m_rec->last().isEmpty());
    auto rows = sysRows("SELECT IDSTATUTALERTE, COPEMAJ, IDAIRCRAFT, TYPTYPEEQP, IDTYPEEQP, IDEQP FROM TBALARME WHERE IDALARME=301");
    QCOMPARE(rows[0][0].toInt(), 1);
    QCOMPARE(rows[0][1].toString().trimmed(), QString("GERANT"));
    QCOMPARE(rows[0][2].toString(), eqp.idAircraft);
    QCOMPARE(rows[0][3].toString().trimmed(), eqp.typ);
    QCOMPARE(rows[0][4].toString(), eqp.idType);
    QCOMPARE(rows[0][5].toString(), eqp.idEqp);
    QVERIFY(w.MenuLue->isChecked());
    // Column 5 holds the status id. The row is refreshed in place and its status cell turns
    // yellow.
    QCOMPARE(w.AdvStringGridAlerte->cellText(5, 1), QString("1"));
    QCOMPARE(w.AdvStringGridAlerte->cellBackground(10, 1), QColor(Qt::yellow));

    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuLue->isChecked());
    m_rec->clear();
    // "Lue" on a read alert changes nothing and shows nothing. "Non lue" then brings the status
    // back to 0.
    w.MenuLueClick();
    QVERIFY(m_rec->shown.isEmpty());
    w.MenuNonLueClick();
    QCOMPARE(sysRows("SELECT IDSTATUTALERTE FROM TBALARME WHERE IDALARME=301")[0][0].toInt(), 0);
}

void TstMainForm::refusalsShowMessageAndKeepList()
{
    addAlert(401, pickItem("EQP", "1=1"), 0);
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    // Another workstation deleted it meanwhile: the database refuses.
    sys("DELETE FROM TBALARME WHERE IDALARME=401");
    w.AdvStringGridAlerte->selectRow(1);
    w.MenuLueClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY(!m_rec->last().isEmpty());
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), 2);
    QCOMPARE(w.AdvStringGridAlerte->cellText(5, 1), QString("0"));
}

void TstMainForm::deletionCheckedByDatabase()
{
    addAlert(501, pickItem("EQP", "1=1"), 0);
    addAlert(502, pickItem("ABS", "1=1"), 2);
    // Claiming status 2 for an unread alert does not get it deleted.
    TAlerte a = InitAlerte();
    a.IDALARME = "501";
    a.IDSTATUTALERTE = "2";
    // The call returns true even though the database refused. The outcome is in CR, which is not
    // "0", and in MSG, and the alert is still there.
    QVERIFY(UpdateAlertebyId(*m_dm, a, "delete"));
    QVERIFY(a.CR != "0");
    QVERIFY(!a.MSG.isEmpty());
    QCOMPARE(sysRows("SELECT COUNT(*) FROM TBALARME WHERE IDALARME=501")[0][0].toInt(), 1);

    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    // Looked up by id rather than by position, since two alerts are listed.
    const int row = gridRowOf(w, "502");
    w.AdvStringGridAlerte->selectRow(row);
    w.PopupMenuAlertePopup();
    // Deletion is offered only for status 2. Afterwards the row leaves both the table and the
    // list, leaving the header and alert 501.
    QVERIFY(w.MenuSupprimerAlerte->isEnabled());
    w.MenuSupprimerAlerteClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(sysRows("SELECT COUNT(*) FROM TBALARME WHERE IDALARME=502")[0][0].toInt(), 0);
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), 2);
    QCOMPARE(gridRowOf(w, "502"), -1);
}

// "Traitée" is the database's word: the menu offers neither status for a
// treated alert, and a change asked anyway is refused with its message.
void TstMainForm::treatedAlertKeepsItsStatus()
{
    addAlert(601, pickItem("EQP", "1=1"), 2);
    TMainForm w(*m_dm);
    w.ChargeListeAlerte();
    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(!w.MenuLue->isChecked());
    QVERIFY(!w.MenuNonLue->isChecked());
    QVERIFY(w.MenuSupprimerAlerte->isEnabled());
    // Asking for "Lue" on a treated alert brings the database's refusal, naming "traitée". The row
    // keeps status 2 and its label.
    w.MenuLueClick();
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY2(m_rec->last().contains("traitée"), qPrintable(m_rec->last()));
    QVERIFY(!w.MenuLue->isChecked());
    QCOMPARE(w.AdvStringGridAlerte->cellText(5, 1), QString("2"));
    QCOMPARE(w.AdvStringGridAlerte->cellText(10, 1), QString("Traitée"));
    QCOMPARE(sysRows("SELECT IDSTATUTALERTE FROM TBALARME WHERE IDALARME=601")[0][0].toInt(), 2);
}

void TstMainForm::menusByRole()
{
    // Items shown to the manager (GERANT on m_dm) and hidden from MECANO.
    const QList<QStringList> managerItems{
        {"Contacts", "Saisie compte"}, {"Contacts", "Charges Partagées"},
        {"Contacts", "Impression multiple des relevés de compte"}, {"Contacts", "Balance"},
        {"Contacts", "Impression multiple des fiches d'entretien"},
        {"Contacts", "Commandes"}, {"Visites", "Fiches d'entretien"}, {"Listes", "Rubriques"},
        {"Paramètres", "IdEntretien"}, {"Paramètres", "Taxes et Tx de TVA par défaut"},
        {"Statistiques", "Recettes-dépenses par rubrique"}, {"Statistiques", "Bilan Annuel par exploitant"},
        {"Statistiques", "H.MO/Hdv, Disponibilités des appareils"}};
    {
        TMainForm w(*m_dm);
        for (const auto &p : managerItems) {
            QAction *a = w.menuAction(p);
            QVERIFY2(a, qPrintable(p.join('/')));
            QVERIFY2(a->isVisible(), qPrintable(p.join('/')));
        }
        QVERIFY(w.menuAction({"Articles"})->isVisible());
        QVERIFY(w.menuAction({"Quitter"}));
        QVERIFY(w.menuAction({"Alertes", "Rafraichir les alertes (F5)"})->isEnabled());
        QAction *recap = w.menuAction({"Statistiques", "Récap Mensuel par Technicien"});
        QCOMPARE(recap->toolTip(), QString("Hrs et Hrs Supp par mois et par technicien"));
        // The first associated object is the menu holding the item. Its tooltips are on, so the
        // tooltip text can be seen.
        QVERIFY(recap->associatedObjects().size() > 0);
        QVERIFY(qobject_cast<QMenu *>(recap->associatedObjects().first())->toolTipsVisible());
    }
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_path, "MECANO", "USERTAVMR"));
    TMainForm w(user);
    for (const auto &p : managerItems)
        QVERIFY2(!w.menuAction(p)->isVisible(), qPrintable(p.join('/')));
    QVERIFY(!w.menuAction({"Articles"})->isVisible());
    QVERIFY(w.menuAction({"Contacts", "Contacts exploitant"})->isVisible());
    QVERIFY(w.menuAction({"Alertes", "Paramètres"})->isVisible());
    QVERIFY(w.menuAction({"Alertes", "Paramètres"})->isEnabled());
}

void TstMainForm::typeBlHidesWorkOrders()
{
    {
        TMainForm w(*m_dm);
        QVERIFY(w.menuAction({"Visites", "Bon de Lancement"})->isVisible());
    }
    // With TYPEBL set to "word", the launch-order item is hidden. ApplyMenuRights reads the
    // parameter again on an existing window, and DEFAUT shows the item again.
    QVERIFY(m_dm->UpdateParam("TYPEBL", "word"));
    TMainForm w(*m_dm);
    QVERIFY(!w.menuAction({"Visites", "Bon de Lancement"})->isVisible());
    QVERIFY(m_dm->UpdateParam("TYPEBL", "DEFAUT"));
    w.ApplyMenuRights();
    QVERIFY(w.menuAction({"Visites", "Bon de Lancement"})->isVisible());
}

void TstMainForm::firstRefreshGeneratesOnce()
{
    // A non-numeric IMPEXPREL reads as 0, while IMPEXPENT 3 reads as 3. The lead time stays at 30
    // days.
    QVERIFY(TestSupport::storeSettingUnchecked(*m_ws->sys, "IMPEXPREL", "abc"));
    sys("UPDATE TBPARAM SET VPARAM='3' WHERE CPARAM='IMPEXPENT'");
    TMainForm w(*m_dm);
    QCOMPARE(m_dm->ParamAlterteJour, 30);
    // The first refresh generates alerts and reports their count in one message. The list then
    // shows header plus generated rows.
    w.RefreshAlertes();
    const int generated = sysRows("SELECT COUNT(*) FROM TBALARME")[0][0].toInt();
    QVERIFY(generated > 0);
    QCOMPARE(m_rec->texts(), QStringList{QString::number(generated) + " nouvelles alertes(s)."});
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), generated + 1);
    QCOMPARE(m_dm->ParamImpent, 3);
    QCOMPARE(m_dm->ParamImpRel, 0);
    // F5 reloads but does not generate.
    sys("DELETE FROM TBALARME");
    m_rec->clear();
    // A second refresh only reloads. With the table emptied it shows no message and just the
    // header.
    w.RefreshAlertes();
    QVERIFY(m_rec->shown.isEmpty());
    QCOMPARE(w.AdvStringGridAlerte->rowCount(), 1);
}

void TstMainForm::leadTimeScreen()
{
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_path, "MECANO", "USERTAVMR"));
    TParamAlerteForm f(user);
    QCOMPARE(f.windowTitle(), QString("Délai de génération des alertes"));
    // Annuler loads the stored values into the fields: 30 days and 10 hours here.
    f.ButtonAnnulerClick();
    QCOMPARE(f.EditJours->value(), 30);
    QCOMPARE(f.EditHeures->value(), 10);
    f.EditJours->setValue(45);
    f.EditHeures->setValue(7);
    // Valider stores both values in TBPARAM and in the module's fields, even for MECANO. Annuler
    // later brings back 45, not the unsaved 1.
    f.ButtonValiderClick();
    QVERIFY(m_rec->shown.isEmpty());
    QCOMPARE(user.ParamAlterteJour, 45);
    QCOMPARE(user.ParamAlterteHeure, 7);
    bool trtok = false;
    QCOMPARE(m_ws->sys->GetParam("ALERTEJOUR", true, trtok), QString("45"));
    f.EditJours->setValue(1);
    f.ButtonAnnulerClick();
    QCOMPARE(f.EditJours->value(), 45);
}

void TstMainForm::screenRegistry()
{
    // A name nobody registered: not available, nothing made, its menu items disabled.
    Screens::remove("appareils");
    QVERIFY(!Screens::available("appareils"));
    QVERIFY(!Screens::create("appareils", *m_dm, nullptr, onAircraft("1")));
    QVERIFY(!Screens::available("nulle_part"));
    const Item eqp = pickItem("EQP", "1=1");
    // An alert is needed so the popup has a selected row to open the aircraft from.
    addAlert(401, eqp, 0);
    {
        TMainForm w(*m_dm);
        QVERIFY(!w.menuAction({"Appareils", "Appareils"})->isEnabled());
        QVERIFY(w.menuAction({"Equipements", "Equipements"})->isEnabled());
        w.ChargeListeAlerte();
        w.AdvStringGridAlerte->selectRow(1);
        w.PopupMenuAlertePopup();
        QVERIFY(!w.MenuVoirAppareil->isEnabled());
        QVERIFY(w.MenuVoirEquipement->isEnabled());
    }

    // A registered name: the main window opens its screen with the arguments.
    QStringList made;
    // Each factory records, joined by '|', its name, whether it got m_dm, the trimmed aircraft,
    // the contact and the preselection. For example, the Extraction menu gives
    // "extraction|dm|||TBAVION", and the alert gives its own aircraft id.
    for (const QString name : {"appareils", "extraction"})
        Screens::add(name, [&made, name, this](TDataModule1 &dm, QWidget *parent, const ScreenArgs &a) -> QDialog * {
            made << QStringList{name, &dm == m_dm ? "dm" : "?", a.aircraftId.trimmed(), a.contactId, a.preselect}.join('|');
            return new QDialog(parent);
        });
    TMainForm w(*m_dm);
    QVERIFY(w.menuAction({"Appareils", "Appareils"})->isEnabled());
    w.menuAction({"Appareils", "Extraction"})->trigger();
    w.ChargeListeAlerte();
    w.AdvStringGridAlerte->selectRow(1);
    w.PopupMenuAlertePopup();
    QVERIFY(w.MenuVoirAppareil->isEnabled());
    w.MenuVoirAppareil->trigger();
    QCOMPARE(made, QStringList({"extraction|dm|||TBAVION", "appareils|dm|" + eqp.idAircraft + "||"}));
    // Both factories return a plain QDialog, and that is what the main window opens.
    QCOMPARE(m_rec->openedScreens, QStringList({"QDialog", "QDialog"}));
}

void TstMainForm::leadTimeBounds_data()
{
    QTest::addColumn<int>("jours");
    QTest::addColumn<int>("heures");
    QTest::addColumn<QString>("message");
    // Both bounds are inclusive: 3650 days and 10000 hours are accepted, as are zero values.
    QTest::newRow("at the bounds") << 3650 << 10000 << QString();
    QTest::newRow("zero") << 0 << 0 << QString();
    QTest::newRow("days over") << 3651 << 7 << "Délai des alertes calendaires incorrect : de 0 à 3650 jours.";
    QTest::newRow("hours over") << 45 << 10001 << "Délai des alertes horaires incorrect : de 0 à 10000 heures.";
}

void TstMainForm::leadTimeBounds()
{
    QFETCH(int, jours);
    QFETCH(int, heures);
    QFETCH(QString, message);
    TDataModule1 user;
    QVERIFY(TestSupport::connectEmbedded(user, m_path, "MECANO", "USERTAVMR"));
    TParamAlerteForm f(user);
    // Annuler first loads the stored values. The snapshots below prove a refused Valider leaves
    // TBPARAM unchanged.
    f.ButtonAnnulerClick();
    bool trtok = false;
    const QString jourBefore = m_ws->sys->GetParam("ALERTEJOUR", true, trtok);
    const QString heurBefore = m_ws->sys->GetParam("ALERTEHEUR", true, trtok);
    f.EditJours->setValue(jours);
    f.EditHeures->setValue(heures);
    QCOMPARE(f.EditJours->value(), jours);   // typed as is, refused by Valider
    QCOMPARE(f.EditHeures->value(), heures);
    f.ButtonValiderClick();
    if (message.isEmpty()) {
        QVERIFY(m_rec->shown.isEmpty());
        QCOMPARE(m_ws->sys->GetParam("ALERTEJOUR", true, trtok), QString::number(jours));
        QCOMPARE(m_ws->sys->GetParam("ALERTEHEUR", true, trtok), QString::number(heures));
    } else {
        QCOMPARE(m_rec->texts(), QStringList({message}));
        QCOMPARE(m_rec->shown.first().kind, Dlg::Kind::Warning);
        QCOMPARE(m_ws->sys->GetParam("ALERTEJOUR", true, trtok), jourBefore);
        QCOMPARE(m_ws->sys->GetParam("ALERTEHEUR", true, trtok), heurBefore);
        QCOMPARE(f.EditJours->value(), jours);
    }
}

void TstMainForm::windowGeometry_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // A readable work area is used as is, wherever the task bar sits.
    QTest::newRow("task bar at the bottom") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << QRect(0, 0, 1920, 1040);
    QTest::newRow("task bar at the top") << QRect(0, 0, 1920, 1080) << QRect(0, 40, 1920, 1040) << QRect(0, 40, 1920, 1040);
    QTest::newRow("small screen") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 560) << QRect(0, 0, 800, 560);
    QTest::newRow("task bar on the left") << QRect(0, 0, 1920, 1080) << QRect(60, 0, 1860, 1080) << QRect(60, 0, 1860, 1080);
    QTest::newRow("laptop") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 728) << QRect(0, 0, 1366, 728);
    // With no work area, the screen is kept and 50 px come off its height: 1024 becomes 974.
    QTest::newRow("no work area read") << QRect(0, 0, 1280, 1024) << QRect() << QRect(0, 0, 1280, 974);
    QTest::newRow("task bar on the right") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1860, 1080) << QRect(0, 0, 1860, 1080);
}

void TstMainForm::windowGeometry()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    // InitialGeometry is static, so it runs without creating a window.
    QCOMPARE(TMainForm::InitialGeometry(screen, available), expected);
}

QTEST_MAIN(TstMainForm)
#include "tst_mainform.moc"

void TstMainForm::helpOpensTheManual_data()
{
    QTest::addColumn<QString>("manual");   // where aide.pdf lies, below the test folder; empty: nowhere
    QTest::addColumn<bool>("opener");      // the desktop opens PDF files
    QTest::addColumn<QString>("message");
    // The manual is found beside the program, in Media under bin, or in share/tavelmir/Media next
    // to bin.
    QTest::newRow("beside the program") << "bin/Media/aide.pdf" << true << "";
    QTest::newRow("in the package's share") << "share/tavelmir/Media/aide.pdf" << true << "";
    // When missing, the message names the location beside the program. %1 becomes the temporary
    // folder.
    QTest::newRow("missing") << "" << true
        << "Le manuel de l'utilisateur (aide.pdf) n'est pas installé sur ce poste : il est attendu dans "
           "%1/bin/Media/aide.pdf. Réinstallez Tavelmir ou demandez-le à l'administrateur.";
    QTest::newRow("no PDF reader") << "bin/Media/aide.pdf" << false
        << "Le manuel de l'utilisateur ne s'ouvre pas : aucun lecteur de PDF n'est associé aux fichiers PDF "
           "sur ce poste (%1/bin/Media/aide.pdf).";
}

void TstMainForm::helpOpensTheManual()
{
    QFETCH(QString, manual);
    QFETCH(bool, opener);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // bin always exists, because ApplicationDir points into it.
    QVERIFY(QDir(dir.path()).mkpath("bin"));
    if (!manual.isEmpty()) {
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(manual).path()));
        QFile f(dir.filePath(manual));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    m_dm->ApplicationDir = dir.path() + "/bin/";
    QStringList opened;
    // Replaces opening a file with its program. Each path asked for is recorded, and the row
    // chooses whether opening succeeds.
    Platform::hooks().openWithAssociatedProgram = [&](const QString &t) { opened << t; return opener; };
    // The guard restores the real hooks on every exit, including a failed check.
    const auto restore = qScopeGuard([] { Platform::resetHooks(); });
    TMainForm w(*m_dm);
    // The Help item is a top-level action, triggered directly.
    w.menuAction({"?"})->trigger();
    if (message.isEmpty()) {
        QCOMPARE(opened, QStringList{dir.filePath(manual)});
        QVERIFY(m_rec->shown.isEmpty());
        return;
    }
    QCOMPARE(m_rec->texts(), QStringList{message.arg(dir.path())});
    QCOMPARE(m_rec->shown[0].kind, Dlg::Kind::Warning);
}
