#pragma once

#include "panelmodell.h"

#include <QDate>

// The participants per scheme ("Per tiltaksordning") or per agreement
// department ("Per avdeling"): one row for each that has a current or a
// waiting agreement, in Norwegian order of its text, with "Antall besatt"
// (agreements whose period covers the day), "Antall ledige" (left empty)
// and "På venteliste" (agreements with neither start nor end). Only
// agreements that are not deleted of participants that are not deleted
// count. The row id is the scheme's or department's (0 for none).
class Fordeling : public Panelmodell
{
    Q_OBJECT

public:
    enum class Slag { Ordning, Avdeling };
    enum Kolonne { Navn, Besatt, Ledige, Venteliste };
    static QString tomTekst() { return QStringLiteral("ingen informasjon funnet"); }
    static QString sql(Slag slag);

    Fordeling(Slag slag, const QString &forbindelse, QObject *parent = nullptr);

    Slag slag() const { return m_slag; }
    void oppdater(const QDate &idag);

    // How the participant list is opened on a row: its saved selection and
    // the choice box preselected with the row's id.
    static int utvalgId(Slag slag) { return slag == Slag::Ordning ? 206 : 207; }
    static QString velger(Slag slag)
    {
        return slag == Slag::Ordning ? QStringLiteral("cboOrdning") : QStringLiteral("cboAvdeling");
    }

private:
    Slag m_slag;
};
