/*
 * Copies system templates into own templates. importer walks the ids in order, checks each against
 * the rows the list shows, and calls importerEn. importerEn reads the system row, then either
 * overwrites the own copies outside the recycle bin or inserts a new copy. The flag `alle` is
 * shared across the run, so one "Alle" answer settles every later question. The first failure
 * stops the run and reports the message in Resultat.
 */
#include "tekstmalimport.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A NULL Deleted counts as kept.
const QString IkkeSlettet = QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)");

// Values are bound positionally in list order, so callers must give them in placeholder order. On
// failure the driver's message goes into *feil after it is logged.
bool kjor(QSqlQuery &q, const QString &sql, const QVariantList &verdier, QString *feil)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        loggSqlFeil(sql, q.lastError());
        *feil = q.lastError().text();
        return false;
    }
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        *feil = q.lastError().text();
        return false;
    }
    return true;
}

// The system template's date as it was read, bound as a timestamp on both engines.
QVariant datert(const QVariant &verdi)
{
    // A null date stays null, bound as a null string value; any other date is converted to a
    // timestamp through SqlValue.
    if (verdi.isNull())
        return QVariant(QMetaType::fromType<QString>());
    return SqlValue::timestamp(SqlValue::toTimestamp(verdi));
}

}

Tekstmalimport::Tekstmalimport(const QSqlDatabase &db, Sporsmal sporsmal) : m_db(db), m_sporsmal(std::move(sporsmal)) {}

QString Tekstmalimport::sporsmalstekst(const QStringList &navn)
{
    return QStringLiteral("Overskrive eksisterende mal (") + navn.join(QStringLiteral(", ")) + QStringLiteral(")?");
}

// sisteSystemMalId follows both written and skipped ids, so on failure it holds the id before the
// one that failed. Example: for [3,5,8] where 5 fails, importert is 1, sisteSystemMalId is 3 and 8
// is never tried.
Tekstmalimport::Resultat Tekstmalimport::importer(const QList<int> &systemMalIder, const QList<Egenmal> &synlige)
{
    Resultat r;
    bool alle = false;
    for (const int id : systemMalIder) {
        bool finnes = false;
        for (const Egenmal &e : synlige)
            finnes = finnes || e.systemMalId == id;
        QString feil;
        switch (importerEn(id, finnes, alle, &feil)) {
        case Utfall::Skrevet:
            ++r.importert;
            r.sisteSystemMalId = id;
            break;
        case Utfall::Hoppet:
            r.sisteSystemMalId = id;
            break;
        case Utfall::Feil:
            r.ok = false;
            r.feil = feil;
            return r;
        }
    }
    return r;
}

Tekstmalimport::Utfall Tekstmalimport::importerEn(int systemMalId, bool finnesISynlige, bool &alle, QString *feil)
{
    QSqlQuery q(m_db);
    if (!kjor(q, QStringLiteral("SELECT Navn, Innhold, FletteDataId, OrdningId, Datert, Versjon, Laasing "
                                "FROM s_MalInnhold WHERE Id = ?"),
              {systemMalId}, feil))
        return Utfall::Feil;
    if (!q.next()) {
        *feil = QStringLiteral("Systemmal %1 finnes ikke.").arg(systemMalId);
        return Utfall::Feil;
    }
    const QSqlRecord s = q.record();
    // finish releases the result before the same connection runs further queries.
    q.finish();
    // This order matches the first seven placeholders of both the UPDATE and the INSERT; Aktiv and
    // SystemMalId are appended after them.
    const QVariantList verdier {s.value(QStringLiteral("FletteDataId")), s.value(QStringLiteral("OrdningId")),
                                s.value(QStringLiteral("Navn")), s.value(QStringLiteral("Innhold")),
                                datert(s.value(QStringLiteral("Datert"))), s.value(QStringLiteral("Versjon")),
                                s.value(QStringLiteral("Laasing"))};

    // If the listed copies all sit in the recycle bin, navn stays empty and a new copy is inserted
    // below.
    if (finnesISynlige) {
        QSqlQuery kopier(m_db);
        if (!kjor(kopier, QStringLiteral("SELECT Navn FROM d_MalInnhold WHERE SystemMalId = ? AND ") + IkkeSlettet
                              + QStringLiteral(" ORDER BY Id"),
                  {systemMalId}, feil))
            return Utfall::Feil;
        QStringList navn;
        while (kopier.next())
            navn << PostVerdi::tekst(kopier.value(0)).trimmed();
        kopier.finish();
        if (!navn.isEmpty()) {
            // Without a question callback the answer is Nei, so the template is skipped; once
            // `alle` is set, no further questions are asked.
            if (!alle) {
                const Svar svar = m_sporsmal ? m_sporsmal(sporsmalstekst(navn)) : Svar::Nei;
                if (svar == Svar::Nei)
                    return Utfall::Hoppet;
                alle = svar == Svar::Alle;
            }
            Transaksjon t(m_db);
            if (!t.aktiv()) {
                *feil = t.feil();
                return Utfall::Feil;
            }
            QSqlQuery u(m_db);
            // Every copy outside the recycle bin with this SystemMalId is updated, not only the
            // rows the list shows.
            if (!kjor(u, QStringLiteral("UPDATE d_MalInnhold SET FletteDataId = ?, OrdningId = ?, Navn = ?, Innhold = ?, "
                                        "SystemMalDatert = ?, SystemMalVersjon = ?, Laasing = ?, Aktiv = ? "
                                        "WHERE SystemMalId = ? AND ")
                             + IkkeSlettet,
                      verdier + QVariantList {SqlValue::logical(true), systemMalId}, feil))
                return Utfall::Feil;
            if (!t.fullfor()) {
                *feil = t.feil();
                return Utfall::Feil;
            }
            return Utfall::Skrevet;
        }
    }

    // Each template's write has its own Transaksjon, which fullfor commits.
    Transaksjon t(m_db);
    if (!t.aktiv()) {
        *feil = t.feil();
        return Utfall::Feil;
    }
    QSqlQuery i(m_db);
    if (!kjor(i, QStringLiteral("INSERT INTO d_MalInnhold (FletteDataId, OrdningId, Navn, Innhold, SystemMalDatert, "
                                "SystemMalVersjon, Laasing, Aktiv, SystemMalId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              verdier + QVariantList {SqlValue::logical(true), systemMalId}, feil))
        return Utfall::Feil;
    if (!t.fullfor()) {
        *feil = t.feil();
        return Utfall::Feil;
    }
    return Utfall::Skrevet;
}
