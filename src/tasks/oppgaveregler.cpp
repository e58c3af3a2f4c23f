/*
 * Holds the task rules that need no database: the fixed direction and kind choices, the screen
 * texts, the person and sender fields, the due test and the copy dialog's selection states. Every
 * function works only on its arguments and returns a new value, so the form and the front page get
 * the same results from the same input.
 */
#include "oppgaveregler.h"

namespace Oppgaveregler {

QList<Valg> retninger()
{
    return {{0, QStringLiteral("Ikke satt")}, {1, QStringLiteral("Inn")}, {2, QStringLiteral("Ut")}, {3, QStringLiteral("Egen")}};
}

QList<Valg> typer()
{
    return {{0, QStringLiteral("Blank")},   {1, QStringLiteral("E-post")},  {2, QStringLiteral("Fax")},
            {3, QStringLiteral("Brev")},    {4, QStringLiteral("Møte")},    {5, QStringLiteral("Telefon")},
            {6, QStringLiteral("Skjema")},  {10, QStringLiteral("Notat")},  {11, QStringLiteral("Samtale")},
            {12, QStringLiteral("Status")}, {13, QStringLiteral("SMS")}};
}

// This is a linear search. A value in neither list, such as kind 7, gives an empty string.
QString tekstFor(const QList<Valg> &valg, int verdi)
{
    for (const Valg &v : valg) {
        if (v.verdi == verdi)
            return v.tekst;
    }
    return {};
}

QString overskrift(const QString &tittel)
{
    return QStringLiteral("Oppgave - ") + tittel;
}

QString slettesporsmal(const QString &tittel)
{
    return QStringLiteral("Er du sikker på at du vil slette oppgaven \"") + tittel + QStringLiteral("\"?");
}

QString kopioverskrift(const QString &tittel, int id)
{
    return QStringLiteral("Kopierte: \"") + tittel + QStringLiteral("\" <id=") + QString::number(id)
        + QStringLiteral("> til:");
}

QString antallTittel(int antall)
{
    return QStringLiteral("Oppgaver - ") + QString::number(antall) + QStringLiteral(" funnet");
}

QString personfelt(int kontaktId, const QString &kontaktNavn, const QString &deltakerEtternavn,
                   const QString &deltakerFornavn)
{
    // A contact id other than 0 wins even when participant names are set.
    if (kontaktId != 0)
        return kontaktNavn;
    const QString etternavn = deltakerEtternavn.trimmed();
    const QString fornavn = deltakerFornavn.trimmed();
    if (etternavn.isEmpty() && fornavn.isEmpty())
        return {};
    // With no contact, the names are trimmed first: surname "A" and first name " B " give "A, B",
    // and surname "A" with first name "" gives "A".
    return fornavn.isEmpty() ? etternavn : etternavn + QStringLiteral(", ") + fornavn;
}

QString avsenderfelt(const QString &fraNavn)
{
    // A name of only spaces counts as none.
    return fraNavn.trimmed().isEmpty() ? Egen : fraNavn.trimmed();
}

bool forfalt(const QDate &frist, bool utfort, const QDate &idag)
{
    // A null frist is never due, and neither is a done task. A frist equal to today is not yet
    // due.
    return !utfort && frist.isValid() && frist < idag;
}

Valgtilstand alleKlikket(Valgtilstand tilstand, bool alleEtterKlikk)
{
    // Every user line takes alleEtterKlikk and "<Alle>" takes the opposite. So a click that leaves
    // "<Alle>" selected selects every user line and then unselects "<Alle>".
    for (bool &b : tilstand.brukere)
        b = alleEtterKlikk;
    tilstand.alle = !alleEtterKlikk;
    return tilstand;
}

Valgtilstand brukerKlikket(Valgtilstand tilstand)
{
    // This only clears "<Alle>". It never selects it, even when every user line is selected.
    if (tilstand.brukere.contains(false))
        tilstand.alle = false;
    return tilstand;
}

}
