#include "rapportskjermer.h"

#include "tskjrapport.h"
#include "tskjrapportvelger.h"

#include "reports/rapportliste.h"

#include "foundation/meldingstjeneste.h"
#include "shell/skjemanavigator.h"
#include "shell/tskjemarec.h"
#include "shell/skjermfabrikk.h"

#include <memory>

void registrerRapportskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst, const Rapportkatalog &katalog)
{
    fabrikk.registrer(TskjRapportVelger::navn(), [&kontekst] { return std::make_unique<TskjRapportVelger>(kontekst); });
    fabrikk.registrer(TskjRapport::navn(),
                      [&kontekst, &katalog] { return std::make_unique<TskjRapport>(kontekst, katalog); });

    // VisRapport: a built-in report (by its code, from the list or from a
    // link) is read from s_Rapport; a user-defined one comes from the list
    // with its info set. The report window is opened through the navigator,
    // so its right is checked as for any screen.
    kontekst.rapport().apneRapport = [&kontekst, &fabrikk](const TSkjemaRec &post, const QString &parametre) {
        Rapportstatus &status = kontekst.rapport();
        QString tekst = parametre;
        if (!post.Kode.isEmpty()) {
            const std::optional<TRapportInfo> info =
                Rapportliste::systemrapportKode(kontekst.db(), post.Kode, kontekst.skjemaRegister());
            if (!info) {
                kontekst.meldingstjeneste().visFeil(QStringLiteral("Fant ikke rapporten \"") + post.Kode
                                                   + QStringLiteral("\"."));
                return;
            }
            status.info = *info;
            tekst = Rapportliste::parametertekst(*info);
            if (!parametre.trimmed().isEmpty() && parametre != tekst)
                tekst += QStringLiteral(", ") + parametre;
        }
        const Skjemanavigator::Resultat r = kontekst.navigator().VisSkjema(QStringLiteral("SRA"));
        if (r != Skjemanavigator::Resultat::Vist)
            return;
        if (auto *vindu = dynamic_cast<TskjRapport *>(fabrikk.finnes(TskjRapport::navn())))
            vindu->VisRapport(status.info.Egendefinert ? 0 : status.info.RappId, tekst, QStringLiteral("Skjerm"));
    };
}
