/*
 * Formats change lines for an agreement's history and writes them to d_AvtaleHistorikk. endring
 * and datoEndring only build text, returning nothing when there is no change, and skriv inserts
 * one row.
 */
#include "avtalehistorikk.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace AvtaleHistorikk {

std::optional<QString> endring(const QString &etikett, const QString &gammel, const QString &ny)
{
    const QString fra = gammel.trimmed();
    const QString til = ny.trimmed();
    if (fra == til)
        return std::nullopt;
    // Example: ("Ansvarlig", "", "Kari") gives "Ansvarlig endret til Kari"; ("Lønn", "12", "")
    // gives "Lønn endret fra 12 til <blank>".
    const QString fraDel = fra.isEmpty() ? QString() : QStringLiteral("fra ") + fra + QLatin1Char(' ');
    return etikett + QStringLiteral(" endret ") + fraDel + QStringLiteral("til ")
        + (til.isEmpty() ? QStringLiteral("<blank>") : til);
}

std::optional<QString> datoEndring(const QString &etikett, const QDate &gammel, const QDate &ny)
{
    // Setting a date where none was gives no line. Clearing a set date passes an empty new text,
    // which endring turns into "<blank>".
    if (!gammel.isValid() || gammel == ny)
        return std::nullopt;
    const QString format = QStringLiteral("dd.MM.yyyy");
    return endring(etikett, gammel.toString(format), ny.isValid() ? ny.toString(format) : QString());
}

bool skriv(const QSqlDatabase &db, int avtaleId, const Kilde &kilde, const QString &endring, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO d_AvtaleHistorikk (AvtaleId, DeltakerId, DatoEndret, EndretAv, Endring) "
                             "VALUES (:avtale, :deltaker, :dato, :av, :endring)"));
    q.bindValue(QStringLiteral(":avtale"), avtaleId);
    q.bindValue(QStringLiteral(":deltaker"), kilde.deltakerId);
    q.bindValue(QStringLiteral(":dato"), SqlValue::date(kilde.dag));
    // The name and the change text are cut to 200 and 500 characters before binding.
    q.bindValue(QStringLiteral(":av"), kilde.endretAv.left(200));
    q.bindValue(QStringLiteral(":endring"), endring.left(500));
    if (q.exec())
        return true;
    // The statement and the database message go to the log before the message is passed back to
    // the caller.
    SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + q.lastQuery() + QStringLiteral("\n") + q.lastError().text(), 0);
    if (feil)
        *feil = q.lastError().text();
    return false;
}

}
