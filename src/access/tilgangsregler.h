#pragma once

#include "aktivtilgang.h"
#include "ttilgang.h"

#include <QList>
#include <QString>

// The access rules of the logged-in user's group together with what "own"
// means for that user, and the rights of the screen being shown.
//
// Departments and owners: -1 means all, -2 the user's own department or
// person. A -2 in a rule or a request stands for the user's value when the
// two are compared; the loaded rules themselves are kept as read.
class TilgangsRegler
{
public:
    TilgangsRegler() = default;
    TilgangsRegler(QList<TTilgang> regler, int brukerAvdelingId, int brukerKontaktId);

    // The Vis right for a form code (any record filter after ':' is ignored),
    // a department and an owner. With bruk the matched rule also becomes the
    // current rights.
    bool HentTilgang(const QString &modul, int avdeling, int eier, bool bruk);
    // The same lookup without touching the current rights.
    bool harTilgang(const QString &modul, int avdeling, int eier) const;
    // True when the Vis right holds for the module whatever the department
    // and owner: a rule for all departments and owners grants it and no
    // rule that could be matched first denies it. False may still mean that
    // every pair passes; callers use true to skip the per-record check.
    bool serAlle(const QString &modul) const;
    // Every right the matched rule gives, without touching the current rights.
    AktivTilgang rettigheter(const QString &modul, int avdeling, int eier) const;

    const AktivTilgang &aktivTilgang() const { return m_aktiv; }
    const QList<TTilgang> &regler() const { return m_regler; }
    int brukerAvdelingId() const { return m_avdelingId; }
    int brukerKontaktId() const { return m_kontaktId; }

    // The module a form code belongs to: its last two characters, after any
    // record filter is cut off ("SDT:Id=5" -> "DT").
    static QString modulNokkel(const QString &skjemaKode);
    // The ModulSkjema value of a rule that covers every module.
    static QString alleModuler() { return QStringLiteral("-1"); }

private:
    struct Treff
    {
        const TTilgang *regel = nullptr;
        bool alleModuler = false;
    };
    Treff finnRegel(const QString &modul, int avdeling, int eier) const;
    bool gjelderModul(const TTilgang &regel, const QString &nokkel) const;
    int egenAvdeling(int verdi) const { return verdi == -2 ? m_avdelingId : verdi; }
    int egenEier(int verdi) const { return verdi == -2 ? m_kontaktId : verdi; }

    QList<TTilgang> m_regler;
    int m_avdelingId = 0;
    int m_kontaktId = 0;
    AktivTilgang m_aktiv;
};
