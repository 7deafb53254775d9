// The maintenance sheet screen, continued: the aircraft, the operator and
// the labour (rates, amounts, the technicians' hours chosen).
#include "entretienform.h"
#include "aircraft.h"
#include "client.h"
#include "datamodule.h"
#include "dialogs.h"
#include "formfields.h"
#include "moimmatsearchform.h"
#include "screenregistry.h"

#include <QDate>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include <memory>

namespace {

QString hoursShown(const QString &h, const QString &m)
{
    return h.isEmpty() ? QString() : h + QLatin1Char('h') + m;
}

} // namespace

// ---------------------------------------------------------------- aircraft and operator

void TEntretienForm::EditIdAirCraftExit()
{
    // The aircraft number is only handled while the sheet is being modified; in consultation
    // leaving the field does nothing.
    if (!Modifying())
        return;
    const QString id = EditIdAirCraft->text().trimmed();
    if (id.isEmpty())
        return;
    // A number that is not a whole number is refused with a warning, and every shown field keeps
    // its content.
    if (!TDataModule1::isWholeNumber(id)) {
        Dlg::warning(QStringLiteral("N° d'appareil incorrect : un nombre entier est attendu."));
        return;
    }
    bool trtok = true;
    const TAvion a = GetAvionById(m_dm, id, 0, true, trtok);
    if (!trtok)
        return;
    // An empty ID in the returned aircraft means no match: the aircraft fields are cleared but the
    // typed number and the entry hours stay as they were.
    if (a.ID.isEmpty()) {
        for (QLineEdit *e : {EditImmat, EditConstructeur, EditModele, EditSN, EditPN, EditDatePrmCdn, EditHdvNeuf})
            e->clear();
        Dlg::info(id + QStringLiteral(" ne correspond pas à un appareil connu"));
        return;
    }
    EditConstructeur->setText(a.CONSTRUCTEUR);
    EditModele->setText(a.MODELE);
    EditSN->setText(a.SN);
    EditPN->setText(a.PN);
    EditImmat->setText(a.IMMAT);
    EditDatePrmCdn->setText(a.DATEPRMCDN);
    // The new-cell hours show as "<h>h<m>", for example "1200" and "30" give "1200h30"; the same
    // hours also overwrite the entry hours.
    EditHdvNeuf->setText(hoursShown(a.HDVCELLNEUFH, a.HDVCELLNEUFM));
    EditHdvEntH->setText(a.HDVCELLNEUFH);
    EditHdvEntM->setText(a.HDVCELLNEUFM);
    // The operator is taken from the aircraft only when it has one; otherwise the operator already
    // entered is kept.
    if (!a.IDCLIENT.trimmed().isEmpty()) {
        EditIdClient->setText(a.IDCLIENT.trimmed());
        EditRaisoc->setText(a.RAISOC);
        EditCiv->setText(a.LIBCIV);
        EditPrenom->setText(a.PRENOM);
        EditNom->setText(a.NOM);
        EditDfinactClient->setText(a.DFINACTCLIENT);
        showOperatorColour();
    }
    session()->markChanged();
}

void TEntretienForm::EditIdClientExit()
{
    if (!Modifying())
        return;
    const QString id = EditIdClient->text().trimmed();
    // The operator fields are cleared before the lookup, so an empty or unknown number leaves them
    // empty.
    for (QLineEdit *e : {EditRaisoc, EditCiv, EditPrenom, EditNom, EditDfinactClient})
        e->clear();
    if (id.isEmpty())
        return;
    bool trtok = true;
    // A number that is not whole skips the read and gives an empty Tclient, so it is reported as
    // unknown below.
    const Tclient c = TDataModule1::isWholeNumber(id) ? GetClientById(m_dm, id, QStringLiteral("1"), 0, true, trtok)
                                                      : Tclient();
    if (!trtok)
        return;
    if (c.IDCLIENT.isEmpty()) {
        Dlg::info(QStringLiteral("N° de contact ") + id + QStringLiteral(" inconnu"));
        EditIdClient->clear();
        return;
    }
    EditRaisoc->setText(c.RAISOC);
    EditCiv->setText(c.LIBCIV);
    EditPrenom->setText(c.PRENOM);
    EditNom->setText(c.NOM);
    EditDfinactClient->setText(c.DFINACT);
    showOperatorColour();
    session()->markChanged();
}

