/*
 * Reads and writes the note of one journal entry through a `Datasett` holding that row. The lock
 * rule is checked through `Loggforing::post` before anything is read. `apne` must succeed before
 * `lagre` does anything. When a save fails because the row changed or was deleted elsewhere,
 * `lagre` drops the row edit and hands the user's text to `Loggforing::leggTil` as a new entry.
 * `kopiId` then names that entry.
 */
#include "loggnotat.h"

#include "database/datasettbeskrivelse.h"
#include "documents/dokumentformat.h"
#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlQuery>

namespace {

const QString Notat = QStringLiteral("Notat");

}

Loggnotat::Loggnotat(const QString &forbindelse, Loggforing &loggforing, int brukerId)
    : m_forbindelse(forbindelse), m_loggforing(loggforing), m_brukerId(brukerId)
{
}

// All state is cleared first, so a failed open never leaves an earlier entry's note or Id behind.
// A refusal by the lock rule sets only `m_sperret`. The Datasett and the document are not created.
bool Loggnotat::apne(int loggId)
{
    m_loggId = 0;
    m_sperret = false;
    m_rad.reset();
    m_dokument = Dokument();
    const Loggregler::Post post = m_loggforing.post(loggId);
    if (post.id == 0)
        return false;
    if (Loggregler::sperret(post, m_brukerId)) {
        m_sperret = true;
        return false;
    }
    const Datasettbeskrivelse beskrivelse(QStringLiteral("d_Logg"),
                                          {Notat, QStringLiteral("Tittel"), QStringLiteral("ErSkjema"),
                                           QStringLiteral("Privat"), QStringLiteral("DatoEndret")});
    m_rad = std::make_unique<Datasett>(m_forbindelse, QStringLiteral("d_Logg"), QStringLiteral("Id"),
                                       beskrivelse.felter());
    m_rad->settLagring({m_brukerId, true, false});
    if (!m_rad->hent(loggId)) {
        m_rad.reset();
        return false;
    }
    m_loggId = loggId;
    // The loaded document is marked unchanged, so loading alone never counts as an edit for
    // `lagre`.
    m_dokument = Dokumentformat::last(m_rad->verdi(Notat).toByteArray());
    m_dokument.settUendret();
    return true;
}

bool Loggnotat::erSkjema() const
{
    return m_rad && m_rad->verdi(QStringLiteral("ErSkjema")).toBool();
}

QString Loggnotat::tittel() const
{
    return m_rad ? m_rad->verdi(QStringLiteral("Tittel")).toString() : QString();
}

// `m_kopiId` is cleared on every call, so `kopiId` only names a copy made by the latest save.
Loggnotat::Utfall Loggnotat::lagre()
{
    m_kopiId = 0;
    if (!m_rad || m_sperret)
        return Utfall::Uendret;
    // An unreadable note is never written back.
    const bool notatEndret = m_dokument.lesbar() && m_dokument.endret();
    // A save also runs when only other fields of the row are being edited, even if the note is
    // unchanged.
    if (!notatEndret && !m_rad->redigeres())
        return Utfall::Uendret;
    // The note as read serves two purposes: it is the value written when the note is unchanged,
    // and the value compared against the database to detect a conflict.
    const QByteArray lest = m_rad->gammelVerdi(Notat).toByteArray();
    const QByteArray bytes = notatEndret ? Dokumentformat::lagre(m_dokument) : lest;
    if (notatEndret)
        m_rad->settVerdi(Notat, bytes);
    // DatoEndret takes the system clock, not the clock that can be set on Loggforing.
    m_rad->settVerdi(QStringLiteral("DatoEndret"), QDateTime::currentDateTime());
    if (LagreOgLogg(*m_rad, true)) {
        m_dokument.settUendret();
        return Utfall::Lagret;
    }
    const QString grunn = m_rad->feilmelding();
    // Was the note itself changed (or the entry deleted) since it was read?
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    const bool funnet = SqlParametre(QVariantList {m_loggId})
                            .kjor(q, QStringLiteral("SELECT Notat, Deleted FROM d_Logg WHERE Id = ?"))
        && q.next();
    // A conflict is a missing row, a note differing from the one read, a deleted row, or a save
    // error whose text begins "Posten er". Any other failure only shows the error, and the row
    // edit stays pending.
    const bool konflikt = !funnet || q.value(0).toByteArray() != lest || q.value(1).toBool()
        || grunn.startsWith(QStringLiteral("Posten er"));
    q.finish();
    if (!konflikt) {
        meldingstjeneste().visFeil(QStringLiteral("Notatet ble ikke lagret: ") + grunn);
        return Utfall::Feilet;
    }
    // After the conflict, the row edit is cancelled and the document marked unchanged, so a later
    // save does not try the same write again. The copy is an own-direction (3) note (type 10)
    // keeping the entry's ErSkjema and Privat, titled within 60 characters.
    const QString tittel = (QStringLiteral("Kopi av: ") + this->tittel()).left(60);
    m_rad->avbryt();
    m_dokument.settUendret();
    m_kopiId = m_loggforing.leggTil({{QStringLiteral("Tittel"), tittel},
                                     {Notat, bytes},
                                     {QStringLiteral("Retning"), 3},
                                     {QStringLiteral("TypeId"), 10},
                                     {QStringLiteral("ErSkjema"), SqlValue::logical(erSkjema())},
                                     {QStringLiteral("Privat"),
                                      SqlValue::logical(m_rad->verdi(QStringLiteral("Privat")).toBool())}});
    // If `leggTil` fails, the result is Feilet with no log line and no message from here. The
    // user's edit has already been dropped.
    if (m_kopiId == 0)
        return Utfall::Feilet;
    SkrivLogg(QStringLiteral("!MELDING! - Notatet i loggføring ") + QString::number(m_loggId)
                  + QStringLiteral(" var endret av en annen; teksten er lagret i loggføring ")
                  + QString::number(m_kopiId),
              2);
    meldingstjeneste().visFeil(grunn + QStringLiteral("\n\nTeksten din er lagret som en ny loggføring: \"") + tittel
                               + QStringLiteral("\"."));
    return Utfall::LagretSomKopi;
}
