/*
 * Holds the 26 report parameters as a list of named records, one per entry of Navn and in the same
 * order. Each is read and written by 1-based number or by name, ignoring case. brukTekst feeds a
 * whole "k=v,k=v" text through the same setters, so unknown keys are dropped silently.
 */
#include "rapportparametre.h"

namespace {

// A parameter's position here is its number minus one, so reordering renumbers every parameter the
// layouts read.
const char *const Navn[Rapportparametre::Antall] = {
    "UtvalgsSide", "PersonalId", "GruppeId", "TiltakId", "StartDato", "SluttDato", "BedriftId",
    "Programinfo", "Utvalginfo", "SkjulPersonNr", "Utskrifsretning", "Topptekst", "ArStart", "Status",
    "Vis", "ArSlutt", "UkeStart", "UkeSlutt", "AvdelingId", "Maned", "Dato1", "Dato2", "Antall",
    "Verdi1", "Verdi2", "Verdi3"};

}

Rapportparametre::Rapportparametre()
{
    for (const char *n : Navn)
        m_poster.append({QString::fromLatin1(n), QVariant()});
}

QString Rapportparametre::navn(int nummer)
{
    return nummer >= 1 && nummer <= Antall ? QString::fromLatin1(Navn[nummer - 1]) : QString();
}

int Rapportparametre::nummer(const QString &navn)
{
    // " startdato" becomes "STARTDATO" and gives 5.
    const QString stor = navn.trimmed().toUpper();
    for (int i = 0; i < Antall; ++i)
        if (QString::fromLatin1(Navn[i]).toUpper() == stor)
            return i + 1;
    return 0;
}

QVariant Rapportparametre::verdi(int nummer) const
{
    return nummer >= 1 && nummer <= Antall ? m_poster.at(nummer - 1).Verdi : QVariant();
}

void Rapportparametre::settVerdi(int nummer, const QVariant &verdi)
{
    if (nummer >= 1 && nummer <= Antall)
        m_poster[nummer - 1].Verdi = verdi;
}

QVariant Rapportparametre::verdi(const QString &navn) const { return verdi(nummer(navn)); }

void Rapportparametre::settVerdi(const QString &navn, const QVariant &verdi) { settVerdi(nummer(navn), verdi); }

void Rapportparametre::brukTekst(const QString &tekst)
{
    if (tekst.trimmed().isEmpty())
        return;
    // Splitting on every comma means a value cannot itself contain a comma. "Status=2, 3=7" sets
    // Status (14) to "2" and GruppeId (3) to "7"; a part with no "=" is skipped.
    for (const QString &del : tekst.split(QLatin1Char(','))) {
        const qsizetype lik = del.indexOf(QLatin1Char('='));
        if (lik < 0)
            continue;
        const QString nokkel = del.left(lik).trimmed();
        const QString verdi = del.mid(lik + 1).trimmed();
        bool erTall = false;
        const int n = nokkel.toInt(&erTall);
        if (erTall)
            settVerdi(n, verdi);
        else
            settVerdi(nokkel, verdi);
    }
}
