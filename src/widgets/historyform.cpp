/*
 * Lists recorded modifications in a grid, in one of two modes: every record's over a period
 * filtered by user and kind, capped at kLimit rows, or, after setRecord, one record's, with the
 * filters hidden. refresh builds a HistoFilter from m_record plus the dates checked by period,
 * reads it with ListeHistorique, shows the rows with ShowRows and updates the count label.
 * ShowRecordHistory opens the one-record mode from a record screen. AddHistoryButton puts an
 * "Historique" button on a screen that opens it for the record returned by a callback. addAction
 * lets a caller add buttons that act on the checked period.
 */
#include "historyform.h"

#include "advgrid.h"
#include "datamodule.h"
#include "dialogs.h"
#include "entrytext.h"
#include "formfields.h"
#include "showrows.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the general mode. The date row, the user and kind filters (in m_filters so setRecord can
// hide them together) and "Afficher" share one row above the grid. The count label and "Fermer"
// sit below it. Nothing is read until refresh runs.
THistoriqueForm::THistoriqueForm(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_dm(dm)
{
    setWindowTitle(QStringLiteral("Historique des modifications"));
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    EditFrom = Fields::dateEdit(this);
    EditTo = Fields::dateEdit(this);
    top->addWidget(Fields::caption(QStringLiteral("Du"), EditFrom, this));
    top->addWidget(EditFrom);
    top->addWidget(Fields::caption(QStringLiteral("au"), EditTo, this));
    top->addWidget(EditTo);

    m_filters = new QWidget(this);
    auto *filters = new QHBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    ComboUser = new QComboBox(m_filters);
    ComboUser->setEditable(true);
    ComboUser->setMinimumWidth(140);
    ComboKind = new QComboBox(m_filters);
    filters->addWidget(Fields::caption(QStringLiteral("Utilisateur"), ComboUser, m_filters));
    filters->addWidget(ComboUser);
    filters->addWidget(Fields::caption(QStringLiteral("Enregistrements"), ComboKind, m_filters));
    filters->addWidget(ComboKind);
    top->addWidget(m_filters);
    ButtonShow = Fields::button(QStringLiteral("Afficher"), QStringLiteral("Afficher l'historique de la période"), this);
    top->addWidget(ButtonShow);
    top->addStretch();
    main->addLayout(top);

    Grid = new TAdvStringGrid(this);
    Grid->setAccessibleName(QStringLiteral("Historique"));
    PreparesearchFooter(Grid);
    Grid->hideSearchBar();
    main->addWidget(Grid, 1);

    m_buttons = new QHBoxLayout;
    LabelCount = new QLabel(this);
    m_buttons->addWidget(LabelCount);
    m_buttons->addStretch();
    ButtonClose = Fields::button(QStringLiteral("Fermer"), QString(), this);
    m_buttons->addWidget(ButtonClose);
    main->addLayout(m_buttons);

    // every workstation's writers: no user list to keep up, a name typed
    ComboUser->addItem(QString());
    // "Tous" carries empty data, so refresh sends no kind filter. The other items show each pair's
    // second member and carry its first as data.
    ComboKind->addItem(QStringLiteral("Tous"), QString());
    bool trtok = false;
    for (const auto &k : ListeObjetsHisto(m_dm, true, trtok))
        ComboKind->addItem(k.second, k.first);

    // The lambda drops refresh's result: a wrong date or a failed read has already been reported
    // or left the label empty.
    connect(ButtonShow, &QPushButton::clicked, this, [this] { refresh(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    // The general mode opens on the last seven days up to today. For example, today the 15th gives
    // a period from the 8th to the 15th.
    const QDate today = QDate::currentDate();
    EditFrom->setText(EntryText::formatDate(today.addDays(-7)));
    EditTo->setText(EntryText::formatDate(today));
    resize(1000, 600);
}

THistoriqueForm::~THistoriqueForm() = default;

void THistoriqueForm::setRecord(const QString &objet, const QString &cle, const QString &linesObjet,
                                const QString &title)
{
    m_record.objet = objet;
    m_record.cle = cle;
    m_record.linesObjet = linesObjet;
    // In one-record mode the user and kind filters do not apply, and both dates are cleared, so
    // the period is open at both ends until the user narrows it.
    m_filters->hide();
    EditFrom->clear();
    EditTo->clear();
    setWindowTitle(QStringLiteral("Historique - ") + title);
}

QPushButton *THistoriqueForm::addAction(const QString &text,
                                        const std::function<void(const QDate &, const QDate &)> &action)
{
    auto *b = Fields::button(text, QString(), this);
    // The row holds the count label, a stretch and then "Fermer" last. Inserting at count() - 1
    // puts each added button just before "Fermer": [label, stretch, Fermer] takes the new button
    // at index 2.
    m_buttons->insertWidget(m_buttons->count() - 1, b);
    // The lambda captures the action by value, and the period is checked again at each click. A
    // wrong date warns and skips the action, so the action only ever receives dates that passed
    // period.
    connect(b, &QPushButton::clicked, this, [this, action] {
        QDate from, to;
        if (period(from, to))
            action(from, to);
    });
    return b;
}

bool THistoriqueForm::period(QDate &from, QDate &to)
{
    // Each field is checked in order, From first. A blank field is accepted as an open end. Only a
    // filled but malformed date stops the check, and focus goes to that field.
    for (QLineEdit *e : {EditFrom, EditTo}) {
        if (!Fields::blankDate(e->text()) && !Fields::validDate(e->text())) {
            Dlg::warning(QStringLiteral("Date incorrecte"));
            e->setFocus();
            return false;
        }
    }
    from = EntryText::parseDate(Fields::dateText(EditFrom->text()));
    to = EntryText::parseDate(Fields::dateText(EditTo->text()));
    // The order is checked only when both ends are set. For example, from the 10th to the 1st is
    // refused, and focus goes to the end date.
    if (from.isValid() && to.isValid() && to < from) {
        Dlg::warning(QStringLiteral("La fin de la période précède son début."));
        EditTo->setFocus();
        return false;
    }
    return true;
}

bool THistoriqueForm::refresh()
{
    // Copying m_record carries the record's table, key and lines' table in one-record mode. In the
    // general mode they stay empty.
    HistoFilter f = m_record;
    if (!period(f.from, f.to))
        return false;
    // An empty objet means the general mode, which is the only mode that takes the user, the kind
    // and the kLimit cap.
    if (m_record.objet.isEmpty()) {
        f.user = ComboUser->currentText().trimmed();
        f.objet = ComboKind->currentData().toString();
        f.limit = kLimit;
    }
    bool trtok = false;
    GridRows r = ListeHistorique(m_dm, f, true, trtok);
    // Getting more rows than the limit means the period holds more. The last row is then dropped
    // before display. For example, 50001 rows with limit 50000 leaves 50000 shown and a notice
    // after the count.
    const bool more = f.limit > 0 && r.size() > f.limit;
    if (more)
        r.rows.removeLast();
    const int n = ShowRows(Grid, r);
    // ShowRows runs before the check, so a failed read clears the label and returns false.
    // ShowRecordHistory then does not open the dialog.
    if (!r.ok) {
        LabelCount->clear();
        return false;
    }
    // Zero gives "Aucune modification", one gives "1 modification" and two or more take the
    // plural.
    LabelCount->setText(n == 0 ? QStringLiteral("Aucune modification")
                               : QString::number(n) + (n > 1 ? QStringLiteral(" modifications")
                                                             : QStringLiteral(" modification")));
    if (more)
        Dlg::info(QStringLiteral("La période compte plus de %1 modifications : seules %1 sont affichées. "
                                                  "Réduisez la période.")
                                       .arg(f.limit));
    return true;
}

void ShowRecordHistory(TDataModule1 &dm, QWidget *parent, const HistoFilter &record, const QString &title,
                       const std::function<void(THistoriqueForm &)> &prepare)
{
    // Without a table or a non-blank key, nothing opens. The key is trimmed before setRecord
    // receives it.
    if (record.objet.isEmpty() || record.cle.trimmed().isEmpty())
        return;
    THistoriqueForm f(dm, parent);
    f.setRecord(record.objet, record.cle.trimmed(), record.linesObjet, title);
    // prepare runs before the first read, so buttons it adds through addAction are present when
    // the dialog shows.
    if (prepare)
        prepare(f);
    // The dialog is shown only when the first read succeeded. A failed read ends the call with
    // nothing opened.
    if (f.refresh())
        Dlg::exec(&f);
}

QPushButton *AddHistoryButton(TDataModule1 &dm, QPushButton *after, const std::function<HistoFilter()> &record,
                              const std::function<QString()> &title)
{
    // No button is made for any other SQL role, or when `after` is null or has no parent. The
    // caller then gets nullptr.
    if (dm.SQLROLECHOISI != QLatin1String("GESTTAVMR") || !after || !after->parentWidget())
        return nullptr;
    QWidget *parent = after->parentWidget();
    auto *b = Fields::button(QStringLiteral("Historique"), QStringLiteral("Qui a modifié cet enregistrement, et quand"),
                             parent);
    b->setAutoDefault(false);
    // In a box layout the button goes right after `after`, or at the end if `after` is not in it.
    // Any other layout just appends it. With no layout, the button is parented but not placed.
    if (auto *box = qobject_cast<QBoxLayout *>(parent->layout())) {
        const int at = box->indexOf(after);
        box->insertWidget(at < 0 ? box->count() : at + 1, b);
    } else if (parent->layout()) {
        parent->layout()->addWidget(b);
    }
    // record() and title() are called at each click, so the history is always that of the record
    // shown then. The parent is the connection's context, so the click stops acting when the
    // parent goes. The dialog is parented to the button's window.
    QObject::connect(b, &QPushButton::clicked, parent, [&dm, b, record, title] {
        ShowRecordHistory(dm, b->window(), record(), title());
    });
    return b;
}
