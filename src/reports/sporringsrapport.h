#pragma once

#include "rapportrader.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

// The stored statement of a spreadsheet report (s_Rapport.Sporring,
// d_Rapport.SQL): its date placeholders and how it is run.
namespace Sporringsrapport {

inline const QString ManglerDatoer = QStringLiteral("Må velge fra- og tildato først.");
inline const QString SporringFeilet = QStringLiteral("Spørringen til rapporten feilet. Ta kontakt med VEKRA.");

struct Setning
{
    QString sql;
    QVariantList verdier;  // bound in order, one per "?"
};

// Every "<FraDato>" and "<TilDato>", in any case (and with the quotes a
// stored statement may have put round them), becomes a bound date. Both
// dates are required whether the statement names them or not: nullopt with
// ManglerDatoer in *feil.
std::optional<Setning> medDatoer(const QString &sql, const QDate &fra, const QDate &til, QString *feil);

// One SELECT (or WITH ... SELECT), at most a trailing ";", nothing after.
bool erEnSporring(const QString &sql);

// Runs the statement read-only and reads every row. A statement that is not
// one query, or fails, is logged and gives nullopt with SporringFeilet.
std::optional<Rapportrader> kjor(const QSqlDatabase &db, const Setning &setning, QString *feil);

}
