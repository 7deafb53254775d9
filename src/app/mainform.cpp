/*
 * Main window with a menu bar built from the kMenus table and an alert list. Each menu entry opens
 * a registered screen as a modal dialog. The alert list's context menu changes an alert's status,
 * deletes it, prints the kardex or opens a screen on the alert's aircraft. Menu rights follow the
 * role in SQLROLECHOISI and the TYPEBL parameter, applied through the m_flagged list that
 * buildMenus fills. After a screen closes, its flags decide whether alerts are regenerated, the
 * list reloaded or the rights re-evaluated. Closing commits or rolls back any open transaction,
 * disconnects and emits closed().
 */
#include "mainform.h"
#include "advgrid.h"
#include "alertes.h"
#include "bindoc.h"
#include "datamodule.h"
#include "dialogs.h"
#include "gridrows.h"
#include "screenregistry.h"
#include "showrows.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// These bits are combined in MenuDef::flags. Only Manager and TypeBl are kept in m_flagged and
// change visibility; the others act in openFromMenu once the screen closes.
enum Flag {
    Manager = 1,      // visible for the manager role only
    HideMain = 2,     // the main window hides while the screen is open
    Alerts = 4,       // alert generation and reload afterwards
    Refresh = 8,      // full alert refresh afterwards
    OwnSize = 16,     // the screen keeps its own size
    TypeBl = 32,      // hidden when "TYPEBL" is "WORD"
    ReevalMenus = 64  // the menus are re-evaluated afterwards
};

} // namespace

// Entries with the same menu text share one top-level menu, placed in the order of its first
// appearance in kMenus.
struct TMainForm::MenuDef {
    const char *menu;
    const char *item;
    const char *screen;   // nullptr: handled by the window itself
    int flags;
    int kind;             // contact kind put into idtypcontactsearch, -1 none
    // The screen receives this as ScreenArgs::preselect; nullptr becomes an empty text.
    const char *preselect;
};

