#pragma once

#include "panelmodell.h"

#include <QDate>
#include <QVariantMap>

class TilgangsRegler;

// "Viktige hendelser": what happens in the coming week to the participants
// the user may see, by date: birthdays (0 to 6 days ahead, with the age
// then reached), agreements starting 0 to 6 days ahead and agreements
// ending 1 to 6 days ahead. Columns "Dato", "Hendelse"; the row id is the
// participant's.
class ViktigeHendelser : public Panelmodell
{
    Q_OBJECT

public:
    enum Kolonne { Dato, Hendelse };
    static QString tomTekst() { return QStringLiteral("ingen hendelser funnet"); }
    static constexpr int Dager = 6;
    static QString sql();
    // The values sql() binds for the week from idag.
    static QVariantMap parametre(const QDate &idag);

    ViktigeHendelser(const QString &forbindelse, QObject *parent = nullptr);

    void oppdater(const TilgangsRegler &regler, const QDate &idag);
};
