/*
 * Shows the copy dialog: a multi-selection list whose row 0 is "<Alle>" and whose later rows are
 * the given users in the given order. Each click, by mouse or through klikk, reads every row's
 * selection into an Oppgaveregler::Valgtilstand, lets the rule functions change it and writes it
 * back. velg runs the dialog modally, and valgte maps the selected rows back to users.
 */
#include "oppgavekopidialog.h"

#include "tasks/oppgaveregler.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Oppgavekopidialog::Oppgavekopidialog(const QList<Oppgavemottakere::Mottaker> &brukere, QWidget *parent)
    : QDialog(parent), m_brukere(brukere)
{
    setWindowTitle(QStringLiteral("Kopier oppgave"));
    auto *layout = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("lstBrukere"));
    m_liste->setSelectionMode(QAbstractItemView::MultiSelection);
    // Row 0 carries no user, so valgte relies on row r holding m_brukere[r - 1].
    m_liste->addItem(Oppgaveregler::Alle);
    for (const Oppgavemottakere::Mottaker &b : brukere) {
        auto *linje = new QListWidgetItem(b.kortNavn, m_liste);
        // The user id also travels on each item as UserRole data.
        linje->setData(Qt::UserRole, b.id);
    }
    layout->addWidget(m_liste, 1);
    auto *knapper = new QDialogButtonBox(this);
    QPushButton *kopier = knapper->addButton(QStringLiteral("Kopier til"), QDialogButtonBox::AcceptRole);
    kopier->setObjectName(QStringLiteral("btnKopierTil"));
    QPushButton *avbryt = knapper->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    avbryt->setObjectName(QStringLiteral("btnAvbryt"));
    layout->addWidget(knapper);
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_liste, &QListWidget::itemClicked, this, &Oppgavekopidialog::klikket);
}

std::optional<QList<Oppgavemottakere::Mottaker>> Oppgavekopidialog::velg(
    const QList<Oppgavemottakere::Mottaker> &brukere, QWidget *parent)
{
    Oppgavekopidialog dialog(brukere, parent);
    // Avbryt or closing the dialog gives nullopt. Accepting gives the chosen users, which may be
    // none.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.valgte();
}

QList<Oppgavemottakere::Mottaker> Oppgavekopidialog::valgte() const
{
    QList<Oppgavemottakere::Mottaker> ut;
    for (int rad = 1; rad < m_liste->count(); ++rad) {
        if (m_liste->item(rad)->isSelected())
            ut << m_brukere.at(rad - 1);
    }
    return ut;
}

void Oppgavekopidialog::klikk(int rad)
{
    QListWidgetItem *linje = m_liste->item(rad);
    // An out-of-range row gives a null item, and the click is ignored.
    if (!linje)
        return;
    // The selection is toggled first, as a mouse click in MultiSelection mode does before
    // itemClicked, so klikket sees the state after the click.
    linje->setSelected(!linje->isSelected());
    klikket(linje);
}

void Oppgavekopidialog::klikket(QListWidgetItem *linje)
{
    // m_fyller is set while the states are written back below, and any call during that time
    // returns at once.
    if (m_fyller)
        return;
    Oppgaveregler::Valgtilstand tilstand;
    tilstand.alle = m_liste->item(0)->isSelected();
    for (int rad = 1; rad < m_liste->count(); ++rad)
        tilstand.brukere << m_liste->item(rad)->isSelected();
    // For example, with "<Alle>" unselected, a click selects it; alleKlikket then selects every
    // user line and unselects "<Alle>".
    if (m_liste->row(linje) == 0)
        tilstand = Oppgaveregler::alleKlikket(tilstand, tilstand.alle);
    else
        tilstand = Oppgaveregler::brukerKlikket(tilstand);
    m_fyller = true;
    m_liste->item(0)->setSelected(tilstand.alle);
    for (int rad = 1; rad < m_liste->count(); ++rad)
        m_liste->item(rad)->setSelected(tilstand.brukere.at(rad - 1));
    m_fyller = false;
}
