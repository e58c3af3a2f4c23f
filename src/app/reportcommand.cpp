/*
 * Implements the report command. It parses the arguments, reads the settings, opens a connection
 * and loads the named user's access rules as at login, then looks up and runs the report. A custom
 * report (--egen) must also be in the list the user can see; a system report is found by code
 * through the form registry. The report's stored parameter text and the --param text are applied,
 * a date period is chosen, and the run writes either a spreadsheet (.xlsx) or a PDF. Each failure
 * prints one "Feil:" line and returns 1.
 */
#include "reportcommand.h"

#include "access/tilganglaster.h"
#include "access/tilgangsregler.h"
#include "catalog/rapportlayouter.h"
#include "foundation/connectionoptions.h"
#include "foundation/dbconnection.h"
#include "foundation/postverdi.h"
#include "foundation/startupreport.h"
#include "foundation/tprog.h"
#include "reports/rapportfil.h"
#include "reports/rapportkatalog.h"
#include "reports/rapportkjoring.h"
#include "reports/rapportliste.h"
#include "reports/utvalgsark.h"
#include "shell/rapportparametre.h"
#include "shell/skjemaregister.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The parsed command line. egen 0 means a system report named by kode, and bruker defaults to
// admin.
struct Argumenter
{
    QString innstillinger;
    QString kode;
    int egen = 0;
    QString parametre;
    QString bruker = QStringLiteral("admin");
    QString fil;
};

bool tolk(const QStringList &args, Argumenter *a, QString *feil)
{
    QStringList posisjonelle;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Takes the next argument as the option's value by advancing i, so the loop skips over it.
        // It fails when the option is the last argument.
        const auto verdi = [&](QString *ut) {
            if (i + 1 >= args.size()) {
                *feil = arg + QStringLiteral(" mangler en verdi.");
                return false;
            }
            *ut = args.at(++i);
            return true;
        };
        QString tekst;
        if (arg == QLatin1String("--egen")) {
            if (!verdi(&tekst))
                return false;
            bool ok = false;
            a->egen = tekst.toInt(&ok);
            // Non-numbers and ids of zero or below are rejected, because egen 0 is what marks a
            // system report.
            if (!ok || a->egen <= 0) {
                *feil = QStringLiteral("--egen må være Id-en til en egendefinert rapport.");
                return false;
            }
        } else if (arg == QLatin1String("--param")) {
            if (!verdi(&a->parametre))
                return false;
        } else if (arg == QLatin1String("--user")) {
            if (!verdi(&a->bruker))
                return false;
        } else if (arg == QLatin1String("--to")) {
            if (!verdi(&a->fil))
                return false;
        } else if (arg.startsWith(QLatin1String("--"))) {
            *feil = QStringLiteral("Ukjent valg: ") + arg;
            return false;
        } else {
            posisjonelle.append(arg);
        }
    }
    // With --egen, at most one positional (the settings file) is allowed; otherwise up to two, the
    // last being the report code. So "a.ini R1" gives settings a.ini and code R1, while "R1" alone
    // gives code R1 with Tiltak.ini.
    const int maks = a->egen > 0 ? 1 : 2;
    if (posisjonelle.size() > maks || (a->egen == 0 && posisjonelle.isEmpty())) {
        *feil = QStringLiteral("Oppgi en rapportkode eller --egen ID.");
        return false;
    }
    if (a->egen == 0)
        a->kode = posisjonelle.takeLast();
    a->innstillinger = posisjonelle.isEmpty() ? QStringLiteral("Tiltak.ini") : posisjonelle.first();
    // The extension is compared lower-cased, so FIL.PDF is accepted. A missing --to leaves fil
    // empty and fails here.
    const QString endelse = QFileInfo(a->fil).suffix().toLower();
    if (a->fil.isEmpty() || (endelse != QLatin1String("pdf") && endelse != QLatin1String("xlsx"))) {
        *feil = QStringLiteral("Oppgi filen rapporten skal skrives til med --to FIL.pdf eller FIL.xlsx.");
        return false;
    }
    return true;
}

// Accepts a QDate as it is, or parses trimmed text in d.M.yyyy form, which allows one- or
// two-digit day and month. Text that does not parse gives an invalid QDate.
QDate dato(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("d.M.yyyy"));
}

}

int runReportCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Argumenter a;
    QString feil;
    if (!tolk(args, &a, &feil)) {
        err << "Feil: " << feil << '\n';
        return 1;
    }
    TProg &p = prog();
    const StartupReport report = StartupReport::les(p, QCoreApplication::applicationFilePath(),
                                                    {QFileInfo(a.innstillinger).absoluteFilePath()}, nullptr);
    for (const StartupProblem &problem : report.problemer()) {
        // Problem codes 1 and 3 and any stopping problem end the command. Other problems are
        // passed over silently, whereas upgrade prints them as warnings.
        if (problem.kode == 1 || problem.kode == 3 || problem.stopper()) {
            err << "Feil: " << problem.tekst << '\n';
            return 1;
        }
    }
    auto forbindelse = DbConnection::open(ConnectionOptions::fromSettings(p, report.installasjon), &feil);
    if (!forbindelse) {
        err << "Feil: " << feil << '\n';
        return 1;
    }
    const QSqlDatabase db = forbindelse->database();

    // The user's own rules, as at login.
    QSqlQuery q(db);
    // Matches the user name case-insensitively through vt_upper and skips soft-deleted users; a
    // NULL Deleted counts as not deleted.
    q.prepare(QStringLiteral("SELECT Id, KontaktId, AvdelingId, Tilgang FROM d_Bruker WHERE vt_upper(Brukernavn) = vt_upper(?) "
                             "AND COALESCE(Deleted, FALSE) = FALSE"));
    q.addBindValue(a.bruker);
    if (!q.exec() || !q.next()) {
        err << "Feil: Fant ikke brukeren \"" << a.bruker << "\".\n";
        return 1;
    }
    const int brukerId = PostVerdi::heltall(q.value(0));
    // Column 3 (Tilgang) chooses the rule list. AvdelingId and KontaktId are then passed to
    // TilgangsRegler alongside that list.
    const std::optional<QList<TTilgang>> regelliste = TilgangLaster::les(db, PostVerdi::heltall(q.value(3)));
    if (!regelliste) {
        err << "Feil: Kunne ikke lese tilgangene til brukeren.\n";
        return 1;
    }
    const TilgangsRegler regler(*regelliste, PostVerdi::heltall(q.value(2)), PostVerdi::heltall(q.value(1)));
    // A user without the VRA right is refused before any report is looked up.
    if (!regler.harTilgang(QStringLiteral("VRA"), -2, -2)) {
        err << "Feil: Brukeren \"" << a.bruker << "\" har ikke tilgang til rapporter.\n";
        return 1;
    }
    // The form registry is needed both to find a system report by code and to derive the report's
    // registry code for the run.
    const std::optional<SkjemaRegister> register_ = SkjemaRegister::RegistrerSkjema(db);
    if (!register_) {
        err << "Feil: Får ikke satt systemvariabler.\n";
        return 1;
    }

    std::optional<TRapportInfo> info;
    if (a.egen > 0) {
        info = Rapportliste::egenRapport(db, a.egen);
        const std::optional<QList<Rapportliste::Rad>> synlige = Rapportliste::egne(db, brukerId);
        // A custom report that exists but is not in the user's visible list is refused with the
        // same message as a missing one.
        const bool synlig = synlige && std::any_of(synlige->cbegin(), synlige->cend(),
                                                   [&](const Rapportliste::Rad &r) { return r.id == a.egen; });
        if (!info || !synlig) {
            err << "Feil: Fant ingen egendefinert rapport med Id " << a.egen << " som brukeren kan se.\n";
            return 1;
        }
    } else {
        info = Rapportliste::systemrapportKode(db, a.kode, *register_);
        if (!info) {
            err << "Feil: Fant ingen rapport med koden \"" << a.kode << "\".\n";
            return 1;
        }
    }

    Rapportparametre parametre;
    // Applied in this order: first the report's stored parameter text, then the text given with
    // --param.
    parametre.brukTekst(Rapportliste::parametertekst(*info));
    parametre.brukTekst(a.parametre);
    const QDateTime naa = QDateTime::currentDateTime();
    // Parameter 1 equal to tabsSqlEksport selects the last quarter before now as the default
    // period. Any other report uses the standard period for today's date.
    const bool sqlArk = parametre.verdi(1).toString() == QLatin1String("tabsSqlEksport");
    const Utvalgsark::Tidsrom standard =
        sqlArk ? Utvalgsark::sisteKvartal(naa) : Utvalgsark::standardPeriode(naa.date());
    // Parameters 21 and 22 replace the start and end of the period only when present. A value that
    // is present but cannot be parsed gives an invalid date, not the default.
    const QDate fra = parametre.verdi(21).isNull() ? standard.fra : dato(parametre.verdi(21));
    const QDate til = parametre.verdi(22).isNull() ? standard.til : dato(parametre.verdi(22));

    Rapportkatalog katalog;
    registrerRapportlayouter(katalog);
    const Rapportkjoring kjoring({db, regler, katalog, a.bruker, naa.date()});
    const QString kode = Rapportliste::registerkode(*info, *register_);
    // Any casing of .xlsx writes a spreadsheet. Everything else, which tolk limits to .pdf, writes
    // a PDF.
    if (QFileInfo(a.fil).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        const std::optional<Rapportrader> rader = kjoring.regnearkrader(*info, fra, til, &feil);
        // feil is assigned the save function's message; an empty string means the file was
        // written, so only a non-empty one is reported.
        if (!rader || !(feil = Rapportfil::lagreRegneark(*rader, a.fil)).isEmpty()) {
            err << "Feil: " << feil << '\n';
            return 1;
        }
        out << "Skrev " << rader->rader.size() << " rader til " << a.fil << '\n';
        return 0;
    }
    const std::optional<Dokument> dokument = kjoring.dokument(*info, kode, parametre, fra, til, &feil);
    if (!dokument || !(feil = Rapportfil::lagrePdf(*dokument, a.fil, info->RappNavn)).isEmpty()) {
        err << "Feil: " << feil << '\n';
        return 1;
    }
    out << "Skrev rapporten \"" << info->RappNavn << "\" til " << a.fil << '\n';
    return 0;
}
