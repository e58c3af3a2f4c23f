#include "hovedvindufabrikk.h"

#include "skjermkatalog.h"

#include "participants/deltakeropprettelse.h"

#include "access/tbrukerinfo.h"
#include "foundation/laststilsett.h"
#include "foundation/tdmdata.h"

std::unique_ptr<TskjHoved> lagHovedvindu(const SkjermOkt &okt)
{
    SkjermOkt medKatalog = okt;
    // The contact form makes participants with the participants' routine.
    // The shared lookups that name participants are read again after.
    medKatalog.opprettDeltaker = [&data = okt.data](const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId,
                                                    int avdelingId, QString *feil) {
        const int id = Deltakeropprettelse::opprett(db, {kontaktId, eierId, ansvarligId, avdelingId}, feil);
        if (id > 0)
            Deltakeropprettelse::lesOppslagIgjen(data);
        return id;
    };
    // The company's style set formats every document of the session.
    if (!medKatalog.stiler) {
        medKatalog.stiler = std::make_shared<Stilsamling>();
        LastStilsett(okt.data.db(), okt.bruker.AktivtStilsettId, *medKatalog.stiler);
    }
    return std::make_unique<TskjHoved>(medKatalog, &registrerSkjermer);
}
