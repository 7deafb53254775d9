#pragma once
#include <QMainWindow>
#include <QHash>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class TAdvStringGrid;
class TDataModule1;

// The program's home after login: the alert list and every menu.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TDataModule1 &dm, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Reads the lead times, copies and logo; generates alerts the first time; reloads the list.
    void RefreshAlertes();
    void ChargeListeAlerte();

    // Alert menu: sets ticks and enabled items for the selected row.
    void PopupMenuAlertePopup();
    void MenuLueClick();
    void MenuNonLueClick();
    void MenuSupprimerAlerteClick();
    // The menus that depend on the role and on "TYPEBL".
    void ApplyMenuRights();

    // The user manual: "Media/aide.pdf" beside the program (an installation
    // from the medium, the build tree) or under share/tavelmir/ beside its
    // bin/ folder (the package); the first place when neither holds it.
    QString manualFile() const;
    // "?": opens the manual, or says in French why it cannot.
    void OpenManual();

    // A menu action by its path, e.g. {"Contacts", "Saisie compte"}; nullptr when absent.
    QAction *menuAction(const QStringList &path) const;
    // The workstation's data module (its connection and transaction).
    TDataModule1 &dataModule() const { return m_dm; }

    TAdvStringGrid *AdvStringGridAlerte = nullptr;
    QLabel *LabelBandeau = nullptr;
    QMenu *PopupMenuAlerte = nullptr;
    QAction *MenuLue = nullptr;
    QAction *MenuNonLue = nullptr;
    QAction *MenuSupprimerAlerte = nullptr;
    QAction *MenuKardex = nullptr;
    QAction *MenuVoirEquipement = nullptr;
    QAction *MenuVoirABS = nullptr;
    QAction *MenuVoirVisite = nullptr;
    QAction *MenuVoirAppareil = nullptr;
    QAction *MenuCarteTravail = nullptr;

    struct MenuDef;

    // Geometry the window takes on a screen (exposed for checks).
    static QRect InitialGeometry(const QRect &screen, const QRect &available);

signals:
    // The user closed the program's window: the start sequence ends the run.
    void closed();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void openFromMenu(const MenuDef &def);
    void openOnAlertAircraft(const QString &screen);
    // Screens that exist in this build; the others' items are disabled.
    bool screenAvailable(const QString &screen) const;
    void generateAndReload();
    int selectedAlertRow() const;

    TDataModule1 &m_dm;
    bool m_firstLoad = true;
    bool m_listRead = false;   // the alert list was read once
    int m_popupStatus = -1;
    QHash<QAction *, QStringList> m_actionPaths;
    QList<QPair<QAction *, int>> m_flagged;   // actions with role / TYPEBL rules
};
