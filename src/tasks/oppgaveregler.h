#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What is particular to tasks between staff, apart from the database: the
// texts the task screen and its commands use, how the person and sender
// fields read, the selection states of the copy dialog's "<Alle>" line, and
// when a task's text is hidden. The front page uses the same rules.
namespace Oppgaveregler {

inline const QString NyTittel = QStringLiteral("<Ny>");
inline const QString Soppelsted = QStringLiteral("Oppgaver");
inline const QString Alle = QStringLiteral("<Alle>");
inline const QString Egen = QStringLiteral("Egen");
inline const QString Overlatt = QStringLiteral("La oppgave over til: ");
inline const QString KopiTil = QStringLiteral("kopi til - ");
inline const QString SletteTittel = QStringLiteral("Slette oppgave");
inline const QString TomListe = QStringLiteral("ingen oppgaver funnet");

// New tasks: TypeId "Notat", no direction.
inline constexpr int NyType = 10;
inline constexpr int NyRetning = 0;

// The direction and kind choices of a task, in the order shown.
struct Valg
{
    int verdi = 0;
    QString tekst;
};
QList<Valg> retninger();
QList<Valg> typer();
// The text of a value of either list ("" when unknown).
QString tekstFor(const QList<Valg> &valg, int verdi);

// "Oppgave - " + title.
QString overskrift(const QString &tittel);
// "Er du sikker på at du vil slette oppgaven \"<tittel>\"?"
QString slettesporsmal(const QString &tittel);
// "Kopierte: \"<tittel>\" <id=<id>> til:"
QString kopioverskrift(const QString &tittel, int id);
// "Oppgaver - <n> funnet"
QString antallTittel(int antall);

// The person field: the related contact's name when the task names one;
// else the participant's "Etternavn, Fornavn" (only the surname when the
// first name is empty), or nothing.
QString personfelt(int kontaktId, const QString &kontaktNavn, const QString &deltakerEtternavn,
                   const QString &deltakerFornavn);
// The sender field: the sender's name, or "Egen" without one.
QString avsenderfelt(const QString &fraNavn);

// A due date before today on a task not done.
bool forfalt(const QDate &frist, bool utfort, const QDate &idag);

// The copy dialog's list: the "<Alle>" line first, then one line per user.
struct Valgtilstand
{
    bool alle = false;
    QList<bool> brukere;
};
// A click on "<Alle>" that left it `alleEtterKlikk`: every user line takes
// that state and "<Alle>" itself the opposite.
Valgtilstand alleKlikket(Valgtilstand tilstand, bool alleEtterKlikk);
// A click on a user line: "<Alle>" is cleared when any user line is not selected.
Valgtilstand brukerKlikket(Valgtilstand tilstand);

}
