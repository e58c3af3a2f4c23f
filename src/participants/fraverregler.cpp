/*
 * Pure checks and calculations for absence periods and hours, run before anything is stored; each
 * one returns a value or a message and keeps no state.
 */
#include "fraverregler.h"

namespace Fraverregler {

std::optional<int> dager(const QDate &fra, const QDate &til)
{
    if (!fra.isValid() || !til.isValid())
        return std::nullopt;
    // Both ends count: 1 to 3 March gives 2 + 1 = 3 days, and a single day gives 1. A period that
    // ends before it starts gives zero or less.
    return int(fra.daysTo(til)) + 1;
}

QString sjekkPeriode(const QDate &fra, const QDate &til, const QString &fraNavn, const QString &tilNavn)
{
    // Equal dates pass. For example, "Til dato" and "Fra dato" give "Til dato kan ikke være før
    // fra dato."
    if (fra.isValid() && til.isValid() && til < fra)
        return tilNavn + QStringLiteral(" kan ikke være før ") + fraNavn.toLower() + QLatin1Char('.');
    return {};
}

QString sjekkTimer(const QVariant &timer, QVariant *verdi)
{
    double t = 0;
    bool ok = true;
    if (timer.isNull() || (timer.typeId() == QMetaType::QString && timer.toString().trimmed().isEmpty())) {
        *verdi = QVariant(QMetaType::fromType<double>());
        return {};
    }
    if (timer.typeId() == QMetaType::QString) {
        QString tekst = timer.toString().trimmed();
        tekst.replace(QLatin1Char(','), QLatin1Char('.'));
        t = tekst.toDouble(&ok);
    } else {
        t = timer.toDouble(&ok);
    }
    if (!ok)
        return QStringLiteral("\"") + timer.toString().trimmed() + QStringLiteral("\" er ikke et gyldig antall timer.");
    if (t < 0)
        return QStringLiteral("Antall timer kan ikke være negativt.");
    // Exactly 24 passes and 24.5 is refused; negatives are caught first.
    if (t > 24)
        return QStringLiteral("Antall timer kan ikke være mer enn 24 per dag.");
    *verdi = t;
    return {};
}

QDate tolvManederFor(const QDate &idag)
{
    // addMonths keeps the day or falls back to the month's last day, so 29 Feb 2024 gives 28 Feb
    // 2023.
    return idag.addMonths(-12);
}

bool varsleEgenmeldinger(int antall)
{
    // Three gives no warning; four does.
    return antall > 3;
}

QString egenmeldingsvarsel(int antall)
{
    return QStringLiteral("ADVARSEL! Denne personen har allerede ") + QString::number(antall)
        + QStringLiteral(" egenmeldinger de siste 12 månedene.");
}

}
