/*
 * A page with one grid over a RedigerbarModell and add and delete buttons above it. The buttons
 * only emit nyKlikket and slettKlikket; the owner does the adding and deleting, then uses valgtRad
 * and velgRad to move the focus. Each column whose definition lists choices gets a Valgdelegat
 * that offers those choices.
 */
#include "radside.h"

#include "shell/redigerbarmodell.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Radside::Radside(RedigerbarModell *modell, const QString &nyTekst, const QString &slettTekst, const QString &tomTekst,
                 const QString &navnestamme, QWidget *parent)
    : QWidget(parent), m_modell(modell)
{
    auto *layout = new QVBoxLayout(this);
    auto *knapper = new QHBoxLayout;
    m_ny = new QPushButton(nyTekst, this);
    // With navnestamme "Bakgrunn" the object names become btnNyBakgrunn, btnSlettBakgrunn and
    // dbgBakgrunn.
    m_ny->setObjectName(QStringLiteral("btnNy") + navnestamme);
    m_slett = new QPushButton(slettTekst, this);
    m_slett->setObjectName(QStringLiteral("btnSlett") + navnestamme);
    knapper->addWidget(m_ny);
    knapper->addWidget(m_slett);
    knapper->addStretch(1);
    layout->addLayout(knapper);

    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbg") + navnestamme);
    m_rutenett->setModel(modell);
    // Single cells are selected because cells are edited in place; editing starts on a
    // double-click, the edit key or any typed key.
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(tomTekst);
    const QList<RedigerbarKolonne> kolonner = modell->kolonner();
    for (int k = 0; k < kolonner.size(); ++k) {
        if (kolonner[k].valg.isEmpty())
            continue;
        // The column's list is copied into the lambda, so the delegate offers the same choices for
        // every row of that column.
        const QList<Kolonnevalg> valg = kolonner[k].valg;
        m_rutenett->setItemDelegateForColumn(k, new Valgdelegat([valg](const QModelIndex &) { return valg; }, m_rutenett));
    }
    layout->addWidget(m_rutenett, 1);

    connect(m_ny, &QPushButton::clicked, this, &Radside::nyKlikket);
    connect(m_slett, &QPushButton::clicked, this, &Radside::slettKlikket);
}

int Radside::valgtRad() const
{
    const QModelIndex i = m_rutenett->currentIndex();
    // Returns -1 when no cell has focus.
    return i.isValid() ? i.row() : -1;
}

void Radside::velgRad(int rad)
{
    // Out-of-range rows are ignored, and a valid row is focused on its first column. After the
    // only row is deleted, velgRad(rowCount() - 1) asks for -1, and this check turns that into
    // nothing.
    if (rad >= 0 && rad < m_modell->rowCount())
        m_rutenett->setCurrentIndex(m_modell->index(rad, 0));
}
