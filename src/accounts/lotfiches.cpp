/*
 * Finds an operator's maintenance sheets for a period and renders the sheets of a batch.
 * GetListeFicEntClient builds one select whose join and conditions depend on the sheet filter.
 * SheetBatch reads once what every sheet shares (the shop, the organisation, the tax display
 * switch and the logo). For each sheet number it then reads the sheet and its lines and sends the
 * document either to a PDF file or to the printer. When the shop could not be read, m_ready stays
 * false and every build fails.
 */
#include "lotfiches.h"
#include "bandreport.h"
#include "client.h"
#include "datamodule.h"
#include "entretien.h"
#include "entretienprint.h"
#include "lotselection.h"
#include "printing.h"
#include "sqlstmt.h"

#include <QSqlQuery>

QStringList GetListeFicEntClient(TDataModule1 &dm, bool newtransaction, const QString &idclient,
                                 const QString &ddeb, const QString &dfin, const QString &typefiche, bool &trtok)
{
    QStringList list;
    // The second column is the last change, or the creation for a sheet never changed; it is read
    // only so that the list can be ordered by it.
    SqlStmt s{QStringLiteral("select DISTINCT E.IDENTRETIEN, COALESCE(E.DMAJ,E.DCRE) FROM TBENTRETIEN E")};
    const QString f = typefiche.trimmed().toUpper();
    // Invoiced sheets are found through their operations dated in the period; one sheet with
    // several such operations would come back several times, hence DISTINCT.
    if (f == QLatin1String("F")) {
        s << QStringLiteral("INNER JOIN TBOPECPT O ON  E.IDENTRETIEN=O.IDENTRETIEN ")
          << QStringLiteral("WHERE E.IDCLIENT = ");
        s.integer(idclient);
        s << QStringLiteral("AND E.BFAC = ");
        s.str(QStringLiteral("Y"));
        s << QStringLiteral("AND O.DATE_OPE BETWEEN ");
        s.date(ddeb);
        s << QStringLiteral(" AND ");
        s.date(dfin);
    } else {
        s << QStringLiteral("Where E.IDCLIENT = ");
        s.integer(idclient);
        s << QStringLiteral("and ((E.DATE_ENT BETWEEN ");
        s.date(ddeb);
        s << QStringLiteral(" AND ");
        s.date(dfin);
        // A sheet with no exit date counts as leaving on 9999-12-31, so for any period ending
        // before then it matches only by its entry date.
        s << QStringLiteral(")") << QStringLiteral("or (COALESCE(E.DATE_SOR,'9999-12-31') BETWEEN ");
        s.date(ddeb);
        s << QStringLiteral(" AND ");
        s.date(dfin);
        s << QStringLiteral("))");
        // With an empty filter no BFAC condition is added, so invoiced and not invoiced sheets
        // both come back.
        if (f == QLatin1String("NF")) {
            s << QStringLiteral("AND E.BFAC = ");
            s.str(QStringLiteral("N"));
        }
    }
    // DISTINCT wants the order's expression among the columns read.
    s << QStringLiteral("ORDER by 2 DESC");
    dm.runRead(s, newtransaction, trtok, ErrLayout::A, [&list](QSqlQuery &q) {
        list << TDataModule1::ValueText(q.value(0)).trimmed().toUpper();
    });
    // A failed read returns an empty list, never part of one.
    if (!trtok)
        list.clear();
    return list;
}

QString FicheEntPdfName(const TDataModule1 &dm, const QString &identretien, const QString &operateur)
{
    // For example, number " 42 " gives "FicheEnt_" followed by "42_" and the operator's file
    // label.
    return Rpt::PdfFileName(dm, QStringLiteral("FicheEnt_"),
                            identretien.trimmed() + QLatin1Char('_') + Lot::FileLabel(operateur, true));
}

struct SheetBatch::Sheet {
    Tentretien e;
    Rpt::RowSet lines;
};

SheetBatch::SheetBatch(TDataModule1 &dm) : m_dm(dm), m_shop(std::make_unique<Tclient>()),
    m_org(std::make_unique<Rpt::Organisation>())
{
    bool trtok = true;
    *m_shop = GetClientById(dm, QStringLiteral("0"), QStringLiteral("0"), 0, true, trtok);
    // Ready only when the read succeeded and actually returned a client.
    m_ready = trtok && !m_shop->IDCLIENT.isEmpty();
    const TOrganisme o = GetOrganisme(dm, true);
    *m_org = Rpt::Organisation{o.NomOrganisme, o.NAgrement};
    bool ok = true;
    // Only a trimmed "Y" turns the tax display on.
    m_afftva = dm.GetParam(QStringLiteral("AFFTVA"), true, ok).trimmed() == QLatin1String("Y");
    m_logo = Rpt::LoadLogo(dm);
}

SheetBatch::~SheetBatch() = default;

bool SheetBatch::build(const QString &identretien, Sheet &s)
{
    if (!m_ready)
        return false;
    bool trtok = true;
    s.e = GetEntretienById(m_dm, identretien, 0, true, trtok);
    // An empty IDENTRETIEN means the sheet was not found.
    if (!trtok || s.e.IDENTRETIEN.isEmpty())
        return false;
    return ReadEntretienLignes(m_dm, s.e.IDENTRETIEN, s.lines);
}

QString SheetBatch::writePdf(const QString &identretien)
{
    Sheet s;
    if (!build(identretien, s))
        return QString();
    const QString path = FicheEntPdfName(m_dm, s.e.IDENTRETIEN, EntretienOperateur(s.e));
    // The previous file must be removed first; when it cannot be, nothing is written.
    if (!Rpt::RemoveOldPdf(path))
        return QString();
    Rpt::Report r;
    BuildEntretien(r, *m_org, m_logo, *m_shop, s.e, s.lines, m_afftva);
    return Rpt::SaveReportPdf(r, path) ? path : QString();
}

bool SheetBatch::print(const QString &identretien, int copies)
{
    Sheet s;
    if (!build(identretien, s))
        return false;
    Rpt::Report r;
    BuildEntretien(r, *m_org, m_logo, *m_shop, s.e, s.lines, m_afftva);
    return Rpt::SendReportToPrinter(r, copies);
}
