/*
 * Describes the company row (d_Bedrift) and carries its settings into the running program: mail
 * settings and font go into the user's TBrukerInfo, and inactivity logout goes into TProg. The
 * mail password is stored sealed with a key from the installation file. Callers get that key from
 * epostNokkel and pass it to settEpostpassord (seal and put) and epostpassord (open). Problems
 * come back as Norwegian text or an empty optional rather than exceptions.
 */
#include "bedriftsoppsett.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/epostpassord.h"
#include "foundation/installationsettings.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"
#include "foundation/tprog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Bedriftsoppsett {

Datasettbeskrivelse datasettbeskrivelse()
{
    // Each pair names a d_Bedrift column and the caption it has on the company screen.
    return Datasettbeskrivelse(
        QStringLiteral("d_Bedrift"),
        {{QStringLiteral("Navn"), QStringLiteral("Bedriftsnavn")},
         {QStringLiteral("Adresse"), QStringLiteral("Besøksadresse")},
         {QStringLiteral("Adresse2"), QStringLiteral("Fakturaadresse")},
         {QStringLiteral("PostNr"), QStringLiteral("Poststed")},
         {QStringLiteral("OrgNr"), QStringLiteral("Org.nummer")},
         {QStringLiteral("BedriftNr"), QStringLiteral("Bedriftnummer")},
         {QStringLiteral("BankKonto"), QStringLiteral("Bankkontonr.")},
         {QStringLiteral("Lerebedrift"), QStringLiteral("Godkjent lærebedrift")},
         {QStringLiteral("Telefon"), QStringLiteral("Telefon, kontakt")},
         {QStringLiteral("TelefonTek"), QStringLiteral("Telefon, teknisk")},
         {QStringLiteral("TelefonMobil"), QStringLiteral("Mobil, vakt")},
         {QStringLiteral("EPost"), QStringLiteral("E-post, kontakt")},
         {QStringLiteral("EPostTek"), QStringLiteral("E-post, teknisk")},
         {QStringLiteral("Telefax"), QStringLiteral("Telefaks")},
         {QStringLiteral("Internett"), QStringLiteral("Hjemmeside")},
         {QStringLiteral("AktivtStilsett"), QStringLiteral("Bedriftens stilsett")},
         {QStringLiteral("StdSkrift"), QStringLiteral("Std. skriftinnst.")},
         {QStringLiteral("StdSkriftStorrelse"), QStringLiteral("Skriftstørrelse")},
         {QStringLiteral("EpostServer"), QStringLiteral("E-post, server")},
         {QStringLiteral("EpostBruker"), QStringLiteral("E-post, bruker")},
         {QStringLiteral("EpostPassord"), QStringLiteral("E-post, passord")},
         {QStringLiteral("EpostAdresse"), QStringLiteral("E-post, adresse")},
         {QStringLiteral("Inaktiv"), QStringLiteral("Automatisk avlogging")},
         {QStringLiteral("InaktivMinutt"), QStringLiteral("Antall minutt")},
         {QStringLiteral("SlettSoppel"), QStringLiteral("Automatisk tøm søppel")},
         {QStringLiteral("SlettSoppelDager"), QStringLiteral("Antall dager")}});
}


Decimal4 skriftStorrelse(const QString &valgt)
{
    bool ok = false;
    const int hel = valgt.trimmed().toInt(&ok);
    // The text is trimmed and must parse as a positive whole number. For example, " 12 " gives 12,
    // while "10.5", "0" or "-3" give 10.
    return ok && hel > 0 ? Decimal4::fromInt(hel) : Decimal4::fromInt(10);
}

QString epostNokkel(const TProg &prog)
{
    // A program without a settings file has no installation file to read, so the key is empty.
    if (prog.Innstillingsfil.isEmpty())
        return {};
    InstallationSettings s;
    // The installation file is found from the settings file's path by
    // InstallationSettings::filFor.
    InstallationSettings::les(InstallationSettings::filFor(prog.Innstillingsfil), &s);
    // A key that Epostpassord does not accept counts as no key.
    return Epostpassord::gyldigNokkel(s.epostNokkel) ? s.epostNokkel : QString();
}

QList<std::pair<int, QString>> stilsett(const QSqlDatabase &db)
{
    const QString tekst = QStringLiteral("SELECT Id, Stilnavn FROM d_Systemstiler ORDER BY Id");
    QSqlQuery q(db);
    QList<std::pair<int, QString>> sett;
    // A failed query is logged and gives an empty list, the same as a table with no rows.
    if (!q.exec(tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return sett;
    }
    while (q.next())
        sett.append({q.value(0).toInt(), PostVerdi::tekst(q.value(1))});
    return sett;
}

QString settEpostpassord(Datasett &bedrift, const QString &klar, const QString &nokkel)
{
    // An empty entry means the password was not retyped. Nothing is put, and the empty return
    // means no error.
    if (klar.isEmpty())
        return {};
    const std::optional<QString> forseglet = Epostpassord::forsegl(klar, nokkel);
    // When the password cannot be sealed, the row is left untouched.
    if (!forseglet)
        return ManglerNokkel;
    // When the row refuses the value, the Datasett's own message is returned.
    if (!bedrift.settVerdi(QStringLiteral("EpostPassord"), *forseglet))
        return bedrift.feilmelding();
    return {};
}

std::optional<QString> epostpassord(const Datasett &bedrift, const QString &nokkel)
{
    // Reads the stored text and lets Epostpassord::apne open it with nokkel.
    return Epostpassord::apne(PostVerdi::tekst(bedrift.verdi(QStringLiteral("EpostPassord"))), nokkel);
}

void epostTilBruker(const Datasett &bedrift, const QString &nokkel, TBrukerInfo &bruker)
{
    bruker.EpostHost = PostVerdi::tekst(bedrift.verdi(QStringLiteral("EpostServer")));
    bruker.EpostUser = PostVerdi::tekst(bedrift.verdi(QStringLiteral("EpostBruker")));
    bruker.EpostAdresse = PostVerdi::tekst(bedrift.verdi(QStringLiteral("EpostAdresse")));
    // A password that cannot be opened leaves an empty password in the user record.
    bruker.EpostPassord = epostpassord(bedrift, nokkel).value_or(QString());
}

void skriftTilBruker(const Datasett &bedrift, TBrukerInfo &bruker)
{
    bruker.Skrift = PostVerdi::tekst(bedrift.verdi(QStringLiteral("StdSkrift")));
    // Decimal4::fromVariant converts the stored size as it stands; skriftStorrelse's default of 10
    // does not apply here.
    bruker.SkriftStorrelse = Decimal4::fromVariant(bedrift.verdi(QStringLiteral("StdSkriftStorrelse")));
}

void inaktivTilProgram(const Datasett &bedrift, TProg &prog)
{
    prog.Inaktiv = SqlValue::toLogical(bedrift.verdi(QStringLiteral("Inaktiv")));
    // A null InaktivMinutt converts to 0.
    prog.InaktivMinutt = bedrift.verdi(QStringLiteral("InaktivMinutt")).toInt();
}

}
