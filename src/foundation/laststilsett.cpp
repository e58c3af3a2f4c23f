/*
 * Loads a style set into a Stilsamling. LastStilsett reads the set's name and text from
 * d_Systemstiler and hands the text to LastStilsettFraTekst. That function parses it with
 * Stilark::les and replaces the collection's contents, or falls back to Standardstilark's
 * collection.
 */
#include "laststilsett.h"

#include "logfile.h"
#include "sqlfeil.h"
#include "standardstilark.h"
#include "stilark.h"

#include <QSqlQuery>

Stilsettlasting LastStilsettFraTekst(const QString &stilverdi, Stilsamling &samling)
{
    Stilsettlasting r;
    QString feil;
    const auto stiler = Stilark::les(stilverdi, &feil);
    if (!stiler) {
        r.utfall = Stilsettlasting::Utfall::Ulesbart;
        r.melding = QStringLiteral("Stilsettet kan ikke leses (%1) og er ikke endret. Programmets egne stiler brukes.")
                        .arg(feil);
        // Unreadable text replaces the whole collection with the built-in sheet, dropping what it
        // held before.
        samling = Standardstilark::samling();
        return r;
    }
    // An empty sheet still replaces the collection, so it ends up with no named styles.
    r.utfall = stiler->isEmpty() ? Stilsettlasting::Utfall::Tomt : Stilsettlasting::Utfall::Lastet;
    samling.erstatt(*stiler);
    return r;
}

Stilsettlasting LastStilsett(const QSqlDatabase &db, int stilsettId, Stilsamling &samling)
{
    Stilsettlasting r;
    // An Id of 0 or below skips the query and is handled like an Id with no row.
    if (stilsettId > 0) {
        const QString sql = QStringLiteral("SELECT Stilnavn, Stilverdi FROM d_Systemstiler WHERE Id = ?");
        QSqlQuery q(db);
        q.prepare(sql);
        q.addBindValue(stilsettId);
        if (!q.exec()) {
            loggSqlFeil(sql, q.lastError());
            r.utfall = Stilsettlasting::Utfall::Databasefeil;
            r.melding = QStringLiteral("Får ikke lest stilsettet: ") + q.lastError().text();
            // Returning here leaves samling untouched, as Databasefeil promises.
            return r;
        }
        if (q.next()) {
            const QString navn = q.value(0).toString();
            // r is overwritten by the call, so stilnavn has to be set after it.
            r = LastStilsettFraTekst(q.value(1).toString(), samling);
            r.stilnavn = navn;
            if (r.utfall == Stilsettlasting::Utfall::Ulesbart)
                SkrivLogg(QStringLiteral("!MELDING! - Stilsettet «%1» (Id %2): %3").arg(navn).arg(stilsettId).arg(r.melding), 2);
            return r;
        }
    }
    r.utfall = Stilsettlasting::Utfall::IngenSett;
    samling = Standardstilark::samling();
    return r;
}
