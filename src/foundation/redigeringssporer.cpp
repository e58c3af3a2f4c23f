/*
 * Tracks the one dataset in the program that has a pending edit. spor() routes each state change
 * of a dataset to RedigeringEndret. When a different dataset starts editing, RedigeringEndret
 * first saves the pending one through LagreOgLogg. The m_lagrer flag makes the state callbacks
 * that saving or undoing causes return at once. registrer() stores the pending dataset and emits
 * redigeringAktiv only when the state flips between none and some.
 */
#include "redigeringssporer.h"

#include "datasett.h"
#include "lagreoglogg.h"

RedigeringsSporer::RedigeringsSporer(QObject *parent) : QObject(parent) {}

void RedigeringsSporer::spor(Datasett *datasett)
{
    connect(datasett, &Datasett::tilstandEndret, this, [this, datasett] { RedigeringEndret(datasett); });
    // A screen closed with a pending edit must not leave save and undo enabled.
    connect(datasett, &QObject::destroyed, this, [this] {
        // The QPointer is already null when the registered dataset was the one destroyed, so only
        // then are the commands switched off.
        if (m_redigert.isNull())
            registrer(nullptr);
    });
}

void RedigeringsSporer::registrer(Datasett *datasett)
{
    m_redigert = datasett;
    const bool aktiv = datasett != nullptr;
    // Registering a second dataset while one is active, or clearing twice, emits nothing.
    if (aktiv != m_aktiv) {
        m_aktiv = aktiv;
        emit redigeringAktiv(aktiv);
    }
}

bool RedigeringsSporer::RedigeringEndret(Datasett *datasett)
{
    // Saving the pending dataset changes its state, which calls back here.
    if (m_lagrer)
        return true;
    if (m_redigert && m_redigert != datasett) {
        Datasett *forrige = m_redigert.data();
        m_lagrer = true;
        const bool lagret = LagreOgLogg(*forrige, true);
        m_lagrer = false;
        if (!lagret) {
            emit lagringFeilet(forrige, forrige->feilmelding());
            return false;
        }
    }
    // A state change that ends editing (saved or cancelled) clears the registration instead of
    // keeping the dataset.
    registrer(datasett && datasett->redigeres() ? datasett : nullptr);
    return true;
}

bool RedigeringsSporer::lagre()
{
    if (!m_redigert) {
        registrer(nullptr);
        return true;
    }
    Datasett *datasett = m_redigert.data();
    m_lagrer = true;
    const bool lagret = LagreOgLogg(*datasett, true);
    m_lagrer = false;
    if (!lagret) {
        emit lagringFeilet(datasett, datasett->feilmelding());
        return false;
    }
    registrer(nullptr);
    return true;
}

void RedigeringsSporer::angre()
{
    if (!m_redigert)
        return;
    Datasett *datasett = m_redigert.data();
    m_lagrer = true;
    // avbryt() changes the dataset's state; m_lagrer makes that callback return before it can save
    // or re-register.
    datasett->avbryt();
    m_lagrer = false;
    registrer(nullptr);
}