// The banner and alert grid, then the context menu, then the menus are built; rights are applied
// last, once the menus exist. The alert list itself is not read here: RefreshAlertes reads it.
TMainForm::TMainForm(TDataModule1 &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Tavelmir"));
    setObjectName(QStringLiteral("MainForm"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 6);
    LabelBandeau = new QLabel(QStringLiteral("Le suivi de navigabilité est dorénavant accessible sur le site web de Quillenet"), central);
    LabelBandeau->setAlignment(Qt::AlignCenter);
    LabelBandeau->setStyleSheet(QStringLiteral("QLabel { background: #0b3d6b; color: white; padding: 6px; font-weight: 600; }"));
    layout->addWidget(LabelBandeau);
    auto *group = new QGroupBox(QStringLiteral("Alertes"), central);
    auto *groupLayout = new QVBoxLayout(group);
    AdvStringGridAlerte = new TAdvStringGrid(group);
    AdvStringGridAlerte->setObjectName(QStringLiteral("AdvStringGridAlerte"));
    AdvStringGridAlerte->setAccessibleName(QStringLiteral("Alertes"));
    // Columns read by index elsewhere in this class are: 0 alert id, 1 aircraft, 2 item type, 3
    // item-type id, 4 item id, 5 status, and 20 the hours printed on the kardex.
    AdvStringGridAlerte->setColCount(21);
    groupLayout->addWidget(AdvStringGridAlerte);
    layout->addWidget(group, 1);
    setCentralWidget(central);

    PopupMenuAlerte = new QMenu(this);
    QMenu *statut = PopupMenuAlerte->addMenu(QStringLiteral("Changer le statut"));
    MenuLue = statut->addAction(QStringLiteral("Lue, en attente"));
    MenuNonLue = statut->addAction(QStringLiteral("Non lue"));
    // Both status entries are checkable so that PopupMenuAlertePopup can tick the current status.
    MenuLue->setCheckable(true);
    MenuNonLue->setCheckable(true);
    MenuSupprimerAlerte = PopupMenuAlerte->addAction(QStringLiteral("Supprimer l'alerte"));
    PopupMenuAlerte->addSeparator();
    MenuKardex = PopupMenuAlerte->addAction(QStringLiteral("Imprimer le kardex"));
    MenuVoirEquipement = PopupMenuAlerte->addAction(QStringLiteral("Voir l'équipement"));
    MenuVoirABS = PopupMenuAlerte->addAction(QStringLiteral("Voir l'AD ou le BS"));
    MenuVoirVisite = PopupMenuAlerte->addAction(QStringLiteral("Voir la visite"));
    MenuVoirAppareil = PopupMenuAlerte->addAction(QStringLiteral("Voir l'appareil"));
    MenuCarteTravail = PopupMenuAlerte->addAction(QStringLiteral("Carte de travail"));
    connect(PopupMenuAlerte, &QMenu::aboutToShow, this, &TMainForm::PopupMenuAlertePopup);
    connect(MenuLue, &QAction::triggered, this, &TMainForm::MenuLueClick);
    connect(MenuNonLue, &QAction::triggered, this, &TMainForm::MenuNonLueClick);
    connect(MenuSupprimerAlerte, &QAction::triggered, this, &TMainForm::MenuSupprimerAlerteClick);
    connect(MenuVoirEquipement, &QAction::triggered, this, [this] { openOnAlertAircraft(QStringLiteral("equipements")); });
    connect(MenuVoirABS, &QAction::triggered, this, [this] { openOnAlertAircraft(QStringLiteral("adbs")); });
    connect(MenuVoirVisite, &QAction::triggered, this, [this] { openOnAlertAircraft(QStringLiteral("visites")); });
    connect(MenuVoirAppareil, &QAction::triggered, this, [this] { openOnAlertAircraft(QStringLiteral("appareils")); });
    // a print: no screen opens, the list stays as it is
    connect(MenuKardex, &QAction::triggered, this, [this] {
        // The kardex screen is created and deleted at once, never executed. Deleting a null result
        // from create does nothing.
        if (const int row = selectedAlertRow(); row >= 0) {
            ScreenArgs args;
            args.aircraftId = AdvStringGridAlerte->cellText(1, row);
            // printed as the line shows it (not null, even when empty)
            const QString hours = AdvStringGridAlerte->cellText(20, row);
            args.preselect = hours.isNull() ? QStringLiteral("") : hours;
            delete Screens::create(QStringLiteral("kardex"), m_dm, this, args);
        }
    });
    connect(MenuCarteTravail, &QAction::triggered, this, [this] { openOnAlertAircraft(QStringLiteral("cartetravail")); });
    connect(AdvStringGridAlerte, &TAdvStringGrid::contextMenuRequested, this, [this](int row, const QPoint &pos) {
        // Row 0 is the header and shows no menu. The clicked row is selected first so the handlers
        // act on it.
        if (row >= 1) {
            AdvStringGridAlerte->selectRow(row);
            PopupMenuAlerte->popup(pos);
        }
    });

    buildMenus();

    // These are defaults until RefreshAlertes reads ALERTEJOUR, ALERTEHEUR, IMPEXPENT and
    // IMPEXPREL.
    m_dm.ParamAlterteHeure = 10;
    m_dm.ParamAlterteJour = 30;
    m_dm.ParamImpent = 1;
    m_dm.ParamImpRel = 1;

    // Without a primary screen the window keeps Qt's default geometry.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(InitialGeometry(screen->geometry(), screen->availableGeometry()));
    // Called after buildMenus so that m_flagged is complete.
    ApplyMenuRights();
}

TMainForm::~TMainForm() = default;

// When the available geometry is invalid or empty, the whole screen less 50 pixels of height is
// used; a 1366×768 screen at (0,0) gives 1366×718.
QRect TMainForm::InitialGeometry(const QRect &screen, const QRect &available)
{
    // The whole work area: the screens opened from the menus take this size,
    // and the alert list's columns all fit on a 1366-pixel laptop.
    QRect work = available;
    if (!work.isValid() || work.isEmpty())
        work = QRect(screen.left(), screen.top(), screen.width(), screen.height() - 50);
    return work;
}

// ---------------------------------------------------------------- menus

static const TMainForm::MenuDef kMenus[] = {
    {"Contacts", "Contacts exploitant", "contacts", HideMain, 1, nullptr},
    {"Contacts", "Saisie compte", "comptes", Manager | HideMain, 1, nullptr},
    {"Contacts", "Charges Partagées", "charges", Manager | HideMain, 1, nullptr},
    {"Contacts", "Impression multiple des relevés de compte", "lotreleves", Manager | HideMain, -1, nullptr},
    {"Contacts", "Impression multiple des fiches d'entretien", "lotfiches", Manager | HideMain, -1, nullptr},
    {"Contacts", "Balance", "balance", Manager | HideMain, 1, nullptr},
    {"Contacts", "Contacts fournisseur", "contacts", HideMain, 2, nullptr},
    {"Contacts", "Techniciens", "contacts", HideMain, 3, nullptr},
    {"Contacts", "Vos coordonnées", "contacts", HideMain, 0, nullptr},
    {"Contacts", "Commandes", "commandes", Manager | HideMain, -1, nullptr},
    {"Appareils", "Appareils", "appareils", HideMain | Alerts, -1, nullptr},
    {"Appareils", "Extraction", "extraction", HideMain, -1, "TBAVION"},
    {"Equipements", "Equipements", "equipements", HideMain | Alerts, -1, nullptr},
    {"Equipements", "Extraction", "extraction", HideMain, -1, "VEQUIPEMENT"},
    {"AD-BS répétitives", "AD-BS Répétitives", "adbs", HideMain | Refresh, -1, nullptr},
    {"AD-BS répétitives", "Saisie Multiple", "adbsmultiple", HideMain | Refresh, -1, nullptr},
    {"Visites", "Visites", "visites", HideMain | Refresh, -1, nullptr},
    {"Visites", "Items des visites", "itemsvisites", HideMain | Refresh, -1, nullptr},
    {"Visites", "Carte de travail", "cartetravail", HideMain, -1, nullptr},
    {"Visites", "Bon de Lancement", "bonlancement", HideMain | TypeBl, -1, nullptr},
    {"Visites", "Fiches d'entretien", "fichesentretien", Manager | HideMain, -1, nullptr},
    {"Articles", "Famille", "familles", Manager | HideMain, -1, nullptr},
    {"Articles", "Articles - Stock", "articles", Manager | HideMain, -1, nullptr},
    {"Articles", "Extraire", "extraction", Manager | HideMain, -1, "VARTICLE"},
    {"Alertes", "Rafraichir les alertes (F5)", nullptr, 0, -1, nullptr},
    {"Alertes", "Paramètres", "paramalertes", OwnSize | Alerts, -1, nullptr},
    {"Listes", "Constructeurs", "constructeurs", HideMain, -1, nullptr},
    {"Listes", "Civilités", "civilites", HideMain, -1, nullptr},
    {"Listes", "Status", "statuts", HideMain, -1, nullptr},
    {"Listes", "CRA : Postes", "postes", HideMain, -1, nullptr},
    {"Listes", "Rubriques", "rubriques", Manager | HideMain, -1, nullptr},
    {"Listes", "ATA", "ata", OwnSize | HideMain, -1, nullptr},
    {"Paramètres", "Mot de passe", "utilisateurs", HideMain, -1, nullptr},
    {"Paramètres", "IdContact", "numerotation", OwnSize, -1, "NCLIENT"},
    {"Paramètres", "IdAppareil", "numerotation", OwnSize, -1, "NAIRCRAFT"},
    {"Paramètres", "IdCommande", "numerotation", OwnSize, -1, "NCOMMANDE"},
    {"Paramètres", "IdEntretien", "numerotation", OwnSize | Manager, -1, "NENTRETIEN"},
    {"Paramètres", "Impressions", "impressions", OwnSize, -1, nullptr},
    {"Paramètres", "Amendement du bon de lancement", "amendementbl", OwnSize | ReevalMenus, -1, nullptr},
    {"Paramètres", "Taxes et Tx de TVA par défaut", "tva", OwnSize | Manager, -1, nullptr},
    {"Paramètres", "Historique des modifications", "historique", HideMain | Manager, -1, nullptr},
    {"Statistiques", "Heures Facturées / travaillées", "stathfact", HideMain, -1, nullptr},
    {"Statistiques", "Heures Facturées / Exploitant", "stathexpl", HideMain, -1, nullptr},
    {"Statistiques", "Récap Mensuel par Technicien", "statrecap", HideMain, -1, nullptr},
    {"Statistiques", "Répartition des recettes d'entretien par mois", "statrecettes", HideMain, -1, nullptr},
    {"Statistiques", "Recettes-dépenses par rubrique", "statrubriques", HideMain | Manager, -1, nullptr},
    {"Statistiques", "Bilan Annuel par exploitant", "statbilan", HideMain | Manager, -1, nullptr},
    {"Statistiques", "H.MO/Hdv, Disponibilités des appareils", "stathmo", HideMain | Manager, -1, nullptr},
};

// Each menu is found by its text in a local hash. The only entry with no screen is the alert
// refresh, bound to F5 across the application. Entries whose screen is not registered stay visible
// but disabled. Each lambda keeps a pointer into the static kMenus table, which lasts for the
// whole program.
void TMainForm::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuDef &def : kMenus) {
        const QString menuName = QString::fromUtf8(def.menu);
        QMenu *menu = menus.value(menuName);
        if (!menu) {
            menu = menuBar()->addMenu(menuName);
            menus.insert(menuName, menu);
        }
        QAction *a = menu->addAction(QString::fromUtf8(def.item));
        // m_actionPaths maps each action to its menu path so that menuAction can find it by names.
        m_actionPaths.insert(a, {menuName, a->text()});
        // Only entries that carry a right-dependent flag are kept for ApplyMenuRights.
        if (def.flags & (Manager | TypeBl))
            m_flagged.append({a, def.flags});
        if (!def.screen) {
            a->setShortcut(QKeySequence(Qt::Key_F5));
            a->setShortcutContext(Qt::ApplicationShortcut);
            connect(a, &QAction::triggered, this, &TMainForm::RefreshAlertes);
            continue;
        }
        a->setEnabled(screenAvailable(QString::fromLatin1(def.screen)));
        const MenuDef *d = &def;
        connect(a, &QAction::triggered, this, [this, d] { openFromMenu(*d); });
    }
    // Menu entries whose name says less than what they show.
    if (QAction *recap = menuAction({QStringLiteral("Statistiques"), QStringLiteral("Récap Mensuel par Technicien")})) {
        recap->setToolTip(QStringLiteral("Hrs et Hrs Supp par mois et par technicien"));
        recap->setStatusTip(recap->toolTip());
    }
    for (QMenu *m : std::as_const(menus))
        m->setToolTipsVisible(true);
    // The whole "Articles" menu belongs to the manager.
    if (QMenu *articles = menus.value(QStringLiteral("Articles")))
        m_flagged.append({articles->menuAction(), Manager});

    // 'Quitter' and '?' are actions placed directly on the menu bar, with one-element paths.
    QAction *quit = menuBar()->addAction(QStringLiteral("Quitter"));
    m_actionPaths.insert(quit, {QStringLiteral("Quitter")});
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QAction *help = menuBar()->addAction(QStringLiteral("?"));
    m_actionPaths.insert(help, {QStringLiteral("?")});
    connect(help, &QAction::triggered, this, &TMainForm::OpenManual);
}

