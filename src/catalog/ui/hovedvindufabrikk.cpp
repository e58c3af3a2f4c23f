#include "hovedvindufabrikk.h"

#include "skjermkatalog.h"

#include "contacts/ui/dialogoppslag.h"
#include "participants/deltakeropprettelse.h"
#include "shell/skjermkontekst.h"

#include "foundation/logfile.h"

std::unique_ptr<TskjHoved> lagHovedvindu(SkjermKontekst &kontekst)
{
    if (!kontekst.harOkt()) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Hovedskjema kan ikke lages uten innlogget bruker og datamodul"), 0);
        return nullptr;
    }
    // The contact form makes participants with the participants' routine.
    kontekst.opprettDeltaker = [](const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId, int avdelingId,
                                  QString *feil) {
        return Deltakeropprettelse::opprett(db, {kontaktId, eierId, ansvarligId, avdelingId}, feil);
    };
    auto vindu = std::make_unique<TskjHoved>(kontekst, &registrerSkjermer);
    // The window owns the lookup dialogs; they serve the context (unless a
    // test set its own) until the window goes.
    new DialogOppslag(kontekst, vindu.get());
    return vindu;
}
