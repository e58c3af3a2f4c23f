#include "access/innloggetokt.h"
#include "access/innloggingsforlop.h"
#include "access/tbrukerinfo.h"
#include "access/ui/tfrmendrepassord.h"
#include "access/ui/tfrminnlogging.h"
#include "database/ui/tskjoppdatering.h"
#include "foundation/dateformats.h"
#include "foundation/krasjhandterer.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "innloggetvindu.h"
#include "contacts/ui/dialogoppslag.h"
#include "shell/skjermokt.h"
#include "shell/skjemaregister.h"
#include "catalog/ui/hovedvindufabrikk.h"
#include "shell/ui/vindumeldinger.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char *argv[])
{
    Datoformat::fastsett();
    QApplication app(argc, argv);
    TProg &p = prog();
    p = TProg::medFasteVerdier();
    p.Mappe = QCoreApplication::applicationDirPath();

    // Questions from the logic appear in the program's own message window.
    VinduMeldinger meldinger;
    settMeldingstjeneste(&meldinger);

    loggen().settFeilmelder([](const QString &melding) {
        QMessageBox::warning(nullptr, QStringLiteral("Vekra Tiltak"), melding);
    });

    SkrivLogg(QStringLiteral("Starter Vekra Tiltak"), 3);
    SkrivLogg(QStringLiteral("Starter logon-prosedyre"), 3);

    QStringList parameters = QCoreApplication::arguments();
    parameters.removeFirst();
    QSettings registry(QStringLiteral("VEKRA"), QStringLiteral("Tiltak"));

    Innloggingsforlop::Oppsett oppsett;
    oppsett.programFil = QCoreApplication::applicationFilePath();
    oppsett.parametre = parameters;
    oppsett.registry = &registry;
    // A database older than the program is brought up to date before anyone
    // logs in, in the progress window, on the login's own connection.
    oppsett.oppgradering = [&p](DbConnection &forbindelse, const QString &) {
        TskjOppdatering vindu(forbindelse, p.DataMappe);
        vindu.exec();
        const SchemaUpgrade::Result &r = vindu.resultat();
        return OppgraderingsUtfall{r.ok, r.kode, r.melding};
    };
    // A login with the default administrator password, or one that breaks
    // the password rule, changes it before the main window opens.
    oppsett.byttPassord = [](Passordbytte &bytte) {
        // The login window waits with a busy cursor while this runs.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        TfrmEndrePassord dialog(bytte, QApplication::activeWindow());
        dialog.exec();
        QApplication::restoreOverrideCursor();
    };
    Innloggingsforlop forlop(p, brukerInfo(), oppsett);

    std::unique_ptr<InnloggetOkt> okt;
    {
        TfrmInnlogging vindu(forlop, p);
        meldinger.settHovedvindu(&vindu);
        if (vindu.exec() == QDialog::Accepted)
            okt = forlop.taOkt();
        meldinger.settHovedvindu(nullptr);
    }
    SkrivLogg(QStringLiteral("Logon-prosedyre fullført"), 3);
    // The settings file, read by the login window, decides on the last-chance handler.
    if (!p.KrasjRapportAv)
        KrasjHandterer::installer();
    QGuiApplication::setApplicationDisplayName(p.Tittel);
    if (!okt) {
        settMeldingstjeneste(nullptr);
        return harStoppendeProblem(forlop.problemer()) ? 1 : 0;
    }

    // The form registry: without it no screen can be opened, so the start
    // stops with the entry the login uses for a failed loading of variables.
    const std::optional<SkjemaRegister> skjemaer = SkjemaRegister::RegistrerSkjema(okt->data().db());
    std::optional<DialogOppslag> oppslag;
    std::unique_ptr<TskjHoved> hovedvindu;
    if (skjemaer) {
        oppslag.emplace(okt->data(), meldinger);
        hovedvindu = lagHovedvindu(
            SkjermOkt {okt->data(), brukerInfo(), p, okt->tilgang(), *skjemaer, meldinger, *oppslag});
    }
    int resultat = 0;
    if (hovedvindu) {
        meldinger.settHovedvindu(hovedvindu.get());
        hovedvindu->show();
        resultat = app.exec();
        meldinger.settHovedvindu(nullptr);
        hovedvindu.reset();
    } else {
        // What the login window would show: the registry could not be read.
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Får ikke lastet inn alle variabler"), 1);
        InnloggetVindu reserve(std::move(okt));
        meldinger.settHovedvindu(&reserve);
        reserve.show();
        resultat = app.exec();
        meldinger.settHovedvindu(nullptr);
    }
    settMeldingstjeneste(nullptr);
    return resultat;
}
