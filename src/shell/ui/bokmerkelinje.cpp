/*
 * A toolbar holding one button per bookmark code, with the code kept as a dynamic property on the
 * button. A click and the button's own "Fjern bokmerke" action only emit signals; the owner
 * decides and calls fjern. The bar starts hidden, and its visibility follows the count of buttons
 * that still carry a code.
 */
#include "bokmerkelinje.h"

#include "shell/bokmerker.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

const char *const KodeEgenskap = "bokmerkeKode";

}

Bokmerkelinje::Bokmerkelinje(QWidget *parent) : QToolBar(QStringLiteral("Bokmerker"), parent)
{
    setObjectName(QStringLiteral("tbBokmerker"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    setVisible(false);
}

void Bokmerkelinje::leggTil(const Bokmerke &bokmerke, const QIcon &ikon)
{
    // A code already on the bar is ignored, so leggTil adds no second button for one code.
    if (har(bokmerke.Kode))
        return;
    auto *knapp = new QToolButton(this);
    knapp->setText(Bokmerker::knappetekst(bokmerke.Navn));
    knapp->setIcon(ikon);
    knapp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    knapp->setToolTip(bokmerke.Navn);
    knapp->setProperty(KodeEgenskap, bokmerke.Kode);
    knapp->setObjectName(QStringLiteral("btnBokmerke"));
    knapp->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *fjern = new QAction(QStringLiteral("Fjern bokmerke"), knapp);
    knapp->addAction(fjern);
    const QString kode = bokmerke.Kode;
    // The code is captured by value, so the lambdas keep it after the button's property is
    // cleared.
    connect(knapp, &QToolButton::clicked, this, [this, kode] { emit apne(kode); });
    connect(fjern, &QAction::triggered, this, [this, kode] { emit fjernOnsket(kode); });
    addWidget(knapp);
    oppdaterSynlighet();
}

QToolButton *Bokmerkelinje::knapp(const QString &kode) const
{
    for (QToolButton *k : findChildren<QToolButton *>(QStringLiteral("btnBokmerke"))) {
        if (k->property(KodeEgenskap).toString() == kode)
            return k;
    }
    return nullptr;
}

bool Bokmerkelinje::har(const QString &kode) const
{
    return knapp(kode) != nullptr;
}

void Bokmerkelinje::fjern(const QString &kode)
{
    QToolButton *k = knapp(kode);
    if (!k)
        return;
    // Called from the button's own menu: the button goes once that is done.
    k->setProperty(KodeEgenskap, QVariant());
    for (QAction *a : actions()) {
        if (widgetForAction(a) == k) {
            removeAction(a);
            a->deleteLater();
            break;
        }
    }
    oppdaterSynlighet();
}

int Bokmerkelinje::antall() const
{
    int n = 0;
    for (QToolButton *k : findChildren<QToolButton *>(QStringLiteral("btnBokmerke")))
        n += k->property(KodeEgenskap).isValid() ? 1 : 0;
    return n;
}

void Bokmerkelinje::oppdaterSynlighet()
{
    setVisible(antall() > 0);
}