// The file is looked for beside the program, then under ../share/tavelmir relative to it. When
// neither exists, the first path is returned so the message names it.
QString TMainForm::manualFile() const
{
    const QString beside = m_dm.ApplicationDir + QStringLiteral("Media/aide.pdf");
    const QString shared = QDir::cleanPath(m_dm.ApplicationDir + QStringLiteral("../share/tavelmir/Media/aide.pdf"));
    for (const QString &f : {beside, shared})
        if (QFileInfo(f).isFile())
            return f;
    return beside;
}

void TMainForm::OpenManual()
{
    const QString file = manualFile();
    if (!QFileInfo(file).isFile()) {
        Dlg::warning(QStringLiteral("Le manuel de l'utilisateur (aide.pdf) n'est pas installé sur ce poste : ")
                     + QStringLiteral("il est attendu dans ") + QDir::toNativeSeparators(file)
                     + QStringLiteral(". Réinstallez Tavelmir ou demandez-le à l'administrateur."));
        return;
    }
    // OpenMyFile returns an empty text on success; any other text is reported as no PDF reader
    // being associated.
    const QString why = m_dm.OpenMyFile(file);
    if (!why.isEmpty())
        Dlg::warning(QStringLiteral("Le manuel de l'utilisateur ne s'ouvre pas : aucun lecteur de PDF n'est associé ")
                     + QStringLiteral("aux fichiers PDF sur ce poste (") + QDir::toNativeSeparators(file) + QStringLiteral(")."));
}