void TEntretienForm::ButtonSearchAvionClick()
{
    if (!Modifying() || !Screens::available(QStringLiteral("recherche_appareils")))
        return;
    // The search screen exchanges values through m_dm fields: the filters are set before it opens,
    // and the result is read and cleared after it closes so the next search starts empty.
    m_dm.idclientsearch = EditIdClient->text().trimmed();   // the aircraft of the operator entered
    m_dm.idtypcontactsearch = QStringLiteral("1");
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_appareils"), m_dm, this));
    const int r = f ? Dlg::exec(f.get()) : int(QDialog::Rejected);
    const QString key = m_dm.idsearch;
    m_dm.idsearch.clear();
    m_dm.immatsearch.clear();
    m_dm.idclientsearch.clear();
    if (r != QDialog::Accepted || key.isEmpty())
        return;
    EditIdAirCraft->setText(key);
    // Going through EditIdAirCraftExit applies the same checks and filling as a typed number,
    // including taking the aircraft's operator.
    EditIdAirCraftExit();
}

void TEntretienForm::ButtonSearchClientClick()
{
    if (!Modifying() || !Screens::available(QStringLiteral("recherche_contacts")))
        return;
    m_dm.idtypcontactsearch = QStringLiteral("1");
    m_dm.idclientsearch.clear();
    std::unique_ptr<QDialog> f(Screens::create(QStringLiteral("recherche_contacts"), m_dm, this));
    if (f)
        Dlg::exec(f.get());
    // The contact chosen comes back in idclientsearch whatever the dialog returned; it was cleared
    // before the dialog, so an empty value means no choice.
    const QString id = m_dm.idclientsearch.trimmed();
    m_dm.idclientsearch.clear();
    m_dm.idtypcontactsearch.clear();
    if (id.isEmpty())
        return;
    EditIdClient->setText(id);
    EditIdClientExit();
}

// ---------------------------------------------------------------- labour

void TEntretienForm::refreshLabour()
{
    // Both amounts are computed from the rate including tax, the visit with its hours and the
    // additional work with its own.
    EditMtVis->setText(MontantMO(EditMoVisH->text(), EditMoVisM->text(), EditPuMoTtc->text()));
    EditMtSup->setText(MontantMO(EditMoSupH->text(), EditMoSupM->text(), EditPuMoTtc->text()));
}

void TEntretienForm::rateTyped(const QString &which)
{
    // A typed rate including tax gives the rate before tax back; a change to "ht" or "tva"
    // recomputes the rate including tax.
    if (which == QLatin1String("ttc"))
        EditPuMoHt->setText(TDataModule1::TTCTvaToHt(EditPuMoTtc->text(), EditMoTva->text()));
    else
        EditPuMoTtc->setText(TDataModule1::HtTvaToTTc(EditPuMoHt->text(), EditMoTva->text()));
    refreshLabour();
}

void TEntretienForm::ButtonMOClick()
{
    if (!Modifying())
        return;
    // A sheet not yet stored has no number, so "Automatique" is passed to the technicians' hours
    // screen instead.
    const QString sheet = Inserting() ? QStringLiteral("Automatique") : m_e.IDENTRETIEN;
    TMOImmatSearchForm f(m_dm, sheet, EditIdClient->text().trimmed(), EditIdAirCraft->text().trimmed(),
                         Fields::dateText(EditDateEnt->text()), Fields::dateText(EditDateSor->text()),
                         EditImmat->text(),
                         (EditRaisoc->text() + QLatin1Char(' ') + EditPrenom->text() + QLatin1Char(' ')
                          + EditNom->text()).simplified(),
                         this);
    if (Dlg::exec(&f) != QDialog::Accepted)
        return;
    // An empty total means no hours were chosen: the hours, title and text stay unchanged, while
    // the link file below is still written.
    if (!f.totalH().isEmpty()) {
        EditMoVisH->setText(f.totalH());
        EditMoVisM->setText(f.totalM());
        const QStringList remarks = f.tickedRemarks();
        // The title takes the first remark cut to 32 characters; when the text is empty, a remark
        // containing "visite" replaces it, the last such remark winning.
        if (!remarks.isEmpty())
            EditLibTitre->setText(remarks.first().simplified().left(32));
        // The text is only filled when empty, with the remarks that do not mention "visite", one
        // per line.
        if (MemoTexte1->toPlainText().trimmed().isEmpty()) {
            QStringList detail;
            for (const QString &r : remarks) {
                if (r.contains(QLatin1String("visite"), Qt::CaseInsensitive))
                    EditLibTitre->setText(r.simplified().left(32));
                else
                    detail << r;
            }
            MemoTexte1->setPlainText(detail.join(QLatin1Char('\n')));
        }
    }
    if (!WriteCraLinkFile(m_linkFile, f.links()))
        Dlg::error(QStringLiteral("Impossible d'écrire le fichier ") + m_linkFile);
    refreshLabour();
    session()->markChanged();
}
