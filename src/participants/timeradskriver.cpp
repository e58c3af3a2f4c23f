/*
 * Writes computed hour rows as multi-row INSERT … ON CONFLICT upserts of RaderPerSetning rows
 * each. This runs inside the caller's open Transaksjon, or in one it opens and completes itself.
 * vilkar turns the mode into the condition on the conflict update, setning builds the statement,
 * and bind fills one row's placeholders.
 */
#include "timeradskriver.h"

#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace Timeradskriver {

namespace {

// Status is written as the literal 1, so each row binds 8 values, starting at i * Kolonner.
constexpr int Kolonner = 8;

// The stored row the mode lets a computation overwrite (NULL counts as 1).
QString vilkar(Beregningsmodus modus)
{
    // A conflicting row that fails this condition is neither updated nor counted as affected. Fyll
    // rewrites only Status 0, keeping NULL and 1. Automatisk also rewrites 1 and NULL. Alle adds
    // no condition, so hand-edited rows are overwritten too.
    switch (modus) {
    case Beregningsmodus::Fyll:
        return QStringLiteral(" WHERE d_DeltakerTimer.Status = 0");
    case Beregningsmodus::Automatisk:
        return QStringLiteral(" WHERE COALESCE(d_DeltakerTimer.Status, 1) IN (0, 1)");
    case Beregningsmodus::Alle:
        break;
    }
    return {};
}

QString setning(int rader, Beregningsmodus modus)
{
    QString verdier;
    verdier.reserve(rader * 24);
    // For 3 rows this gives three tuples with 24 placeholders.
    for (int i = 0; i < rader; ++i)
        verdier += i ? QStringLiteral(", (?, ?, 1, ?, ?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, 1, ?, ?, ?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status, StatusMerknad, TimerPlanlagt, TimerArbeid, "
                          "TimerGyldig, TimerUgyldig, DagerFerie) VALUES ")
        + verdier
        + QStringLiteral(" ON CONFLICT (AnsattId, Dato) DO UPDATE SET Status = 1, StatusMerknad = excluded.StatusMerknad, "
                         "TimerPlanlagt = excluded.TimerPlanlagt, TimerArbeid = excluded.TimerArbeid, "
                         "TimerGyldig = excluded.TimerGyldig, TimerUgyldig = excluded.TimerUgyldig, "
                         "DagerFerie = excluded.DagerFerie")
        + vilkar(modus);
}

void bind(QSqlQuery &q, int forste, const BeregnetTimerad &r, const QString &merknad)
{
    q.bindValue(forste, r.deltakerId);
    q.bindValue(forste + 1, SqlValue::date(r.dato));
    q.bindValue(forste + 2, merknad);
    q.bindValue(forste + 3, SqlValue::money(r.planlagt));
    q.bindValue(forste + 4, SqlValue::money(r.arbeid));
    q.bindValue(forste + 5, SqlValue::money(r.gyldig));
    q.bindValue(forste + 6, SqlValue::money(r.ugyldig));
    q.bindValue(forste + 7, int(r.dagerFerie));
}

}

std::optional<qint64> skriv(const QSqlDatabase &db, const Beregnedetimer &rader, Beregningsmodus modus,
                            QString *feil)
{
    if (rader.isEmpty())
        return 0;
    auto mislykket = [feil](const QString &tekst) -> std::optional<qint64> {
        if (feil)
            *feil = QStringLiteral("Kan ikke lagre de beregnede timene: ") + tekst;
        return std::nullopt;
    };
    std::unique_ptr<Transaksjon> transaksjon;
    // Held in a unique_ptr, an own transaction is dropped without fullfor on any early return.
    if (!Transaksjon::erApen(db)) {
        transaksjon = std::make_unique<Transaksjon>(db);
        if (!transaksjon->aktiv())
            return mislykket(transaksjon->feil());
    }

    qint64 endret = 0;
    QSqlQuery full(db);
    bool forberedt = false;
    for (qsizetype start = 0; start < rader.size(); start += RaderPerSetning) {
        const int antall = int(std::min<qsizetype>(RaderPerSetning, rader.size() - start));
        QSqlQuery rest(db);
        // Full blocks share one statement that is prepared once, while a shorter last block
        // prepares its own. For 250 rows the blocks are 100, 100 and 50: full is prepared once and
        // used twice, and rest is prepared for 50.
        QSqlQuery &q = antall == RaderPerSetning ? full : rest;
        if (antall == RaderPerSetning ? !forberedt : true) {
            if (!q.prepare(setning(antall, modus)))
                return mislykket(q.lastError().text());
            forberedt = forberedt || antall == RaderPerSetning;
        }
        for (int i = 0; i < antall; ++i)
            bind(q, i * Kolonner, rader.rader.at(start + i), rader.merknad(rader.rader.at(start + i)));
        if (!q.exec())
            return mislykket(q.lastError().text());
        // numRowsAffected gives -1 when the driver cannot tell, and that counts as 0.
        endret += std::max(q.numRowsAffected(), 0);
    }
    // Releases full's active result before the commit.
    full.finish();
    if (transaksjon && !transaksjon->fullfor())
        return mislykket(transaksjon->feil());
    return endret;
}

}
