#include "hovedvindufabrikk.h"

#include "skjermkatalog.h"

#include "participants/deltakeropprettelse.h"

std::unique_ptr<TskjHoved> lagHovedvindu(const SkjermOkt &okt)
{
    SkjermOkt medKatalog = okt;
    // The contact form makes participants with the participants' routine.
    medKatalog.opprettDeltaker = [](const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId, int avdelingId,
                                    QString *feil) {
        return Deltakeropprettelse::opprett(db, {kontaktId, eierId, ansvarligId, avdelingId}, feil);
    };
    return std::make_unique<TskjHoved>(medKatalog, &registrerSkjermer);
}
