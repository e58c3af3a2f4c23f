/*
 * Loads a user group's access rules from d_Tilgang into TTilgang records, in rule id order, and
 * reads no rules for a group marked deleted. The query is prepared and bound, and every column
 * goes through PostVerdi with an explicit fallback. Any SQL failure is logged and returns nullopt,
 * so the caller never gets a partial list.
 */
#include "tilganglaster.h"

#include "foundation/logfile.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

namespace {

// A group in the recycle bin grants nothing: its rules are not read.
const QString RegelSql = QStringLiteral(
    "SELECT ModulSkjema, Avdeling, Eier, Vis, Ny, Slett, Rediger, Logg, Tiltak, Bakgrunn, Diagnose, Fraver "
    "FROM d_Tilgang WHERE GruppeId = :gruppe AND NOT EXISTS (SELECT 1 FROM d_Gruppe_Tilgang_Grupper g "
    "WHERE g.Id = d_Tilgang.GruppeId AND g.Deleted = TRUE) ORDER BY Id");

// A rule whose scope is missing must not grant anything by accident: no
// department, owner or request ever carries this value.
constexpr int UkjentOmfang = std::numeric_limits<int>::min();

}

namespace TilgangLaster {

std::optional<QList<TTilgang>> les(const QSqlDatabase &db, int gruppeId)
{
    SkrivLogg(QStringLiteral("Registrere brukertilgang og programregistrering startet"), 3);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(RegelSql)) {
        loggSqlFeil(RegelSql, q.lastError());
        return std::nullopt;
    }
    // A group with no rows, or a deleted group, yields an empty list rather than nullopt.
    q.bindValue(QStringLiteral(":gruppe"), gruppeId);
    if (!q.exec()) {
        loggSqlFeil(RegelSql, q.lastError());
        return std::nullopt;
    }

    QList<TTilgang> regler;
    while (q.next()) {
        // Columns are read by name, so their order in RegelSql can change without affecting this
        // loop.
        const QSqlRecord r = q.record();
        TTilgang t;
        t.Modul = PostVerdi::tekst(r.value(QStringLiteral("ModulSkjema")));
        // With UkjentOmfang as the fallback, a rule with a NULL scope matches no department or
        // owner.
        t.Avdeling = PostVerdi::heltall(r.value(QStringLiteral("Avdeling")), UkjentOmfang);
        t.Eier = PostVerdi::heltall(r.value(QStringLiteral("Eier")), UkjentOmfang);
        // Module rights are granted only when set; detail rights only when taken away.
        t.Vis = PostVerdi::logisk(r.value(QStringLiteral("Vis")), false);
        t.Ny = PostVerdi::logisk(r.value(QStringLiteral("Ny")), false);
        t.Slett = PostVerdi::logisk(r.value(QStringLiteral("Slett")), false);
        t.Rediger = PostVerdi::logisk(r.value(QStringLiteral("Rediger")), false);
        t.Logg = PostVerdi::logisk(r.value(QStringLiteral("Logg")), true);
        t.Tiltak = PostVerdi::logisk(r.value(QStringLiteral("Tiltak")), true);
        t.Bakgrunn = PostVerdi::logisk(r.value(QStringLiteral("Bakgrunn")), true);
        t.Diagnose = PostVerdi::logisk(r.value(QStringLiteral("Diagnose")), true);
        t.Fraver = PostVerdi::logisk(r.value(QStringLiteral("Fraver")), true);
        regler.append(t);
    }
    // next() also returns false on a fetch error, so the error is checked here, or a read cut
    // short would pass as a shorter rule list.
    if (q.lastError().isValid()) {
        loggSqlFeil(RegelSql, q.lastError());
        return std::nullopt;
    }
    SkrivLogg(QStringLiteral("Registrere brukertilgang ferdig"), 3);
    return regler;
}

}
