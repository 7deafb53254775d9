#pragma once
// What the equipment and AD/SB screen tests share: the lists those screens
// open, answered as a user choosing in them would.
#include "advgrid.h"
#include "aircraftsearchnameform.h"
#include "datamodule.h"
#include "equipementform.h"
#include "equipsearchform.h"
#include "reporthooks.h"
#include "screenregistry.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace ItemScreens {

// The screen (equipment or AD/SB) on that aircraft, "Consulter" run.
template <class Form>
std::unique_ptr<Form> consulted(TDataModule1 &dm, const QString &id)
{
    auto f = std::make_unique<Form>(dm);
    f->EditIdAirCraft->setText(id);
    f->ButtonConsultClick();
    return f;
}

// What each test of an item screen (Form) starts from: a workstation on a
// fresh demo shop, its messages recorded; the shop's items counted.
template <class Form>
struct Fixture {
    std::unique_ptr<TestSupport::Workstation> m_ws;
    TestSupport::Recorder *m_rec = nullptr;
    TDataModule1 *m_sys = nullptr;
    TDataModule1 *m_dm = nullptr;

    bool openShop()
    {
        m_ws = std::make_unique<TestSupport::Workstation>();
        if (!m_ws->open())
            return false;
        m_rec = m_ws->rec.get();
        m_sys = m_ws->sys.get();
        m_dm = m_ws->dm.get();
        return true;
    }
    void closeShop()
    {
        m_ws.reset();
        Rpt::resetHooks();
        Screens::clear();
    }
    QVariantList sysRow(const QString &sql) { return m_ws->sysRow(sql); }
    int count(const QString &where)
    {
        return sysRow(QStringLiteral("SELECT COUNT(*) FROM TBEQUIPEMENT WHERE ") + where).value(0).toInt();
    }
    static int dataRows(const TEquipementForm &f) { return f.GridEquip->rowCount() - 1; }
    std::unique_ptr<Form> consulted(const QString &id = QStringLiteral("1"))
    {
        return ItemScreens::consulted<Form>(*m_dm, id);
    }
};

// The aircraft search list answered with *chosen (read when it opens);
// any other screen is closed.
inline std::function<int(QDialog *)> pickAircraft(TDataModule1 &dm, const QString *chosen)
{
    return [&dm, chosen](QDialog *d) {
        if (!qobject_cast<TAircraftSearchNameForm *>(d))
            return int(QDialog::Rejected);
        dm.idsearch = *chosen;
        return int(QDialog::Accepted);
    };
}

// The item chooser: a double click on the first row whose column starts
// with that text; closed when there is none.
inline std::function<int(QDialog *)> pickItem(int column, const QString &start)
{
    return [column, start](QDialog *d) {
        auto *s = qobject_cast<TEqpVisADSearchForm *>(d);
        if (!s)
            return int(QDialog::Rejected);
        TAdvStringGrid *g = s->AdvStringGrid1;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->Cells(column, r).startsWith(start)) {
                s->AdvStringGrid1DblClick(r);
                return s->result();
            }
        return int(QDialog::Rejected);
    };
}

// One entry of the item made wrong for a check: "type", "designation",
// "suivi", "calunit", "action" unchosen or set to value, "datepose",
// "hdvposem", "potcal", "pothdvh", "pothdvm" typed as value.
inline void spoil(TEquipementForm &f, const QString &field, const QString &value)
{
    const QHash<QString, QComboBox *> lists{{QStringLiteral("type"), f.ComboBoxAta},
                                            {QStringLiteral("suivi"), f.ComboBoxSuivi},
                                            {QStringLiteral("calunit"), f.ComboBoxCalUnit},
                                            {QStringLiteral("action"), f.ComboBoxAction}};
    const QHash<QString, QLineEdit *> edits{{QStringLiteral("designation"), f.EditDesignation},
                                            {QStringLiteral("datepose"), f.EditDatePose},
                                            {QStringLiteral("hdvposem"), f.EditHdvPoseM},
                                            {QStringLiteral("potcal"), f.EditPotCal},
                                            {QStringLiteral("pothdvh"), f.EditPotHdvH},
                                            {QStringLiteral("pothdvm"), f.EditPotHdvM}};
    if (QComboBox *c = lists.value(field))
        c->setCurrentIndex(-1);
    else if (QLineEdit *e = edits.value(field))
        e->setText(value);
    else
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
}

// The checks table of an item screen: its columns and its first rows (the
// type with the screen's own message, the designation, the follow-up),
// then the period and action rows that end it.
inline void firstCheckRows(const QString &noType)
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no type") << "type" << "" << noType;
    QTest::newRow("designation") << "designation" << "   " << "Désignation obligatoire.";
    QTest::newRow("follow-up") << "suivi" << "" << "Type de suivi obligatoire.";
}
inline void periodCheckRows()
{
    QTest::newRow("calendar potential") << "potcal" << "12 mois" << "Potentiel calendaire incorrect.";
    QTest::newRow("calendar unit") << "calunit" << "" << "Unitée calendaire du potentiel incorrecte.";
    QTest::newRow("hour potential") << "pothdvm" << "99" << "Potentiel horaire contructeur incorrect.";
    QTest::newRow("action") << "action" << "" << "Type d'action obligatoire.";
}

// "Valider" refused with that warning last; the item is still being entered.
inline void validRefused(TEquipementForm &f, TestSupport::Recorder &rec, const QString &message)
{
    rec.clear();
    f.ButtonValidClick();
    QCOMPARE(rec.last(), message);
    QCOMPARE(rec.shown.last().kind, Dlg::Kind::Warning);
    QVERIFY(f.Inserting());
    QVERIFY(f.PanelValid->isVisibleTo(&f));
}

// Copying the items of another aircraft refused before any question: no
// aircraft shown, then the aircraft shown chosen as the source.  Leaves
// the search list answering with *chosen and aircraft 1 shown in f.
template <class Form>
void copyRefusals(Fixture<Form> &fx, std::unique_ptr<Form> &f, QString *chosen, const QString &noDest, const QString &same)
{
    fx.m_rec->onExec = pickAircraft(*fx.m_dm, chosen);
    Form empty(*fx.m_dm);
    empty.ButtonCopyClick();
    QCOMPARE(fx.m_rec->texts(), QStringList{noDest});
    f = consulted<Form>(*fx.m_dm, QStringLiteral("1"));
    *chosen = QStringLiteral("1");
    fx.m_rec->clear();
    f->ButtonCopyClick();
    QCOMPARE(fx.m_rec->texts(), QStringList{same});
}

// An AD/SB repeated every 12 months and 100 h, applied as "APPL", on the
// AD/SB screen or the multiple entry (their fields share names).
template <class Form>
void repeatEveryYearOr100h(Form &f)
{
    f.ComboBoxSuivi->setCurrentIndex(2);   // date et heures
    f.EditPotCal->setText(QStringLiteral("12"));
    f.ComboBoxCalUnit->setCurrentIndex(1);   // mois
    f.EditPotHdvH->setText(QStringLiteral("100"));
    f.EditPotHdvM->setText(QStringLiteral("00"));
    f.ComboBoxAction->setCurrentIndex(3);
}

} // namespace ItemScreens
