#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The history of an agreement (d_AvtaleHistorikk): one line per recorded
// change of its main fields, shown on the participant's event log.
namespace AvtaleHistorikk {

// Labels of the date lines, as the event log has always shown them.
inline const QString DatoFraEtikett = QStringLiteral("sqlAvtaleDatoFra");
inline const QString DatoTilEtikett = QStringLiteral("sqlAvtaleDatoTil");

// "Ansvarlig endret fra Kari Hansen til Ola Nordmann"; "fra ..." is left out
// when there was no old text, and an empty new text reads "<blank>".
// Nullopt when nothing changed (texts compared without surrounding blanks).
std::optional<QString> endring(const QString &etikett, const QString &gammel, const QString &ny);

// A moved or cleared date: only when the old date was set and differs.
// Dates read "dd.MM.yyyy".
std::optional<QString> datoEndring(const QString &etikett, const QDate &gammel, const QDate &ny);

// Who wrote a line and when.
struct Kilde
{
    int deltakerId = 0;
    QString endretAv; // the user's full name
    QDate dag;
};

// Inserts one line with bound values. False (with the database's message
// in *feil) when it fails; the caller decides whether that undoes anything.
bool skriv(const QSqlDatabase &db, int avtaleId, const Kilde &kilde, const QString &endring, QString *feil = nullptr);

}
