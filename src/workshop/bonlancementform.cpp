/*
 * The work order screen, built on THeaderLinesForm: the base form calls readRecord, then
 * showRecord and readLines to display a record, fillDefaults for a new one, checkHeader and
 * checkLines before writeRecord to save. m_bl holds the record as last read and is only replaced
 * by a successful read. While editing, typing or picking an aircraft refills the aircraft and
 * operator fields and rebuilds the situation grid from SituationAppareil, and m_shownAircraft
 * keeps that from happening twice for the same aircraft. Saving builds a fresh record from the
 * screen, and printing and the Kardex work from the stored record outside editing.
 */
#include "bonlancementform.h"
#include "ui_bonlancementform.h"
#include "advgrid.h"
#include "aircraft.h"
#include "bonlancementprint.h"
#include "bonlancementsearchform.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "platform.h"
#include "procanswer.h"
#include "screenregistry.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// Columns of the situation grid.
enum Col { ColLib, ColId, ColType, ColMarque, ColModele, ColSn, ColHt, ColHr, ColHgv, ColCount };

// Joins two texts on separate lines, skipping an empty one: ("A", "") gives "A" and ("A", "B")
// gives "A\nB".
QString joined(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char('\n') + b;
}

// Hours and minutes as shown on screen: ("700", "30") gives "700h30", and empty hours give an
// empty text whatever the minutes hold.
QString hoursShown(const QString &h, const QString &m)
{
    return h.isEmpty() ? QString() : h + QLatin1Char('h') + m;
}

} // namespace

