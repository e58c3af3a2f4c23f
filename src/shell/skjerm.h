#pragma once

#include "access/aktivtilgang.h"
#include "oppdatering.h"
#include "postfilter.h"

#include <QString>
#include <QStringList>

// What the shell needs of a screen that is opened by form code. The screens
// implement it (with widgets, in the ui layers); the shell never sees a
// widget. Everything but the refresh and the write lock is optional.
//
// Order of calls when a screen is shown: settTilgang, settPostFilter (when
// the code has a filter), ByttFlipp / AktiverUtvalg, settVelgerVerdi,
// Oppdater(LastPaNytt), settFokus.
class Skjerm
{
public:
    virtual ~Skjerm() = default;

    // The refresh: re-reads the data, then applies the write right, so no
    // screen can forget the read-only mode.
    void Oppdater(Oppdatering hva)
    {
        OppdaterChange(hva);
        Skrivebeskytt(m_tilgang.Rediger);
    }

    // The rights the screen was opened with; it obeys them at every refresh.
    void settTilgang(const AktivTilgang &tilgang) { m_tilgang = tilgang; }
    const AktivTilgang &tilgang() const { return m_tilgang; }

    // Record filter. The columns a filter may name: none means the screen
    // takes no filter. The shell checks a filter against this list before
    // settPostFilter, and the screen binds its value (Postfilter::sqlBetingelse).
    virtual QStringList filterKolonner() const { return {}; }
    virtual void settPostFilter(const Postfilter &filter) { Q_UNUSED(filter); }
    // The filter the screen shows now (kept in the history and bookmarks).
    virtual Postfilter postFilter() const { return {}; }

    // What record is open (such as the participant's name); empty when the
    // screen has no such title, and the registry name is used.
    virtual QString infoTittel() const { return {}; }

    // The control that has focus now, and focusing one by name (on a form
    // its text is selected too). An unknown name is ignored.
    virtual QString fokusKontroll() const { return {}; }
    virtual void settFokus(const QString &kontroll, bool merkAlt) { Q_UNUSED(kontroll); Q_UNUSED(merkAlt); }

    // A form: show page `side` (from 0) of the named page control. A list:
    // apply the saved selection with that number. False when there is none.
    virtual bool ByttFlipp(const QString &sidekontroll, int side) { Q_UNUSED(sidekontroll); Q_UNUSED(side); return false; }
    virtual bool AktiverUtvalg(int utvalgId) { Q_UNUSED(utvalgId); return false; }
    // A list: preselect `verdi` in the named choice box.
    virtual bool settVelgerVerdi(const QString &kontroll, int verdi) { Q_UNUSED(kontroll); Q_UNUSED(verdi); return false; }

    // The print command is offered while this screen is shown.
    virtual bool kanSkriveUt() const { return false; }

protected:
    virtual void OppdaterChange(Oppdatering hva) = 0;
    // Without the edit right every field is read-only and the add and remove
    // buttons are disabled.
    virtual void Skrivebeskytt(bool kanRedigere) = 0;

private:
    AktivTilgang m_tilgang;
};
