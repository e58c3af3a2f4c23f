// Times the front page on a demo database of 20,000 participants: the page
// created offscreen and refreshed as the login opens it, a refresh of the
// page shown, each panel's refresh and the users panel's own refresh,
// against the same statements run by the sqlite3 command-line shell in the
// same run, with the shell's own start-up subtracted. Medians of the runs.
//
//   bench_forside [deltakere] [antall kjøringer]
#include "benchskall.h"
#include "benchstotte.h"

#include "frontpage/brukeroversikt.h"
#include "frontpage/fordeling.h"
#include "frontpage/hovedoversikt.h"
#include "frontpage/lenker.h"
#include "frontpage/mineoppgaver.h"
#include "frontpage/viktigehendelser.h"
#include "frontpage/ui/tskjforside.h"

#include "access/tilgangdeltakere.h"

#include "foundation/dbconnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

namespace {

// Wraps the ISO date in single quotes and those in double quotes, so 2026-03-14 becomes
// "'2026-03-14'": the double quotes keep it one argument of the shell's dot-command, and the
// single quotes make it a text literal rather than an expression that the shell would evaluate as
// 2026 minus 3 minus 14.
QString dato(const QDate &d)
{
    return QStringLiteral("\"'%1'\"").arg(d.toString(Qt::ISODate));
}

// Builds one ".parameter set" line per pair, in the list's order; each name carries its colon, so
// it matches the named parameter in the statements that follow it in the script.
QString parametre(const QList<std::pair<QString, QString>> &verdier)
{
    QString s;
    for (const auto &[navn, verdi] : verdier)
        s += QStringLiteral(".parameter set %1 %2\n").arg(navn, verdi);
    return s;
}

// Turns a panel's own parameter map into the same shell lines; QDate values go through dato, and
// all others are written with toString. Keys come out in the map's sorted order.
QString parametreFra(const QVariantMap &verdier)
{
    QList<std::pair<QString, QString>> liste;
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        liste.append({it.key(), it.value().typeId() == QMetaType::QDate ? dato(it.value().toDate()) : it.value().toString()});
    return parametre(liste);
}

// One front-page panel: its name, the shell script that repeats its statements with their
// parameters, and the call that refreshes the panel object itself.
struct Panel
{
    QString navn;
    QString skript;
    std::function<void()> oppdater;
};

}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int antallDeltakere = args.value(0, QStringLiteral("20000")).toInt();
    const int kjoringer = args.value(1, QStringLiteral("7")).toInt();

    QTemporaryDir dir;
    const QString fil = dir.filePath(QStringLiteral("demo.add"));
    // If the demo database cannot be opened, the run ends with exit code 1.
    const auto forbindelse = apneDemodatabase(fil, antallDeltakere);
    if (!forbindelse)
        return 1;
    QElapsedTimer t;
    const QSqlDatabase db = forbindelse->database();
    const QString navn = db.connectionName();

    Benchskall skall(db);
    if (!skall.gyldig()) {
        out() << "Skjemaregisteret kan ikke leses\n";
        return 1;
    }
    SkjermKontekst &kontekst = skall.kontekst();
    TilgangsRegler &regler = skall.regler();

    const QDate idag = QDate::currentDate();
    const QDateTime naa = QDateTime::currentDateTime();
    MineOppgaver oppgaver(navn);
    ViktigeHendelser hendelser(navn);
    Hovedoversikt oversikt(navn);
    Fordeling perOrdning(Fordeling::Slag::Ordning, navn);
    Fordeling perAvdeling(Fordeling::Slag::Avdeling, navn);
    Lenker lenker(navn);
    // The clock is fixed at naa, so every run and the shell reference see the same moment.
    Brukeroversikt brukere(navn, [naa] { return naa; });
    // All three from/to pairs are set to today; the same lines serve both distribution panels and
    // the users panel.
    const QString idagFraTil = parametre({{QStringLiteral(":fra1"), dato(idag)}, {QStringLiteral(":til1"), dato(idag)},
                                          {QStringLiteral(":fra2"), dato(idag)}, {QStringLiteral(":til2"), dato(idag)},
                                          {QStringLiteral(":fra3"), dato(idag)}, {QStringLiteral(":til3"), dato(idag)}});
    // Every script sets its parameters before its statements. The lambdas capture the panel
    // objects by reference, and those objects live until main returns. The script for Viktige
    // hendelser first runs the access selection for all participants, because the panel's
    // statement comes after it.
    const QList<Panel> paneler {
        {QStringLiteral("Mine oppgaver"), parametre({{QStringLiteral(":bruker"), QStringLiteral("1")}}) + MineOppgaver::sql(),
         [&] { oppgaver.oppdater(1); }},
        {QStringLiteral("Viktige hendelser"),
         TilgangDeltakere::sql(TilgangDeltakere::Utvalg::Alle) + QStringLiteral(";\n")
             + parametreFra(ViktigeHendelser::parametre(idag)) + ViktigeHendelser::sql(),
         [&] { hendelser.oppdater(regler, idag); }},
        {QStringLiteral("Hovedoversikt"),
         parametre({{QStringLiteral(":fra"), dato(idag)}, {QStringLiteral(":til"), dato(idag)}}) + Hovedoversikt::sql(), [&] { oversikt.oppdater(idag); }},
        {QStringLiteral("Per tiltaksordning"), idagFraTil + Fordeling::sql(Fordeling::Slag::Ordning),
         [&] { perOrdning.oppdater(idag); }},
        {QStringLiteral("Per avdeling"), idagFraTil + Fordeling::sql(Fordeling::Slag::Avdeling),
         [&] { perAvdeling.oppdater(idag); }},
        {QStringLiteral("Lenker"),
         parametre({{QStringLiteral(":bruker"), QStringLiteral("1")}})
             + QStringLiteral("SELECT Id, Navn, Verdi FROM d_Lenker WHERE BrukerId = :bruker ORDER BY Id"),
         [&] { lenker.oppdater(1); }},
        {QStringLiteral("Brukeroversikt"), idagFraTil + Brukeroversikt::sql(), [&] { brukere.oppdater(); }},
    };
    // Every panel's script joined into one, each ended by ";\n". This is the reference for the
    // whole page.
    QString alleSetninger;
    for (const Panel &p : paneler)
        alleSetninger += p.skript + QStringLiteral(";\n");

    // Each run times the page's first load and a reload, then each panel against its own shell
    // script, then the shell's start-up and the full script. Only medians are reported.
    const auto maal = [&](const QString &tittel) {
        QList<double> apne, oppdater, oppstart, referanse;
        QList<QList<double>> panelTid(paneler.size()), panelRef(paneler.size());
        for (int i = 0; i < kjoringer; ++i) {
            t.restart();
            {
                // The page lives only inside this block. Its destruction falls between two
                // timings, so no figure counts it.
                TskjForside side(kontekst, [naa] { return naa; });
                side.settTilgang(AktivTilgang {true, false, false, false});
                side.resize(1280, 800);
                side.Oppdater(Oppdatering::LastPaNytt);
                apne << double(t.nsecsElapsed()) / 1e6;
                t.restart();
                side.Oppdater(Oppdatering::LesIgjen);
                oppdater << double(t.nsecsElapsed()) / 1e6;
            }
            for (int p = 0; p < paneler.size(); ++p) {
                t.restart();
                paneler.at(p).oppdater();
                panelTid[p] << double(t.nsecsElapsed()) / 1e6;
                // Each shell figure includes sqlite3's own start-up, which is subtracted when the
                // figures are printed.
                panelRef[p] << skallMs(fil, paneler.at(p).skript + QStringLiteral(";\n"));
            }
            oppstart << skallMs(fil, QStringLiteral("SELECT 1;\n"));
            referanse << skallMs(fil, alleSetninger);
        }
        // The median time for "SELECT 1;" is taken as the shell's start-up cost.
        const double start = median(oppstart);
        // The floor of 0.01 keeps the ratios finite when the subtraction gives zero or less. For
        // example, medians of 40 and 12 ms give a reference of 28 ms.
        const double ref = qMax(0.01, median(referanse) - start);
        out() << "Forsiden, " << tittel << " (median av " << kjoringer << " kjøringer, millisekunder)\n";
        out() << QStringLiteral("  åpne (laget og oppdatert):             %1 ms\n").arg(median(apne), 0, 'f', 1);
        out() << QStringLiteral("  oppdatere siden som vises:             %1 ms\n").arg(median(oppdater), 0, 'f', 1);
        out() << QStringLiteral("  sqlite3-skallet, alle setningene:      %1 ms (oppstart %2 ms trukket fra)\n")
                     .arg(ref, 0, 'f', 1).arg(start, 0, 'f', 1);
        out() << QStringLiteral("  forhold åpne / sqlite3:                %1\n").arg(median(apne) / ref, 0, 'f', 2);
        out() << QStringLiteral("  forhold oppdatere / sqlite3:           %1\n").arg(median(oppdater) / ref, 0, 'f', 2);
        for (int p = 0; p < paneler.size(); ++p) {
            const double r = qMax(0.01, median(panelRef[p]) - start);
            out() << QStringLiteral("  %1 %2 ms, sqlite3 %3 ms, forhold %4\n")
                         .arg(paneler.at(p).navn + QLatin1Char(':'), -20)
                         .arg(median(panelTid[p]), 6, 'f', 1)
                         .arg(r, 6, 'f', 1)
                         .arg(median(panelTid[p]) / r, 0, 'f', 2);
        }
        // Both conditions must hold. An open time of 180 ms with a reference of 100 ms gives "ja";
        // with a reference of 80 ms it gives "nei", since 180 is more than 160.
        out() << QStringLiteral("  mål: under 250 ms og innen 2x: %1\n")
                     .arg(median(apne) < 250 && median(apne) <= 2 * ref ? QStringLiteral("ja") : QStringLiteral("nei"));
    };
    // The first pass meets cold caches; the second is what a user who has worked a while sees.
    maal(QStringLiteral("første runde"));
    // The second pass reuses the same panel objects and database file, so it runs with the caches
    // the first pass filled.
    maal(QStringLiteral("andre runde"));
    return 0;
}
