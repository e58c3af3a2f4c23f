#pragma once

#include <QList>
#include <QString>

class TilgangsRegler;

// The main window's module menu: which buttons the user may press and which
// of the three groups are shown. Each button opens its code with the usual
// VisSkjema call (focus on `fokus` when given).
class Modulmeny
{
public:
    struct Knapp
    {
        QString gruppe;
        QString tekst;
        QString kode;
        QString fokus;
        bool aktiv = false;
    };

    // Each button is enabled by the user's right to see its module for the
    // user's own department and records (the current rights are left alone).
    static Modulmeny beregn(const TilgangsRegler &regler);

    const QList<Knapp> &knapper() const { return m_knapper; }
    // False for an unknown button.
    bool aktiv(const QString &tekst) const;
    bool gruppeSynlig(const QString &gruppe) const;
    // "Vis rapporter" follows the right of the reports list.
    bool visRapporter() const { return m_visRapporter; }

private:
    bool noenAktiv(const QStringList &tekster) const;

    QList<Knapp> m_knapper;
    bool m_system = false;
    bool m_oppsett = false;
    bool m_standard = false;
    bool m_visRapporter = false;
};
