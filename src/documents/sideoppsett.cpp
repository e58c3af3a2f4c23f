/*
 * Converts the page settings to a Qt page layout and writes or reads them on a data stream. The
 * stream holds nine 32-bit integers in field order, then the two flags, so the reader must take
 * them in exactly the writer's order.
 */
#include "sideoppsett.h"

#include <QPageSize>
#include <QSizeF>

QPageLayout Sideoppsett::sideformat() const
{
    // Twips become inches: the defaults give 11906 / 1440 ≈ 8.27 in by 16838 / 1440 ≈ 11.69 in.
    // ExactMatch keeps that size as given instead of matching it to a named paper size. The
    // upright sheet is passed here, and the orientation below turns it.
    const QPageSize ark(QSizeF(papirBredde / 1440.0, papirHoyde / 1440.0), QPageSize::Inch, QString(),
                        QPageSize::ExactMatch);
    return QPageLayout(ark, liggende ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

QDataStream &operator<<(QDataStream &ut, const Sideoppsett &s)
{
    ut << qint32(s.papirBredde) << qint32(s.papirHoyde) << qint32(s.margVenstre) << qint32(s.margHoyre)
       << qint32(s.margTopp) << qint32(s.margBunn) << qint32(s.topptekstAvstand) << qint32(s.bunntekstAvstand)
       << qint32(s.tabulator) << s.liggende << s.speilvendteMarger;
    return ut;
}

QDataStream &operator>>(QDataStream &inn, Sideoppsett &s)
{
    // All nine integers are read before the two bools, because operator<< writes them in that
    // order.
    qint32 v[9];
    for (qint32 &x : v)
        inn >> x;
    inn >> s.liggende >> s.speilvendteMarger;
    s.papirBredde = v[0];
    s.papirHoyde = v[1];
    s.margVenstre = v[2];
    s.margHoyre = v[3];
    s.margTopp = v[4];
    s.margBunn = v[5];
    s.topptekstAvstand = v[6];
    s.bunntekstAvstand = v[7];
    s.tabulator = v[8];
    return inn;
}
