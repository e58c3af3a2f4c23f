/*
 * Runs a save and its marking in one transaction, opening one only when none is already open on
 * the connection, and reports which step stopped it.
 */
#include "lagringmedmerking.h"

#include "foundation/transaksjon.h"

#include <optional>

LagringMedMerking::Utfall LagringMedMerking::kjor(const QSqlDatabase &db, const std::function<bool()> &lagre,
                                                  const std::function<bool(QString *feil)> &merk, QString *feil)
{
    std::optional<Transaksjon> transaksjon;
    if (!Transaksjon::erApen(db)) {
        transaksjon.emplace(db);
        if (!transaksjon->aktiv()) {
            *feil = transaksjon->feil();
            return Utfall::IkkeLagret;
        }
    }
    // Each early return skips fullfor, so a transaction begun here is not committed.
    if (!lagre())
        return Utfall::IkkeLagret;
    if (!merk(feil))
        return Utfall::IkkeMerket;
    if (transaksjon && !transaksjon->fullfor()) {
        *feil = transaksjon->feil();
        return Utfall::IkkeFullfort;
    }
    return Utfall::Lagret;
}
