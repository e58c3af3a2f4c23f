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
#include "foundation/minneoppsett.h"
#include "foundation/qtoversettelse.h"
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
    Minneoppsett::beholdFrigittMinne();
    Datoformat::fastsett();
    QApplication app(argc, argv);
    Qtoversettelse::last();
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
        return OppgraderingsUtfall{r.ok, r.kode, r.melding, r.iBruk};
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
    // The form registry: without it no screen can be opened, so the login
    // ends in the error overview as any other failed loading of variables.
    std::optional<SkjemaRegister> skjemaer;
    oppsett.lastVariabler = [&skjemaer](InnloggetOkt &okt) {
        skjemaer = SkjemaRegister::RegistrerSkjema(okt.data().db());
        return skjemaer.has_value();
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

    DialogOppslag oppslag(okt->data(), okt->tilgang(), meldinger);
    std::unique_ptr<TskjHoved> hovedvindu =
        lagHovedvindu(SkjermOkt {okt->data(), brukerInfo(), p, okt->tilgang(), *skjemaer, meldinger, oppslag});
    meldinger.settHovedvindu(hovedvindu.get());
    hovedvindu->show();
    const int resultat = app.exec();
    meldinger.settHovedvindu(nullptr);
    hovedvindu.reset();
    settMeldingstjeneste(nullptr);
    return resultat;
}
