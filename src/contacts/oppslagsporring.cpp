/*
 * Builds the lookup dialogs' queries. OppslagSporring::lag picks a mode and returns the SQL text
 * together with the values bound to its placeholders. Each mode gathers its conditions in one
 * SqlBetingelse, which also creates the parameter names, and ferdig places them between the select
 * head and the ORDER BY. Contacts and organisations are narrowed by the caller's visibility
 * condition text, participants by a list of visible ids. somDato reads typed text as a date so a
 * person search can also match birth dates.
 */
#include "oppslagsporring.h"

#include "personnrsok.h"

#include "foundation/idbetingelse.h"
#include "foundation/sqlbetingelse.h"

#include "foundation/sqlvalue.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Templates whose %1 is an alias prefix including its dot, or empty for unqualified columns.
const QString IkkeSlettet = QStringLiteral("(%1Deleted IS NULL OR %1Deleted = FALSE)");
const QString Aktiv = QStringLiteral("(%1Status IS NULL OR TRIM(%1Status) IN ('', 'Aktiv'))");

// ikkeSlettet("d") gives "(d.Deleted IS NULL OR d.Deleted = FALSE)"; an empty alias gives the
// unqualified form.
QString ikkeSlettet(const QString &alias = {})
{
    return IkkeSlettet.arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'));
}

// "Etternavn, Fornavn", the last name alone without a first name.
QString personNavn(const QString &a)
{
    // Unlike KontaktNavnSql, this takes the prefix with its dot ("k.") and ignores the Person
    // flag.
    return QStringLiteral("TRIM(COALESCE(%1Etternavn, '')) || CASE WHEN TRIM(COALESCE(%1Fornavn, '')) <> '' "
                          "THEN ', ' || TRIM(%1Fornavn) ELSE '' END")
        .arg(a);
}

// "Etternavn, Fornavn" with empty parts as "", as the name is searched.
QString sokeNavn(const QString &a)
{
    // This is the text that is searched, not shown. It is untrimmed and keeps the separator even
    // without a first name.
    return QStringLiteral("COALESCE(%1Etternavn, '') || ', ' || COALESCE(%1Fornavn, '')").arg(a);
}

// Name, birth date when the text is a date, or personal number.
void sokPerson(SqlBetingelse &b, const QString &a, const QString &sok)
{
    // Every alternative is ORed into one parenthesised part, so it combines with the other
    // conditions as a single AND term.
    QString del = QStringLiteral("vt_inneholder(") + sokeNavn(a) + QStringLiteral(", ") + b.nyParameter(sok)
                  + QLatin1Char(')');
    // A text that is not a date gives an invalid QDate and adds nothing.
    const QDate dato = OppslagSporring::somDato(sok, QDate::currentDate());
    if (dato.isValid())
        del += QStringLiteral(" OR ") + a + QStringLiteral("Fodselsdato = ") + b.nyParameter(SqlValue::date(dato));
    const QString personNr = PersonNrSok::del(b, a, sok);
    if (!personNr.isEmpty())
        del += QStringLiteral(" OR ") + personNr;
    b.leggTil(QLatin1Char('(') + del + QLatin1Char(')'));
}

// Norwegian order for names; see foundation/sqlfunctions.h.
const QString Norsk = QStringLiteral(" COLLATE \"nb-NO-x-icu\"");

// Pairs the finished text with b's bound values, so the parameter names created while building
// stay matched to the text.
OppslagSql ferdig(const QString &hode, const SqlBetingelse &b, const QString &orden)
{
    return {hode + QLatin1Char(' ') + b.hvor() + QStringLiteral(" ORDER BY ") + orden, b.verdier()};
}

OppslagSql deltakere(OppslagModus modus, const QString &sok, const QList<int> &synlige)
{
    SqlBetingelse b;
    b.leggTil(ikkeSlettet(QStringLiteral("d")));
    // Participants are limited to the caller's list of visible ids rather than by an owner
    // condition.
    b.leggTil(IdBetingelse::iListe(QStringLiteral("d.Id"), synlige));
    b.leggTil(QStringLiteral("(d.Aktiv IS NULL OR d.Aktiv = TRUE)"));
    // Both staff modes require an agreement with OrdningId 10 that is not in the recycle bin;
    // plain Deltaker mode does not.
    if (modus != OppslagModus::Deltaker)
        b.leggTil(QStringLiteral("EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = 10 AND ")
                  + ikkeSlettet(QStringLiteral("a")) + QLatin1Char(')'));
    // EXISTS, not a join: a staff member with two accounts is listed once.
    if (modus == OppslagModus::PersonalMedBruker)
        b.leggTil(QStringLiteral("EXISTS (SELECT 1 FROM d_Bruker b WHERE b.KontaktId = d.Id "
                                 "AND (b.Sperret IS NULL OR b.Sperret = FALSE) AND ")
                  + ikkeSlettet(QStringLiteral("b")) + QLatin1Char(')'));
    // The contact columns here carry the k. prefix, so the search uses it as well.
    if (!sok.isEmpty())
        sokPerson(b, QStringLiteral("k."), sok);
    return ferdig(QStringLiteral("SELECT d.Id, ") + personNavn(QStringLiteral("k."))
                      + QStringLiteral(" AS Navn, k.Fodselsdato FROM d_Deltaker d INNER JOIN d_Kontakt k ON k.Id = d.KontaktId"),
                  b, QStringLiteral("k.Etternavn") + Norsk + QStringLiteral(", k.Fornavn") + Norsk + QStringLiteral(", k.Fodselsdato"));
}

}

