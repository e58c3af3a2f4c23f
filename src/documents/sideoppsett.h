#pragma once

#include <QDataStream>
#include <QPageLayout>

// A document's page settings in twips (1/1440 inch), as the stored documents
// give them. Paper width and height are those of the upright sheet; `liggende`
// turns it.
struct Sideoppsett
{
    int papirBredde = 11906;
    int papirHoyde = 16838;
    int margVenstre = 1077;
    int margHoyre = 567;
    int margTopp = 850;
    int margBunn = 567;
    int topptekstAvstand = 720;
    int bunntekstAvstand = 720;
    int tabulator = 720;
    bool liggende = false;
    bool speilvendteMarger = false;

    // The page as printers and PDF writers take it: the whole sheet, margins 0
    // (the paginator places header, body and footer itself).
    QPageLayout sideformat() const;
    // Width and height of the turned sheet in twips.
    int bredde() const { return liggende ? papirHoyde : papirBredde; }
    int hoyde() const { return liggende ? papirBredde : papirHoyde; }

    bool operator==(const Sideoppsett &) const = default;
};

QDataStream &operator<<(QDataStream &ut, const Sideoppsett &s);
QDataStream &operator>>(QDataStream &inn, Sideoppsett &s);
