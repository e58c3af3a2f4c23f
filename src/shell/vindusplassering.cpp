/*
 * Reads and writes the main window's placement as text values in QSettings, and fits frames to the
 * screen. les and skriv are the two ends of one stored round trip. innenfor and forsteStart only
 * compute a frame from the available area, and the caller applies it.
 */
#include "vindusplassering.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString Maksimert = QStringLiteral("VinduMaksimert");
const QString Topp = QStringLiteral("VinduTopp");
const QString Venstre = QStringLiteral("VinduVenstre");
const QString Bredde = QStringLiteral("VinduBredde");
const QString Hoyde = QStringLiteral("VinduHoyde");

// Numbers are read through their trimmed text form, so " 120 " reads as 120, while an absent key
// or text such as "abc" gives nullopt.
std::optional<int> tall(const QSettings &s, const QString &navn)
{
    if (!s.contains(navn))
        return std::nullopt;
    bool ok = false;
    const int verdi = s.value(navn).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(verdi) : std::nullopt;
}

}

std::optional<Vindusplassering> Vindusplassering::les(const QSettings &innstillinger)
{
    // The maximised value is what shows that a placement was ever stored; without it any frame
    // values are ignored.
    if (!innstillinger.contains(Maksimert))
        return std::nullopt;
    Vindusplassering p;
    // Anything other than "0" counts as maximised, an empty value included.
    p.maksimert = innstillinger.value(Maksimert).toString().trimmed() != QLatin1String("0");
    const auto topp = tall(innstillinger, Topp);
    const auto venstre = tall(innstillinger, Venstre);
    const auto bredde = tall(innstillinger, Bredde);
    const auto hoyde = tall(innstillinger, Hoyde);
    if (topp && venstre && bredde && hoyde && *bredde >= MinsteBredde && *hoyde >= MinsteHoyde)
        p.ramme = QRect(*venstre, *topp, *bredde, *hoyde);
    return p;
}

void Vindusplassering::skriv(QSettings &innstillinger) const
{
    innstillinger.setValue(Maksimert, maksimert ? QStringLiteral("1") : QStringLiteral("0"));
    // A maximised close leaves the frame values of the last normal close in place, since they are
    // not overwritten.
    if (!maksimert && ramme.isValid()) {
        innstillinger.setValue(Topp, QString::number(ramme.top()));
        innstillinger.setValue(Venstre, QString::number(ramme.left()));
        innstillinger.setValue(Bredde, QString::number(ramme.width()));
        innstillinger.setValue(Hoyde, QString::number(ramme.height()));
    }
    innstillinger.sync();
}

QRect Vindusplassering::innenfor(const QRect &ramme, const QRect &tilgjengelig)
{
    if (!tilgjengelig.isValid())
        return ramme;
    const int bredde = std::min(ramme.width(), tilgjengelig.width());
    const int hoyde = std::min(ramme.height(), tilgjengelig.height());
    // The upper bound is the last left edge at which the whole width still fits. With an area of
    // 0..1919 and a width of 800, left is clamped into 0..1120.
    const int venstre = std::clamp(ramme.left(), tilgjengelig.left(), tilgjengelig.right() - bredde + 1);
    const int topp = std::clamp(ramme.top(), tilgjengelig.top(), tilgjengelig.bottom() - hoyde + 1);
    return QRect(venstre, topp, bredde, hoyde);
}

QRect Vindusplassering::forsteStart(const QRect &tilgjengelig)
{
    if (!tilgjengelig.isValid())
        return QRect(0, 0, StandardBredde, StandardHoyde);
    const auto storrelse = [](int plass, int standard) {
        // The size is nine tenths of the space, raised to the standard when that is larger, but
        // never past the space itself. A space of 1920 gives 1728, 1100 gives 1024, and 900 gives
        // 900.
        return std::min(plass, std::max(standard, plass * 9 / 10));
    };
    const int bredde = storrelse(tilgjengelig.width(), StandardBredde);
    const int hoyde = storrelse(tilgjengelig.height(), StandardHoyde);
    // Half of the leftover space goes on each side; integer division leaves any odd pixel on the
    // right or bottom.
    return QRect(tilgjengelig.left() + (tilgjengelig.width() - bredde) / 2,
                 tilgjengelig.top() + (tilgjengelig.height() - hoyde) / 2, bredde, hoyde);
}