// This is a linear search by path. A one-element path also matches any menu-bar action by its
// text, which covers top-level menus such as 'Articles'.
QAction *TMainForm::menuAction(const QStringList &path) const
{
    for (auto it = m_actionPaths.cbegin(); it != m_actionPaths.cend(); ++it)
        if (it.value() == path)
            return it.key();
    if (path.size() == 1)
        for (QAction *a : menuBar()->actions())
            if (a->text() == path.first())
                return a;
    return nullptr;
}

void TMainForm::ApplyMenuRights()
{
    // Visibility is recomputed for every flagged item on each call. Without a connection, TYPEBL
    // counts as not 'WORD'. Hiding the Articles menu's action hides the whole menu.
    const bool manager = m_dm.SQLROLECHOISI == QLatin1String("GESTTAVMR");
    bool wordBl = false;
    if (m_dm.connected()) {
        bool trtok = true;
        wordBl = m_dm.GetParam(QStringLiteral("TYPEBL"), true, trtok).toUpper() == QLatin1String("WORD");
    }
    for (const auto &f : m_flagged) {
        bool visible = true;
        if ((f.second & Manager) && !manager)
            visible = false;
        if ((f.second & TypeBl) && wordBl)
            visible = false;
        f.first->setVisible(visible);
    }
}