TBonLancementForm::TBonLancementForm(TDataModule1 &dm, QWidget *parent) : THeaderLinesForm(dm, parent)
{
    setWindowTitle(QStringLiteral("Bon de Lancement"));
    // The base form's number field serves as the work order number.
    EditIdBon = EditId;
    LabelId->setText(QStringLiteral("N° interne"));
    ButtonSearch->setToolTip(QStringLiteral("Recherche d'un bon de lancement"));
    ButtonSearch->setAccessibleName(QStringLiteral("Recherche d'un bon de lancement"));
    ButtonKardex = Fields::button(QStringLiteral("Impression Kardex"), QString(), GroupBoxCommandes);
    addCommandButton(ButtonKardex);

    Ui::BonLancementPanel ui;
    ui.setupUi(PanelData);
    GroupBoxAppareil = ui.GroupBoxAppareil;
    GroupBoxExploitant = ui.GroupBoxExploitant;
    EditIdAirCraft = ui.EditIdAirCraft;
    ButtonSearchAvion = ui.ButtonSearchAvion;
    EditImmat = ui.EditImmat;
    EditConstructeur = ui.EditConstructeur;
    EditModele = ui.EditModele;
    EditSN = ui.EditSN;
    EditPN = ui.EditPN;
    EditDatePrmCdn = ui.EditDatePrmCdn;
    EditHdvNeuf = ui.EditHdvNeuf;
    EditIdClient = ui.EditIdClient;
    EditCiv = ui.EditCiv;
    EditRaisoc = ui.EditRaisoc;
    EditPrenom = ui.EditPrenom;
    EditNom = ui.EditNom;
    EditDfinactClient = ui.EditDfinactClient;
    EditDBon = ui.EditDBon;
    EditDcre = ui.EditDcre;
    EditDmaj = ui.EditDmaj;
    LabelImmatTitre = ui.LabelImmatTitre;
    MemoNatTrvVis = ui.MemoNatTrvVis;
    MemoNatTrvPgm = ui.MemoNatTrvPgm;
    MemoVisaLanc = ui.MemoVisaLanc;
    MemoVisaExec = ui.MemoVisaExec;
    MemoVisaCNLanc = ui.MemoVisaCNLanc;
    MemoVisaCNExec = ui.MemoVisaCNExec;
    MemoTrvSup = ui.MemoTrvSup;
    MemoTrvSupLanc = ui.MemoTrvSupLanc;
    MemoTrvSupExec = ui.MemoTrvSupExec;
    MemoTrvReport = ui.MemoTrvReport;
    EditLibCN = ui.EditLibCN;
    EditLibSB = ui.EditLibSB;
    EditAmendPage = ui.EditAmendPage;
    EditAmendEdit = ui.EditAmendEdit;
    EditAmendNum = ui.EditAmendNum;
    EditAmendDate = ui.EditAmendDate;

    Fields::setupDate(EditDBon);
    // These fields are filled from the aircraft, its operator, the record's dates or the settings,
    // never typed by the user.
    for (QLineEdit *e : {EditImmat, EditConstructeur, EditModele, EditSN, EditPN, EditDatePrmCdn, EditHdvNeuf,
                         EditIdClient, EditCiv, EditRaisoc, EditPrenom, EditNom, EditDfinactClient, EditDcre,
                         EditDmaj, EditAmendPage, EditAmendEdit, EditAmendNum, EditAmendDate})
        Fields::setupReadOnly(e);
    EditIdAirCraft->setMaxLength(12);
    using namespace BlLimits;
    // Each limit is the database length from BlLimits, so a text accepted here fits its column.
    Fields::limit(MemoNatTrvVis, Visa, QStringLiteral("Nature des travaux (visite)"), Fields::Feminine);
    Fields::limit(MemoNatTrvPgm, Visa, QStringLiteral("Nature des travaux (programme)"), Fields::Feminine);
    Fields::limit(MemoVisaLanc, Visa, QStringLiteral("Visa de lancement"));
    Fields::limit(MemoVisaExec, Visa, QStringLiteral("Visa d'exécution"));
    Fields::limit(EditLibCN, Ref, QStringLiteral("Référence CN"), Fields::Feminine);
    Fields::limit(EditLibSB, Ref, QStringLiteral("Référence SB"), Fields::Feminine);
    Fields::limit(MemoVisaCNLanc, Visa, QStringLiteral("Visa de lancement CN/SB"));
    Fields::limit(MemoVisaCNExec, Visa, QStringLiteral("Visa d'exécution CN/SB"));
    Fields::limit(MemoTrvSup, TrvSup, QStringLiteral("Texte des travaux supplémentaires"));
    Fields::limit(MemoTrvSupLanc, Long, QStringLiteral("Visa de lancement des travaux supplémentaires"));
    Fields::limit(MemoTrvSupExec, Long, QStringLiteral("Visa d'exécution des travaux supplémentaires"));
    Fields::limit(MemoTrvReport, Long, QStringLiteral("Texte des travaux reportés"));

    // Headers follow the Col order. The first, unlabelled column holds the line label, and IDLIG
    // and IDTYPE are carried in hidden columns so recordFromScreen can write them back.
    GridSituation = addLines(QStringLiteral("Situation de l'appareil à l'issue des travaux"),
                             {QString(), QStringLiteral("IDLIG"), QStringLiteral("IDTYPE"), QStringLiteral("MARQUE"),
                              QStringLiteral("TYPE"), QStringLiteral("N°SERIE"), QStringLiteral("H.T"),
                              QStringLiteral("H.R"), QStringLiteral("H.G.V")});
    setupGrid();
    // The body scrolls; the situation keeps a few rows in view under it.
    mainLayout()->setStretchFactor(PanelData, 3);
    // lines().first() is the situation, the only lines section added above.
    mainLayout()->setStretchFactor(lines().first().box, 1);
    GridSituation->setMinimumHeight(150);

    connect(ButtonPrint, &QPushButton::clicked, this, &TBonLancementForm::ButtonPrintClick);
    connect(ButtonKardex, &QPushButton::clicked, this, &TBonLancementForm::ButtonKardexClick);
    connect(ButtonSearchAvion, &QPushButton::clicked, this, &TBonLancementForm::ButtonSearchAvionClick);
    resize(1180, 900);
    // The form opens on an empty record until one is read or created.
    showEmptyRecord();
}

TBonLancementForm::~TBonLancementForm() = default;

void TBonLancementForm::setupGrid()
{
    TAdvStringGrid *g = GridSituation;
    g->setFixedCols(1);
    for (int c = 0; c < ColCount; ++c)
        g->setColWidth(c, (c == ColId || c == ColType) ? 0 : 110);
    g->setColWidth(ColModele, 220);
    g->setHeaderAlignment(Qt::AlignCenter);
    for (int c : {ColHt, ColHr, ColHgv})
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    g->setAlwaysEdit(true);
    // The lines are the aircraft's situation: no line is added or taken off by hand.
    const Lines &l = lines().first();
    // The lines come only from the aircraft's situation, so the add and remove buttons are hidden.
    l.add->hide();
    l.remove->hide();
}