OppslagSql OppslagSporring::lag(OppslagModus modus, const QString &sokeTekst, const OppslagSynlighet &synlighet,
                                const QString &ekstraBetingelse)
{
    // The search is trimmed once; a blank search adds no search condition in any mode.
    const QString sok = sokeTekst.trimmed();
    SqlBetingelse b;
    // Adds the caller's visibility condition in the contact-based modes; an empty condition leaves
    // every contact.
    const auto synligeKontakter = [&] {
        if (!synlighet.kontakter.isEmpty())
            b.leggTil(synlighet.kontakter);
    };
    switch (modus) {
    case OppslagModus::Person:
        b.leggTil(Aktiv.arg(QString()));
        b.leggTil(QStringLiteral("(Person IS NULL OR Person = TRUE)"));
        // Rows with both names blank are not listed.
        b.leggTil(QStringLiteral("(TRIM(COALESCE(Fornavn, '')) <> '' OR TRIM(COALESCE(Etternavn, '')) <> '')"));
        b.leggTil(ikkeSlettet());
        synligeKontakter();
        // The extra condition is wrapped in parentheses so an OR inside it cannot break out of the
        // AND chain.
        if (!ekstraBetingelse.trimmed().isEmpty())
            b.leggTil(QLatin1Char('(') + ekstraBetingelse + QLatin1Char(')'));
        if (!sok.isEmpty())
            sokPerson(b, QString(), sok);
        // The table keeps its name, so an extra condition may qualify columns with it.
        return ferdig(QStringLiteral("SELECT Id, ") + personNavn(QString())
                          + QStringLiteral(" AS Navn, Fodselsdato FROM d_Kontakt"),
                      b, QStringLiteral("Etternavn") + Norsk + QStringLiteral(", Fornavn") + Norsk + QStringLiteral(", Fodselsdato"));
    case OppslagModus::Deltaker:
    case OppslagModus::Personal:
    case OppslagModus::PersonalMedBruker:
        return deltakere(modus, sok, synlighet.deltakere);
    case OppslagModus::Firma:
        b.leggTil(Aktiv.arg(QString()));
        // A NULL Person flag is admitted here as an organisation, and person mode also admits it,
        // so such a row appears in both lookups.
        b.leggTil(QStringLiteral("(Person IS NULL OR Person = FALSE)"));
        b.leggTil(ikkeSlettet());
        synligeKontakter();
        if (!sok.isEmpty()) {
            // Two parameters with the same text: one for the name and one for the organisation
            // number stored in PersonNr.
            const QString navn = b.nyParameter(sok);
            const QString orgnr = b.nyParameter(sok);
            b.leggTil(QStringLiteral("(vt_inneholder(") + sokeNavn(QString()) + QStringLiteral(", ") + navn
                      + QStringLiteral(") OR vt_inneholder(PersonNr, ") + orgnr + QStringLiteral("))"));
        }
        // Organisations show the trimmed last-name column alone as their name, with the number
        // beside it.
        return ferdig(QStringLiteral("SELECT Id, TRIM(COALESCE(Etternavn, '')) AS Navn, PersonNr FROM d_Kontakt"), b,
                      QStringLiteral("Etternavn") + Norsk + QStringLiteral(", Fornavn") + Norsk + QStringLiteral(", PersonNr"));
    case OppslagModus::Avdeling:
        b.leggTil(ikkeSlettet());
        if (!sok.isEmpty())
            b.leggTil(QStringLiteral("vt_inneholder(Navn, ") + b.nyParameter(sok) + QLatin1Char(')'));
        return ferdig(QStringLiteral("SELECT Id, Navn FROM d_Avdeling"), b, QStringLiteral("Navn") + Norsk);
    // Merge-field names are searched without any deleted or visibility test.
    case OppslagModus::Flettefelt:
        if (!sok.isEmpty())
            b.leggTil(QStringLiteral("vt_inneholder(FletteNavn, ") + b.nyParameter(sok) + QLatin1Char(')'));
        return ferdig(QStringLiteral("SELECT Id, FletteNavn AS Navn FROM s_FletteFelt"), b, QStringLiteral("FletteNavn") + Norsk);
    // Tekstmal has no query here and ends in the empty OppslagSql below.
    case OppslagModus::Tekstmal:
        break;
    }
    return {};
}

// Participant rows in the recycle bin are ignored, so a contact whose only participant row is
// deleted is listed again.
QString OppslagSporring::ikkeDeltaker()
{
    // Written against KontaktId IS NOT NULL: NOT IN over a NULL lists nobody.
    return QStringLiteral("d_Kontakt.Id NOT IN (SELECT dt.KontaktId FROM d_Deltaker dt WHERE dt.KontaktId IS NOT NULL AND ")
           + ikkeSlettet(QStringLiteral("dt")) + QLatin1Char(')');
}

QDate OppslagSporring::somDato(const QString &sokeTekst, const QDate &idag)
{
    // Accepts "d.m.yy" up to "dd.mm.yyyy", or exactly six or eight digits (ddmmyy, ddmmyyyy).
    // Group 1 is the day, group 2 the month and group 3 the year.
    static const QRegularExpression medPunktum(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression sifre(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const QString tekst = sokeTekst.trimmed();
    QRegularExpressionMatch m = medPunktum.match(tekst);
    if (!m.hasMatch())
        m = sifre.match(tekst);
    if (!m.hasMatch())
        return {};
    int ar = m.captured(3).toInt();
    // A two-digit year is placed in today's century, then moved back one century if it lands after
    // today's year. With idag.year() 2025, "30" gives 2030, which is later, so 1930; "25" stays
    // 2025.
    if (m.captured(3).size() == 2) {
        ar += (idag.year() / 100) * 100;
        if (ar > idag.year())
            ar -= 100;
    }
    // A day or month out of range, such as 31.02.20, gives an invalid QDate, which the search
    // treats as no date.
    return QDate(ar, m.captured(2).toInt(), m.captured(1).toInt());
}
