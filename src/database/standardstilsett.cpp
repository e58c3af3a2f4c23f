/*
 * Adds the shipped style set "Standard" to a database that has none, inside one transaction. It
 * counts the rows of d_Systemstiler, reads the first row of the shipped seed file, inserts it
 * under a key the engine chooses, and points every d_Bedrift row at that key. Any failed step
 * returns without committing, with its message in Resultat::feil.
 */
#include "standardstilsett.h"

#include "seedfile.h"

#include "foundation/sqlfeil.h"
#include "foundation/transaksjon.h"

#include <QSqlQuery>

namespace Standardstilsett {

namespace {

// Runs a query that is already prepared. On failure it logs the SQL with the driver's error and
// puts the error text in *feil, which each caller then prefixes with its own sentence.
bool kjor(QSqlQuery &q, const QString &sql, QString *feil)
{
    if (q.exec())
        return true;
    loggSqlFeil(sql, q.lastError());
    *feil = q.lastError().text();
    return false;
}

}

Resultat leggTilVedBehov(const QSqlDatabase &db)
{
    Resultat r;
    Transaksjon t(db);
    if (!t.aktiv()) {
        r.feil = t.feil();
        return r;
    }
    const QString telling = QStringLiteral("SELECT COUNT(*) FROM d_Systemstiler");
    QSqlQuery q(db);
    q.prepare(telling);
    if (!kjor(q, telling, &r.feil) || !q.next()) {
        r.feil = QStringLiteral("Får ikke telt stilsettene: ") + r.feil;
        return r;
    }
    const bool harSett = q.value(0).toInt() > 0;
    q.finish();
    if (harSett) {
        r.ok = true;
        return r;
    }
    const auto seed = SeedFile::read(QStringLiteral(":/seed/d_Systemstiler.tsv"), &r.feil);
    // An unreadable seed file leaves the message that SeedFile::read wrote. Only a readable file
    // with no rows gets its own message here.
    if (!seed || seed->rows.isEmpty()) {
        if (seed)
            r.feil = QStringLiteral("Programmet mangler stilsettet Standard.");
        return r;
    }
    const QStringList &rad = seed->rows.constFirst();
    auto kolonne = [&](const char *navn) { return rad.value(seed->columns.indexOf(QLatin1String(navn))); };
    // A new key: the shipped Id may be taken in the provider's counter.
    const QString sett = QStringLiteral(
        "INSERT INTO d_Systemstiler (Stilnavn, Stilverdi, Systemstil) VALUES (?, ?, ?) RETURNING Id");
    QSqlQuery i(db);
    i.prepare(sett);
    i.addBindValue(kolonne("Stilnavn"));
    i.addBindValue(kolonne("Stilverdi"));
    i.addBindValue(kolonne("Systemstil").toInt());
    if (!kjor(i, sett, &r.feil) || !i.next()) {
        r.feil = QStringLiteral("Får ikke lagt til stilsettet Standard: ") + r.feil;
        return r;
    }
    const int id = i.value(0).toInt();
    i.finish();
    const QString bedrift = QStringLiteral("UPDATE d_Bedrift SET AktivtStilsett = ?");
    QSqlQuery b(db);
    b.prepare(bedrift);
    b.addBindValue(id);
    if (!kjor(b, bedrift, &r.feil)) {
        r.feil = QStringLiteral("Får ikke gjort Standard til bedriftens stilsett: ") + r.feil;
        return r;
    }
    if (!t.fullfor()) {
        r.feil = t.feil();
        return r;
    }
    r.ok = true;
    r.lagtTil = true;
    return r;
}

}