// ---------------------------------------------------------------- reading

TRecordForm::Read TBonLancementForm::readRecord(const QString &id, int action)
{
    bool trtok = true;
    // GetBLancementById reports an empty IDBON for "nothing found" and trtok false for a failed
    // read. m_bl is only replaced on a find, so the record shown before stays in place otherwise.
    const TBonLancement b = GetBLancementById(m_dm, id, action, true, trtok);
    if (!trtok)
        return Read::Failed;
    if (b.IDBON.isEmpty())
        return Read::Empty;
    m_bl = b;
    return Read::Found;
}

void TBonLancementForm::clearRecord()
{
    // Resets the kept record to the empty one before a new work order is filled.
    m_bl = InitBonLancement(QString());
}

QString TBonLancementForm::notFoundText(const QString &) const
{
    // The id argument is not used, and the text begins with a space.
    return QStringLiteral(" ne correspond pas à un BL connu");
}

void TBonLancementForm::showRecord()
{
    const TBonLancement &b = m_bl;
    EditIdAirCraft->setText(b.IDAIRCRAFT);
    EditImmat->setText(b.IMMAT);
    // The title line repeats the registration in upper case.
    LabelImmatTitre->setText(QStringLiteral("IMMATRICULATION : ") + b.IMMAT.toUpper());
    EditConstructeur->setText(b.CONSTRUCTEUR);
    EditModele->setText(b.MODELE);
    EditSN->setText(b.SN);
    EditPN->setText(b.PN);
    EditDatePrmCdn->setText(b.DATEPRMCDN);
    EditHdvNeuf->setText(hoursShown(b.HDVCELLNEUFH, b.HDVCELLNEUFM));
    EditIdClient->setText(b.IDCLIENT);
    EditCiv->setText(b.LIBCIVCLIENT);
    EditRaisoc->setText(b.RAISOCCLIENT);
    EditPrenom->setText(b.PRENOMCLIENT);
    EditNom->setText(b.NOMCLIENT);
    EditDfinactClient->setText(b.DFINACTCLIENT);
    EditDBon->setText(b.DBON);
    EditDcre->setText(b.DCRE);
    // The operator codes of creation and last update appear as tooltips on their dates.
    EditDcre->setToolTip(b.COPECRE);
    EditDmaj->setText(b.DMAJ);
    EditDmaj->setToolTip(b.COPEMAJ);
    MemoNatTrvVis->setPlainText(b.LNATTRVVIS);
    MemoNatTrvPgm->setPlainText(b.LNATTRVPGM);
    MemoVisaLanc->setPlainText(b.LVISALANC);
    MemoVisaExec->setPlainText(b.LVISAEXEC);
    EditLibCN->setText(b.LLIBCN);
    EditLibSB->setText(b.LLIBSB);
    // Older work orders kept separate SB visas: shown (and saved) with the CN ones.
    MemoVisaCNLanc->setPlainText(joined(b.LVISACNLANC, b.LVISASBLANC));
    MemoVisaCNExec->setPlainText(joined(b.LVISACNEXEC, b.LVISASBEXEC));
    // An empty text shows the six template lines. Since recordFromScreen keeps any non-blank text
    // as typed, saving without changes stores the template lines as the record's text.
    MemoTrvSup->setPlainText(b.LTRVSUP1.isEmpty() ? TrvSupModele() : b.LTRVSUP1);
    MemoTrvSupLanc->setPlainText(b.LTRVSUPLANC);
    MemoTrvSupExec->setPlainText(b.LTRVSUPEXEC);
    MemoTrvReport->setPlainText(b.LTRVREPORT);
    EditAmendPage->setText(b.LAMENDPAGE);
    EditAmendEdit->setText(b.LAMENDEDIT);
    EditAmendNum->setText(b.LAMENDNUM);
    EditAmendDate->setText(b.LAMENDDATE);
    // The grid now shows this record's lines, so leaving the aircraft field unchanged keeps them
    // rather than rebuilding them.
    m_shownAircraft = b.IDAIRCRAFT;
}

void TBonLancementForm::readLines()
{
    // The lines came with the header in the same read, so no second query is made.
    showLines(m_bl.Lig);
}

