/*
 * Builds the left module menu: a group box for each of three group names in a fixed order, each
 * holding flat buttons for the menu's entries of that group. Buttons and boxes get object names
 * made from their caption or group name, so knapp and gruppe find them again with findChild. The
 * constructor only creates the widgets and sets hints; it ends by calling oppdater, which sets
 * each button's enabled state and each group's visibility from the menu, and which later calls
 * repeat when rights change. A click emits apne with the entry's code and focus control.
 */
#include "modulpanel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

Modulpanel::Modulpanel(const Modulmeny &meny, const std::function<bool(const QString &)> &bygget, QWidget *parent)
    : QWidget(parent), m_bygget(bygget)
{
    setObjectName(QStringLiteral("modulpanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);

    // The everyday group first; the administration groups below it.
    for (const QString &gruppenavn : {QStringLiteral("Standard"), QStringLiteral("Oppsett"), QStringLiteral("System")}) {
        auto *boks = new QGroupBox(gruppenavn, this);
        boks->setObjectName(QStringLiteral("grp") + gruppenavn);
        auto *knapper = new QVBoxLayout(boks);
        knapper->setContentsMargins(4, 4, 4, 4);
        knapper->setSpacing(2);
        for (const Modulmeny::Knapp &k : meny.knapper()) {
            if (k.gruppe != gruppenavn)
                continue;
            auto *knapp = new QPushButton(k.tekst, boks);
            knapp->setObjectName(QStringLiteral("btnModul") + k.tekst);
            knapp->setFlat(true);
            knapp->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
            // Here bygget only chooses the hint; enabling is left to oppdater, which also needs
            // the entry's own aktiv flag.
            const bool finnes = bygget(k.kode);
            if (!finnes)
                knapp->setToolTip(ikkeTilgjengeligTekst());
            // The lambda keeps its own copies of code and focus, not references into the menu's
            // entries.
            const QString kode = k.kode;
            const QString fokus = k.fokus;
            connect(knapp, &QPushButton::clicked, this, [this, kode, fokus] { emit apne(kode, fokus); });
            knapper->addWidget(knapp);
        }
        layout->addWidget(boks);
    }
    layout->addStretch(1);
    oppdater(meny);
}

void Modulpanel::oppdater(const Modulmeny &meny)
{
    for (const Modulmeny::Knapp &k : meny.knapper()) {
        // Buttons are found by caption, so an entry whose caption has no button is skipped.
        if (QPushButton *b = knapp(k.tekst))
            b->setEnabled(k.aktiv && m_bygget(k.kode));
    }
    for (const QString &gruppenavn : {QStringLiteral("Standard"), QStringLiteral("Oppsett"), QStringLiteral("System")}) {
        if (QWidget *boks = gruppe(gruppenavn))
            boks->setVisible(meny.gruppeSynlig(gruppenavn));
    }
}

QPushButton *Modulpanel::knapp(const QString &tekst) const
{
    return findChild<QPushButton *>(QStringLiteral("btnModul") + tekst);
}

QWidget *Modulpanel::gruppe(const QString &navn) const
{
    return findChild<QGroupBox *>(QStringLiteral("grp") + navn);
}
