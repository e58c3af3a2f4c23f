/*
 * Implements the periodic access check. sjekk throttles by the injected clock, reads the user's
 * row with lesBruker, then loads the group's rules through TilgangLaster. It compares them with
 * the user record and rules object it was given. Only when something differs does it write the new
 * group, department and rules into those shared objects, which the caller must then follow.
 */
#include "tilgangsvakt.h"

#include "access/tbrukerinfo.h"
#include "access/tilganglaster.h"
#include "access/tilgangsregler.h"
#include "foundation/logfile.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString BrukerSql = QStringLiteral("SELECT Sperret, Tilgang, AvdelingId, Deleted FROM d_Bruker WHERE Id = :id");

}

Tilgangsvakt::Tilgangsvakt(const QSqlDatabase &db, TBrukerInfo &bruker, TilgangsRegler &regler, Klokke klokke)
    : m_db(db), m_bruker(bruker), m_regler(regler), m_klokke(std::move(klokke))
{
}

std::optional<Tilgangsvakt::Brukerrad> Tilgangsvakt::lesBruker() const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // A failed query is logged and gives nullopt, which sjekk treats as unchanged, so the read is
    // tried again on a later heartbeat.
    if (!SqlParametre(QVariantMap{{QStringLiteral(":id"), m_bruker.Id}}).kjor(q, BrukerSql)) {
        loggSqlFeil(BrukerSql, q.lastError());
        return std::nullopt;
    }
    if (!q.next()) {
        // A row that is gone gives no rights to keep.
        SkrivLogg(QStringLiteral("!FEIL! - Fant ikke den innloggede brukeren i d_Bruker"), 1);
        return Brukerrad {true, 0, 0};
    }
    Brukerrad r;
    // A user in the recycle bin may not log in, and so does not stay.
    r.sperret = PostVerdi::logisk(q.value(0), false) || PostVerdi::logisk(q.value(3), false);
    r.gruppeId = PostVerdi::heltall(q.value(1), 0);
    r.avdelingId = PostVerdi::heltall(q.value(2), 0);
    return r;
}

Tilgangsvakt::Utfall Tilgangsvakt::sjekk()
{
    const QDateTime naa = m_klokke();
    // The time is stored before reading, so a failed read also waits out the interval: read at
    // 12:00:00, a beat at 12:00:20 (20 s < 25) is skipped, and one at 12:00:30 reads again.
    if (m_sistLest.isValid() && m_sistLest.secsTo(naa) < MinsteIntervallSekunder)
        return Utfall::Uendret;
    m_sistLest = naa;

    const std::optional<Brukerrad> rad = lesBruker();
    if (!rad)
        return Utfall::Uendret;
    if (rad->sperret) {
        SkrivLogg(QStringLiteral("!MELDING! - Brukeren er sperret og logges ut"), 1);
        return Utfall::Sperret;
    }

    const std::optional<QList<TTilgang>> regler = TilgangLaster::les(m_db, rad->gruppeId);
    if (!regler)
        return Utfall::Uendret;
    // The loaded rules are compared in full, so a change to the group's rules alone, with the same
    // group and department, also reloads.
    if (rad->gruppeId == m_bruker.Tilgang && rad->avdelingId == m_bruker.AvdelingId && *regler == m_regler.regler())
        return Utfall::Uendret;

    SkrivLogg(QStringLiteral("Tilgangene er endret og lest på nytt (tilgangsgruppe %1, avdeling %2)")
                  .arg(rad->gruppeId)
                  .arg(rad->avdelingId),
              1);
    m_bruker.Tilgang = rad->gruppeId;
    m_bruker.AvdelingId = rad->avdelingId;
    // The rules object is assigned in place, so everything holding a reference to it sees the new
    // rules.
    m_regler = TilgangsRegler(*regler, rad->avdelingId, m_bruker.KontaktId);
    return Utfall::Lastet;
}