bool TMainForm::screenAvailable(const QString &screen) const
{
    return Screens::available(screen);
}

// A menu item triggered while its menu is open (a screen reader's action, a
// shortcut) would leave the menu drawn over the window behind a modal screen.
static void closeMenus()
{
    // At most eight popups are closed, which bounds the loop even if a popup stays open.
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

void TMainForm::openFromMenu(const MenuDef &def)
{
    closeMenus();
    const QString screen = QString::fromLatin1(def.screen);
    // The contact kind is cleared afterwards, also when the screen cannot be created.
    if (def.kind >= 0)
        m_dm.idtypcontactsearch = QString::number(def.kind);
    ScreenArgs args;
    args.preselect = QString::fromLatin1(def.preselect ? def.preselect : "");
    QDialog *dlg = Screens::create(screen, m_dm, this, args);
    if (!dlg) {
        m_dm.idtypcontactsearch.clear();
        return;
    }
    // The dialog is owned here: with delete-on-close turned off, the delete after exec is its only
    // deletion.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    // Screens take the main window's size unless they are flagged OwnSize.
    if (!(def.flags & OwnSize))
        dlg->resize(size());
    const bool hideMain = def.flags & HideMain;
    if (hideMain)
        hide();
    Dlg::exec(dlg);
    delete dlg;
    if (hideMain)
        show();
    if (def.kind >= 0)
        m_dm.idtypcontactsearch.clear();
    // Alerts regenerates quietly and reloads. Refresh rereads the parameters and the logo, then
    // reloads, and generates only on the first load.
    if (def.flags & Alerts)
        generateAndReload();
    if (def.flags & Refresh)
        RefreshAlertes();
    if (def.flags & ReevalMenus)
        ApplyMenuRights();
}

void TMainForm::generateAndReload()
{
    // Follows a screen by itself: with the server lost it waits for the
    // user's next action (which offers to reconnect) instead of asking.
    if (m_dm.connectionLost())
        return;
    TDataModule1::Quiet quiet(m_dm);
    bool trtok = true;
    GeneAlertes(m_dm, true, trtok);
    ChargeListeAlerte();
}

int TMainForm::selectedAlertRow() const
{
    // Row 0 is the header, and a row whose first cell is empty holds no alert; both give -1.
    const int row = AdvStringGridAlerte->selectedRow();
    if (row < 1 || AdvStringGridAlerte->cellText(0, row).isEmpty())
        return -1;
    return row;
}

void TMainForm::openOnAlertAircraft(const QString &screen)
{
    closeMenus();
    const int row = selectedAlertRow();
    if (row < 0)
        return;
    ScreenArgs args;
    // Equipment and AD-BS get 'type/item' from columns 3 and 4, for example '12/345'; visits get
    // column 4 alone; other screens get no preselection. These screens always take the window's
    // size and hide it, and alerts are regenerated afterwards.
    args.aircraftId = AdvStringGridAlerte->cellText(1, row);
    // the alerted item ("type/item") for the screens that list the items
    if (screen == QLatin1String("equipements") || screen == QLatin1String("adbs"))
        args.preselect = AdvStringGridAlerte->cellText(3, row) + QLatin1Char('/') + AdvStringGridAlerte->cellText(4, row);
    else if (screen == QLatin1String("visites"))   // a visit's alert names the visit
        args.preselect = AdvStringGridAlerte->cellText(4, row);
    QDialog *dlg = Screens::create(screen, m_dm, this, args);
    if (!dlg)
        return;
    dlg->resize(size());
    hide();
    Dlg::exec(dlg);
    delete dlg;
    show();
    generateAndReload();
}

// ---------------------------------------------------------------- alerts

void TMainForm::RefreshAlertes()
{
    struct P { const char *key; int *field; };
    const P params[] = {{"ALERTEJOUR", &m_dm.ParamAlterteJour}, {"ALERTEHEUR", &m_dm.ParamAlterteHeure},
                        {"IMPEXPENT", &m_dm.ParamImpent}, {"IMPEXPREL", &m_dm.ParamImpRel}};
    // When a parameter read fails, its current value is kept; a value that is read but is not an
    // integer becomes 0.
    for (const P &p : params) {
        bool trtok = true;
        const QString v = m_dm.GetParam(QString::fromLatin1(p.key), true, trtok);
        if (!trtok)
            continue;
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        *p.field = ok ? n : 0;
    }

    bool trtok = true;
    const TBinDoc logo = GetBinDocById(m_dm, QStringLiteral("LG"), QStringLiteral("1"), 0, true, trtok);
    // The logo file is used only when it exists on this machine; otherwise LogoFilename keeps its
    // previous value.
    if (trtok && !logo.FILENAME.isEmpty() && QFileInfo::exists(logo.FILENAME))
        m_dm.LogoFilename = logo.FILENAME;

    // Alerts are generated only on the first refresh, with a count shown when new ones appear;
    // later refreshes only reload the list.
    if (m_firstLoad) {
        m_firstLoad = false;
        bool ok = true;
        const int n = GeneAlertes(m_dm, true, ok);
        if (n > 0)
            Dlg::info(QString::number(n) + QStringLiteral(" nouvelles alertes(s)."));
    }
    ChargeListeAlerte();
}

void TMainForm::ChargeListeAlerte()
{
    const GridRows rows = ListeAlertes(m_dm);
    // A failed read leaves a list already read as it was (its headers only
    // before the first read).
    if (!rows.ok && m_listRead)
        return;
    // Once one read has succeeded, m_listRead stays true. The banner hides on the first load even
    // when that read failed.
    m_listRead = m_listRead || rows.ok;
    LabelBandeau->hide();
    ShowRows(AdvStringGridAlerte, rows);
}

void TMainForm::PopupMenuAlertePopup()
{
    const int row = selectedAlertRow();
    // With no alert row the status and type are empty, m_popupStatus becomes -1, and every entry
    // that needs a row is disabled. Delete is offered only for status '2'. The view entries depend
    // on the type in column 2 (ABS, EQP or VIS) and on the screen being registered.
    const QString status = row > 0 ? AdvStringGridAlerte->cellText(5, row) : QString();
    const QString typ = row > 0 ? AdvStringGridAlerte->cellText(2, row) : QString();
    m_popupStatus = row > 0 ? status.toInt() : -1;
    MenuLue->setChecked(status == QLatin1String("1"));
    MenuNonLue->setChecked(status == QLatin1String("0"));
    MenuSupprimerAlerte->setEnabled(status == QLatin1String("2"));
    MenuVoirABS->setEnabled(typ == QLatin1String("ABS") && screenAvailable(QStringLiteral("adbs")));
    MenuVoirEquipement->setEnabled(typ == QLatin1String("EQP") && screenAvailable(QStringLiteral("equipements")));
    MenuVoirVisite->setEnabled(typ == QLatin1String("VIS") && screenAvailable(QStringLiteral("visites")));
    MenuVoirAppareil->setEnabled(row > 0 && screenAvailable(QStringLiteral("appareils")));
    MenuCarteTravail->setEnabled(row > 0 && screenAvailable(QStringLiteral("cartetravail")));
    MenuKardex->setEnabled(row > 0 && screenAvailable(QStringLiteral("kardex")));
}

static TAlerte alertFromRow(TAdvStringGrid *g, int row, int lastCol)
{
    TAlerte a = InitAlerte();
    a.IDALARME = g->cellText(0, row);
    a.IDAIRCRAFT = g->cellText(1, row);
    a.TYPTYPEEQP = g->cellText(2, row);
    a.IDTYPEEQP = g->cellText(3, row);
    a.IDEQP = g->cellText(4, row);
    // With lastCol 4 the status is left as InitAlerte set it, for callers that set it themselves;
    // with 5 the row's status is copied.
    if (lastCol >= 5)
        a.IDSTATUTALERTE = g->cellText(5, row);
    return a;
}

void TMainForm::MenuLueClick()
{
    const int row = selectedAlertRow();
    // The status the row had when the menu opened decides the tick.
    if (row < 0 || AdvStringGridAlerte->cellText(5, row) == QLatin1String("1"))
        return;
    // Nothing is done when the row already has status '1'. A true return from UpdateAlertebyId is
    // not success by itself: only CR '0' updates the ticks and the list, while MSG is shown either
    // way.
    TAlerte a = alertFromRow(AdvStringGridAlerte, row, 4);
    a.IDSTATUTALERTE = QStringLiteral("1");
    if (!UpdateAlertebyId(m_dm, a, QStringLiteral("update")))
        return;
    if (a.CR == QLatin1String("0")) {
        MenuLue->setChecked(true);
        MenuNonLue->setChecked(false);
        ChargeListeAlerte();
    }
    Dlg::info(a.MSG);
}

void TMainForm::MenuNonLueClick()
{
    const int row = selectedAlertRow();
    // Nothing is done when the row already has status '0'; otherwise the steps are the same as for
    // the read status.
    if (row < 0 || AdvStringGridAlerte->cellText(5, row) == QLatin1String("0"))
        return;
    TAlerte a = alertFromRow(AdvStringGridAlerte, row, 4);
    a.IDSTATUTALERTE = QStringLiteral("0");
    if (!UpdateAlertebyId(m_dm, a, QStringLiteral("update")))
        return;
    if (a.CR == QLatin1String("0")) {
        MenuNonLue->setChecked(true);
        MenuLue->setChecked(false);
        ChargeListeAlerte();
    }
    Dlg::info(a.MSG);
}

void TMainForm::MenuSupprimerAlerteClick()
{
    const int row = selectedAlertRow();
    if (row < 0)
        return;
    // The row is sent with its status and 'delete'; the list reloads only when CR is '0', and MSG
    // is shown either way.
    TAlerte a = alertFromRow(AdvStringGridAlerte, row, 5);
    if (!UpdateAlertebyId(m_dm, a, QStringLiteral("delete")))
        return;
    if (a.CR == QLatin1String("0"))
        ChargeListeAlerte();
    Dlg::info(a.MSG);
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    // Leaving: a server lost meanwhile is no reason to offer a reconnection.
    TDataModule1::Quiet quiet(m_dm);
    // An open transaction is committed, or rolled back when the commit fails, before
    // disconnecting. The close is always accepted.
    if (m_dm.inTransaction() && !m_dm.CommitTransaction())
        m_dm.RollBackTransaction();
    m_dm.disconnect();
    e->accept();
    emit closed();
}