void TBonLancementForm::showLines(const QList<TBonLancementEqp> &lines)
{
    QList<QStringList> rows;
    // Each line becomes one row in Col order, with the line number and type in the hidden columns.
    for (const TBonLancementEqp &l : lines)
        rows << QStringList{l.LIBTYPE, l.ID, l.IDTYPE, l.LMARQUE, l.LTYPE, l.LSN, l.LHT, l.LHR, l.LHGV};
    GridSituation->setRows(rows);
}

// ---------------------------------------------------------------- aircraft

void TBonLancementForm::showAircraft(const TAvion *a)
{
    // A null aircraft shows a default one, which blanks every aircraft and operator field.
    const TAvion none;
    const TAvion &v = a ? *a : none;
    EditConstructeur->setText(v.CONSTRUCTEUR);
    EditModele->setText(v.MODELE);
    EditSN->setText(v.SN);
    EditPN->setText(v.PN);
    EditImmat->setText(v.IMMAT);
    LabelImmatTitre->setText(QStringLiteral("IMMATRICULATION : ") + v.IMMAT.toUpper());
    EditDatePrmCdn->setText(v.DATEPRMCDN);
    EditHdvNeuf->setText(hoursShown(v.HDVCELLNEUFH, v.HDVCELLNEUFM));
    EditIdClient->setText(v.IDCLIENT);
    EditCiv->setText(v.LIBCIV);
    EditRaisoc->setText(v.RAISOC);
    EditPrenom->setText(v.PRENOM);
    EditNom->setText(v.NOM);
    EditDfinactClient->setText(v.DFINACTCLIENT);
    // The situation belongs to the aircraft shown, so it is cleared here every time. Callers that
    // found an aircraft fill it again afterwards.
    GridSituation->clearRows();
}

void TBonLancementForm::EditIdAirCraftExit()
{
    // Only while editing. Outside editing, the field's content comes from the record read.
    if (!Modifying())
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    // Leaving the field again keeps what was typed in the situation.
    if (id.isEmpty() || id == m_shownAircraft)
        return;
    // A number that is not a whole number blanks the aircraft before warning, so no stale aircraft
    // stays next to the wrong number.
    if (!TDataModule1::isWholeNumber(id)) {
        showAircraft(nullptr);
        Dlg::warning(QStringLiteral("N° d'appareil incorrect : un nombre entier est attendu."));
        return;
    }
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, id, 0, true, trtok);
    // A failed read leaves the screen as it was. The read itself is expected to have reported the
    // error.
    if (!trtok)
        return;
    if (a.ID.isEmpty()) {
        showAircraft(nullptr);
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
        return;
    }
    showAircraft(&a);
    // When this read fails, the aircraft is shown with an empty grid and m_shownAircraft is not
    // updated, so leaving the field again retries the situation.
    const QList<TBonLancementEqp> lines = SituationAppareil(m_dm, a, trtok);
    if (!trtok)
        return;
    showLines(lines);
    m_shownAircraft = id;
    // A new aircraft and situation change the record being edited.
    session()->markChanged();
}

void TBonLancementForm::ButtonSearchAvionClick()
{
    if (!Modifying() || !Screens::available(QStringLiteral("recherche_appareils")))
        return;
    // The search screen exchanges its filters and result through fields of the data module. Here
    // no client filter is set, and the contact type is set to "1".
    m_dm.idclientsearch.clear();   // every operator's aircraft
    m_dm.idtypcontactsearch = QStringLiteral("1");
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_appareils"), m_dm, this));
    // A screen that cannot be created counts as cancelled.
    const int r = f ? Dlg::exec(f.get()) : int(QDialog::Rejected);
    const QString key = m_dm.idsearch;
    // The result and the registration are cleared right after reading, so the next search starts
    // blank.
    m_dm.idsearch.clear();
    m_dm.immatsearch.clear();
    if (r != QDialog::Accepted || key.isEmpty())
        return;
    EditIdAirCraft->setText(key);
    // The chosen aircraft is loaded exactly as if its number had been typed and the field left.
    EditIdAirCraftExit();
}

void TBonLancementForm::NewForAircraft(const QString &idaircraft)
{
    ButtonNewClick();
    // Creating a new record may not enter editing, and then the aircraft is not set.
    if (!Modifying())
        return;
    EditIdAirCraft->setText(idaircraft.trimmed());
    EditIdAirCraftExit();
}

// ---------------------------------------------------------------- editing

