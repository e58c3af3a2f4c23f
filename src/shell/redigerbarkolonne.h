#pragma once

#include "kolonnevalg.h"

#include <QList>
#include <QString>

#include <functional>

class RedigerbarModell;

// One column of a grid edited in place: the field it shows, its title, and
// how it is edited. A column whose field is a Logisk field is a check column.
struct RedigerbarKolonne
{
    RedigerbarKolonne() = default;
    RedigerbarKolonne(const QString &felt, const QString &tittel, bool redigerbar = false,
                      const QList<Kolonnevalg> &valg = {})
        : felt(felt), tittel(tittel), redigerbar(redigerbar), valg(valg)
    {
    }

    QString felt;
    QString tittel;
    bool redigerbar = false;
    // The grid shows the text of the stored value; the editor offers these.
    QList<Kolonnevalg> valg;
    // Only the choices are taken; a stored value not among them stays as it is.
    bool bareValg = false;
    // Texts for stored values that are not offered (a department's name).
    QList<Kolonnevalg> visningstekster;
    // A check column: whether a NULL shows as ticked.
    bool nullErAvkrysset = false;
    // Whether the cell is used on this row; an unused cell is blank and takes
    // nothing. Empty: used on every row.
    std::function<bool(const RedigerbarModell &modell, int rad)> iBruk;
    // How a number shows: "00.00" gives two decimals, "0" none. Empty: as the
    // field's type shows it.
    QString format;
    // A column with no field of its own: its value is computed from the
    // row's other values (a sum), shown and never edited.
    std::function<QVariant(const RedigerbarModell &modell, int rad)> beregnet;
};