void TBonLancementForm::fillDefaults()
{
    // The document control block as the settings give it now.
    const std::pair<QLineEdit *, const char *> keys[] = {
        {EditAmendPage, "BLPAGE"}, {EditAmendEdit, "BLEDIT"}, {EditAmendNum, "BLAMEND"}, {EditAmendDate, "BLDATE"}};
    // The four document control fields come from the settings. The first failed read stops the
    // loop and leaves the remaining fields as they were.
    for (const auto &[edit, key] : keys) {
        bool trtok = true;
        const QString v = m_dm.GetParam(QString::fromLatin1(key), true, trtok);
        if (!trtok)
            break;
        edit->setText(v);
    }
    const QString today = TDataModule1::FormatDate(Platform::today());
    EditDcre->setText(today);
    EditDBon->setText(today);
    // Only a placeholder: recordFromScreen sends an empty number on insert, and WriteBonLancement
    // assigns the real one.
    EditIdBon->setText(QStringLiteral("Automatique"));
    // Cleared so that the first aircraft entered loads its situation, even when it has the same
    // number as the previous record.
    m_shownAircraft.clear();
}

void TBonLancementForm::setEditing(bool editing)
{
    THeaderLinesForm::setEditing(editing);
    // The aircraft search is offered only while editing, and only where that screen exists.
    ButtonSearchAvion->setEnabled(editing && Screens::available(QStringLiteral("recherche_appareils")));
}

void TBonLancementForm::attachChangeHandlers()
{
    THeaderLinesForm::attachChangeHandlers();
    whileEditing(connect(EditIdAirCraft, &QLineEdit::editingFinished, this, &TBonLancementForm::EditIdAirCraftExit));
    // Another aircraft typed: the one shown goes at once.
    whileEditing(connect(EditIdAirCraft, &QLineEdit::textEdited, this, [this] {
        // Any typing in the number forgets the aircraft shown. Leaving the field then reloads it,
        // even for the same number, which replaces any edited situation.
        m_shownAircraft.clear();
        showAircraft(nullptr);
    }));
}

bool TBonLancementForm::recordButtonAvailable(QAbstractButton *button) const
{
    // The Kardex button exists only where the Kardex screen is available.
    if (button == ButtonKardex)
        return Screens::available(QStringLiteral("kardex"));
    return true;
}

bool TBonLancementForm::checkHeader()
{
    // The date is normalised once, then checked twice: it must be a valid date, and it must not be
    // after today.
    const QString date = Fields::dateText(EditDBon->text());
    return RunChecks({
        {[date] { return Fields::validDate(date); }, QStringLiteral("date obligatoire"), EditDBon},
        {[date] { return TDataModule1::ParseDate(date) <= Platform::today(); },
         QStringLiteral("La date ne pas être dans le futur"), EditDBon},
    });
}

bool TBonLancementForm::checkLines()
{
    // All hour cells are checked first, with a single warning for any bad one. Only then are the
    // lengths checked, line by line.
    const QList<QStringList> rows = rowsOf(GridSituation);
    for (const QStringList &r : rows)
        for (int c : {ColHt, ColHr, ColHgv})
            if (!HeureBLValide(r.value(c))) {
                Dlg::warning(QStringLiteral("L'une des heures saisies dans la grille de données est incorrecte"));
                return false;
            }
    using namespace BlLimits;
    const std::pair<int, int> widths[] = {{ColMarque, Marque}, {ColModele, Type}, {ColSn, Sn},
                                          {ColHt, Heures}, {ColHr, Heures}, {ColHgv, Heures}};
    for (int i = 0; i < rows.size(); ++i)
        for (const auto &[c, most] : widths)
            if (Fields::charCount(rows.at(i).value(c)) > most) {
                Dlg::warning(QStringLiteral("Ligne %1 de la situation, colonne %2 : %3 caractères au plus.")
                                     .arg(i + 1)
                                     .arg(GridSituation->Cells(c, 0))
                                     .arg(most));
                return false;
            }
    return true;
}

TBonLancement TBonLancementForm::recordFromScreen() const
{
    // An insert sends an empty number, and WriteBonLancement fills it in. An update keeps the
    // number read. Only the fields set below come from the screen.
    TBonLancement b = InitBonLancement(Inserting() ? QString() : m_bl.IDBON);
    b.IDCLIENT = EditIdClient->text().trimmed();
    b.IDAIRCRAFT = EditIdAirCraft->text().trimmed();
    b.DBON = Fields::dateText(EditDBon->text());
    b.LNATTRVVIS = MemoNatTrvVis->toPlainText().trimmed();
    b.LNATTRVPGM = MemoNatTrvPgm->toPlainText().trimmed();
    b.LVISALANC = MemoVisaLanc->toPlainText().trimmed();
    b.LVISAEXEC = MemoVisaExec->toPlainText().trimmed();
    b.LLIBCN = EditLibCN->text().trimmed();
    b.LLIBSB = EditLibSB->text().trimmed();
    b.LVISACNLANC = MemoVisaCNLanc->toPlainText().trimmed();
    b.LVISACNEXEC = MemoVisaCNExec->toPlainText().trimmed();
    // the template's blank first line is part of it
    b.LTRVSUP1 = MemoTrvSup->toPlainText().trimmed().isEmpty() ? QString() : MemoTrvSup->toPlainText();
    b.LTRVSUPLANC = MemoTrvSupLanc->toPlainText().trimmed();
    b.LTRVSUPEXEC = MemoTrvSupExec->toPlainText().trimmed();
    b.LTRVREPORT = MemoTrvReport->toPlainText().trimmed();
    // The document control fields are taken untrimmed, as the settings gave them.
    b.LAMENDPAGE = EditAmendPage->text();
    b.LAMENDEDIT = EditAmendEdit->text();
    b.LAMENDNUM = EditAmendNum->text();
    b.LAMENDDATE = EditAmendDate->text();
    for (const QStringList &r : rowsOf(GridSituation)) {
        TBonLancementEqp l;
        // On insert this is empty until WriteBonLancement writes the new number into the lines.
        l.IDBON = b.IDBON;
        l.LIBTYPE = r.value(ColLib);
        l.ID = r.value(ColId);
        l.IDTYPE = r.value(ColType);
        l.LMARQUE = r.value(ColMarque);
        l.LTYPE = r.value(ColModele);
        l.LSN = r.value(ColSn);
        l.LHT = r.value(ColHt);
        l.LHR = r.value(ColHr);
        l.LHGV = r.value(ColHgv);
        b.Lig << l;
    }
    return b;
}

TRecordForm::WriteResult TBonLancementForm::writeRecord(bool inserting)
{
    TBonLancement b = recordFromScreen();
    // The stamp of the read goes with the record, so an update is refused when someone changed the
    // work order since it was read.
    b.STAMP = readStamp();
    return WriteBonLancement(m_dm, b, inserting ? QStringLiteral("insert") : QStringLiteral("update"));
}

TRecordForm::WriteResult TBonLancementForm::deleteRecord()
{
    // A delete sends the record as read, not the screen's contents.
    TBonLancement b = m_bl;
    return WriteBonLancement(m_dm, b, QStringLiteral("delete"));
}

QString TBonLancementForm::deleteQuestion(const QString &id) const
{
    return QStringLiteral("Supprimer le bon de lancement n°") + id + QStringLiteral(" ?");
}

QString TBonLancementForm::savedMessage(bool, const WriteResult &) const
{
    // The same message is used for inserts, updates and deletes.
    return QStringLiteral("Modifications effectuées");
}

QString TBonLancementForm::deletedMessage(const WriteResult &) const
{
    return QStringLiteral("Modifications effectuées");
}

QString TBonLancementForm::searchRecord()
{
    // every work order
    m_dm.idaircraftsearch.clear();
    m_dm.datesearch.clear();
    TBonLancementSearchForm f(m_dm, this);
    Dlg::exec(&f);
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    return key;
}

// ---------------------------------------------------------------- documents

void TBonLancementForm::ButtonPrintClick()
{
    // Printing works only outside editing. A record never stored passes an empty number.
    if (Modifying())
        return;
    PrintBonLancement(m_dm, isStored() ? m_bl.IDBON : QString());
}

void TBonLancementForm::ButtonKardexClick()
{
    // The Kardex needs a stored record, and it opens on that record's aircraft.
    if (Modifying() || !isStored() || !Screens::available(QStringLiteral("kardex")))
        return;
    ScreenArgs args;
    args.aircraftId = m_bl.IDAIRCRAFT;
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("kardex"), m_dm, this, args));
    if (f)
        Dlg::exec(f.get());
}
