/*
 * Presents one owner's journal entries as an editable grid over d_Logg. It reuses Loggliste's
 * query and adds the choice lists for direction, type and person. Edits pass through `setData`:
 * first the column's own checks, then `finnesFortsatt` (a fresh read of the row's Deleted flag),
 * then the base model, which keeps the change pending in its dataset. `friskOpp` must run before
 * the rows mean anything. It saves any pending edit, stores the owner that `data` and
 * `lesPersoner` depend on, and reads the entry types once per model.
 */
#include "logglistemodell.h"

#include "loggliste.h"
#include "oppgaveikon.h"

#include "foundation/lagreoglogg.h"
#include "foundation/lagrekonflikt.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The one table name passed to the base model, the description, the Deleted check and the conflict
// message.
const QString Tabell = QStringLiteral("d_Logg");

QList<Datasettkolonne> felter()
{
    // The change log names the time columns by their band.
    return {{QStringLiteral("DatoReg"), QStringLiteral("Dato")},
            {QStringLiteral("ForbrukTimer"), QStringLiteral("Tidsforbruk timer")},
            {QStringLiteral("ForbrukMinutt"), QStringLiteral("Tidsforbruk min")},
            {QStringLiteral("ReiseTimer"), QStringLiteral("Reise timer")},
            {QStringLiteral("ReiseMinutt"), QStringLiteral("Reise min")},
            {QStringLiteral("ReiseKM"), QStringLiteral("Reise KM")}};
}

// Runs from 0 so an entry can be set back to "ikke satt". `data` also shows a null Retning under
// that text.
QList<Kolonnevalg> retninger()
{
    QList<Kolonnevalg> valg;
    for (int r = 0; r <= 3; ++r)
        valg.append({r, Loggliste::retningstekst(r)});
    return valg;
}

// The codes known to `Loggliste::typetekst`. These are used when s_LoggType yields no rows or
// cannot be read.
QList<Kolonnevalg> standardtyper()
{
    QList<Kolonnevalg> valg;
    for (int t : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13})
        valg.append({t, Loggliste::typetekst(t)});
    return valg;
}

// Keeps the order of `Kolonne`, whose values `data`, `setData` and `settValg` use as column
// numbers. Reordering one without the other points them at the wrong fields. Vedlegg and Bruker
// have no third argument and are the display-only columns. `bareValg` limits Retning, Type and
// Person to their choice lists.
QList<RedigerbarKolonne> loggkolonner()
{
    RedigerbarKolonne retning(QStringLiteral("Retning"), QStringLiteral("Retning"), true, retninger());
    retning.bareValg = true;
    RedigerbarKolonne type(QStringLiteral("TypeId"), QStringLiteral("Type"), true, standardtyper());
    type.bareValg = true;
    RedigerbarKolonne person(QStringLiteral("PersonId"), QStringLiteral("Person"), true);
    person.bareValg = true;
    return {{QStringLiteral("DatoReg"), QStringLiteral("Dato"), true},
            {QStringLiteral("Oppgave"), QStringLiteral("Oppgave"), true},
            {QStringLiteral("Vedlegg"), QStringLiteral("Vedlegg")},
            {QStringLiteral("Flagg"), QStringLiteral("Flagg"), true},
            {QStringLiteral("Privat"), QStringLiteral("Privat"), true},
            retning,
            type,
            {QStringLiteral("Tittel"), QStringLiteral("Tittel"), true},
            person,
            {QStringLiteral("Bruker"), QStringLiteral("Bruker")},
            {QStringLiteral("ForbrukTimer"), QStringLiteral("Timer"), true},
            {QStringLiteral("ForbrukMinutt"), QStringLiteral("Min"), true},
            {QStringLiteral("ReiseTimer"), QStringLiteral("Timer"), true},
            {QStringLiteral("ReiseMinutt"), QStringLiteral("Min"), true},
            {QStringLiteral("ReiseKM"), QStringLiteral("KM"), true}};
}

// Tittel is cut to this many characters on edit. Loggnotat cuts its copy titles to the same 60.
constexpr int TittelBredde = 60;

}

// Built from the same table, fields, columns and recycle-bin deletion as the constructor, so the
// description matches what the model edits.
Datasettbeskrivelse Logglistemodell::datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), loggkolonner(), Sletting::TilSoppel);
}

Logglistemodell::Logglistemodell(const QString &forbindelse, int brukerId, QObject *parent)
    : RedigerbarModell(forbindelse, Tabell, felter(), loggkolonner(), Sletting::TilSoppel, parent),
      m_forbindelse(forbindelse),
      m_brukerId(brukerId)
{
}

// Fetches the named connection without opening it.
QSqlDatabase Logglistemodell::db() const
{
    return QSqlDatabase::database(m_forbindelse, false);
}

// A failed query is logged and leaves `typer` empty, so the grid falls back to `standardtyper`.
// The flag is set even then, so the types are tried only once per model.
void Logglistemodell::lesTyper()
{
    const QString sql = QStringLiteral("SELECT Id, Tekst FROM s_LoggType WHERE Id > 0 ORDER BY Id");
    QSqlQuery q(db());
    q.setForwardOnly(true);
    QList<Kolonnevalg> typer;
    if (!q.exec(sql))
        loggSqlFeil(sql, q.lastError());
    while (q.next())
        typer.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    settValg(Type, typer.isEmpty() ? standardtyper() : typer);
    m_typerLest = true;
}

// A participant gets no persons to choose from. A person contact gets itself as the only choice.
// An organisation gets its persons that are not deleted, sorted by surname and first name under
// the nb-NO ICU collation, then by Id. Must run after the rows are read, since the display texts
// come from them.
void Logglistemodell::lesPersoner()
{
    QList<Kolonnevalg> personer;
    if (!m_eier.erDeltaker() && m_eier.erPerson) {
        // A person's own entries concern the person itself.
        const QString sql = QStringLiteral(
            "SELECT Id, TRIM(COALESCE(TRIM(Fornavn), '') || ' ' || COALESCE(TRIM(Etternavn), '')) FROM d_Kontakt WHERE Id = ?");
        QSqlQuery q(db());
        if (SqlParametre(QVariantList {m_eier.kontaktId}).kjor(q, sql) && q.next())
            personer.append({q.value(0).toInt(), q.value(1).toString()});
    } else if (!m_eier.erDeltaker()) {
        const QString sql = QStringLiteral(
            "SELECT Id, TRIM(COALESCE(TRIM(Fornavn), '') || ' ' || COALESCE(TRIM(Etternavn), '')) FROM d_Kontakt "
            "WHERE FirmaId = ? AND (Deleted IS NULL OR Deleted = FALSE) "
            "ORDER BY Etternavn COLLATE \"nb-NO-x-icu\", Fornavn COLLATE \"nb-NO-x-icu\", Id");
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (SqlParametre(QVariantList {m_eier.firmaId}).kjor(q, sql)) {
            while (q.next())
                personer.append({q.value(0).toInt(), q.value(1).toString()});
        }
    }
    // After the choices are set, the Person ids already on the rows get their read names as
    // display texts. A PersonId outside the current choice list then still shows a name instead of
    // a bare id.
    settValg(Person, personer);
    // A person chosen once and since moved elsewhere still shows by name.
    QList<Kolonnevalg> vist;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant id = verdi(r, QStringLiteral("PersonId"));
        if (!id.isNull())
            vist.append({id, PostVerdi::tekst(verdi(r, QStringLiteral("Person")))});
    }
    settVisningstekster(Person, vist);
}

// A refused save returns before `m_eier` changes, so the old owner and rows stay. After a failed
// read, `lesPersoner` still runs, for the new owner.
bool Logglistemodell::friskOpp(const Loggeier &eier)
{
    if (datasett().redigeres() && !lagreEndring())
        return false;
    m_eier = eier;
    if (!m_typerLest)
        lesTyper();
    settSql(Loggliste::sql(eier), Loggliste::verdier(eier));
    const bool ok = les();
    if (!ok)
        SkrivLogg(QStringLiteral("!FEIL! - Loggføringene ble ikke lest på nytt: ") + feil(), 1);
    lesPersoner();
    return ok;
}

// With nothing pending this is true without a write. On failure the dataset's own message is
// shown, and the edit stays pending for another try.
bool Logglistemodell::lagreEndring()
{
    if (!datasett().redigeres() || LagreOgLogg(datasett(), true))
        return true;
    return avvis(datasett().feilmelding());
}

// Only Id, BrukerId and Privat reach the lock rule.
Loggregler::Post Logglistemodell::post(int rad) const
{
    return {id(rad), PostVerdi::heltall(verdi(rad, QStringLiteral("BrukerId"))),
            PostVerdi::logisk(verdi(rad, QStringLiteral("Privat")))};
}

bool Logglistemodell::sperret(int rad) const
{
    return Loggregler::sperret(post(rad), m_brukerId);
}

// Always false, so that callers can refuse with `return avvis(...)`.
bool Logglistemodell::avvis(const QString &melding)
{
    meldingstjeneste().visFeil(melding);
    return false;
}

// The row in the dataset's current edit, if it is not a new row, is taken as present without a
// query. Otherwise Deleted is read for the row's Id. A row found with Deleted false or null
// passes. A failed read shows the database error. A missing or deleted row shows Lagrekonflikt's
// message. Every failure returns false so `setData` stores nothing.
bool Logglistemodell::finnesFortsatt(int rad)
{
    // The row being edited was checked when its edit began.
    if (datasett().harRad() && datasett().tilstand() != Datasett::Tilstand::SettInn
        && datasett().nokkel().toInt() == id(rad))
        return true;
    QSqlQuery q(db());
    const bool lest = SqlParametre(QVariantList {id(rad)})
                          .kjor(q, QStringLiteral("SELECT COALESCE(Deleted, FALSE) FROM d_Logg WHERE Id = ?"));
    if (lest && q.next() && !SqlValue::toLogical(q.value(0)))
        return true;
    // Releases the result set before Lagrekonflikt builds its message on the same connection.
    q.finish();
    if (!lest)
        return avvis(QStringLiteral("Loggføringen ble ikke lest: ") + q.lastError().text());
    return avvis(Lagrekonflikt::melding(db(), {Tabell, QStringLiteral("Id"), id(rad), true, false}, true));
}

QVariant Logglistemodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return RedigerbarModell::data(index, role);
    const int rad = index.row();
    switch (index.column()) {
    // Vedlegg is a checkbox only: every other role gives an empty value, so no "true"/"false" text
    // shows.
    case Vedlegg:
        if (role == Qt::CheckStateRole)
            return PostVerdi::logisk(verdi(rad, QStringLiteral("Vedlegg"))) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Dato:
        // DatoReg is shown as day.month.year hours:minutes. A null or unreadable timestamp shows
        // as empty text.
        if (role == Qt::DisplayRole) {
            const QDateTime tid = SqlValue::toTimestamp(verdi(rad, QStringLiteral("DatoReg")));
            return tid.isValid() ? tid.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
        }
        break;
    case Oppgave:
        // The contact journal marks tasks, open or done, beside the box.
        if (role == Qt::DecorationRole && !m_eier.erDeltaker())
            return Oppgaveikon::ikon(Oppgaveikon::tilstand(verdi(rad, QStringLiteral("Oppgave")),
                                                          verdi(rad, QStringLiteral("Utfort"))));
        break;
    case Retning:
        // An entry without a direction shows as one "ikke satt".
        if (role == Qt::DisplayRole && verdi(rad, QStringLiteral("Retning")).isNull())
            return Loggliste::retningstekst(0);
        break;
    default:
        break;
    }
    return RedigerbarModell::data(index, role);
}

Qt::ItemFlags Logglistemodell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = RedigerbarModell::flags(index);
    // A locked entry of another user shows its row and takes nothing.
    if (index.isValid() && index.row() < rowCount() && sperret(index.row()))
        f &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    return f;
}

// Flags are taken first, so a locked row or a read-only column passes straight to the base model
// without the checks below. `ny` starts as the given value, and the cases below may replace it
// with the value actually stored.
bool Logglistemodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const Qt::ItemFlags f = flags(index);
    const bool tar = (role == Qt::EditRole && (f & Qt::ItemIsEditable))
        || (role == Qt::CheckStateRole && (f & Qt::ItemIsUserCheckable));
    if (!index.isValid() || !tar)
        return RedigerbarModell::setData(index, value, role);
    const int rad = index.row();
    QVariant ny = value;
    switch (index.column()) {
    case Privat:
        // Only the owner locks or unlocks; the change is cancelled.
        if (!Loggregler::kanLase(post(rad), m_brukerId))
            return avvis(Loggregler::LaseMelding);
        break;
    case Dato: {
        // A date-only value from a date editor becomes midnight of that day. Anything else goes
        // through the timestamp conversion, and an invalid result is refused.
        const QDateTime tid = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : SqlValue::toTimestamp(value);
        if (!tid.isValid())
            return avvis(QStringLiteral("Loggføringen må ha en dato."));
        ny = tid;
        break;
    }
    case Tittel:
        ny = PostVerdi::tekst(value).left(TittelBredde);
        break;
    case ForbrukTimer:
    case ReiseTimer:
    case ForbrukMinutt:
    case ReiseMinutt:
    case ReiseKM: {
        // ReiseKM is checked as kilometres, both Timer columns as hours, and both minute columns
        // as minutes. `sjekkTid` returns a message for a refused value, or writes the value to
        // store into `ny`.
        const Loggregler::Tidsfelt felt = index.column() == ReiseKM ? Loggregler::Tidsfelt::Km
            : (index.column() == ForbrukTimer || index.column() == ReiseTimer) ? Loggregler::Tidsfelt::Timer
                                                                               : Loggregler::Tidsfelt::Minutter;
        const QString melding = Loggregler::sjekkTid(felt, value, &ny);
        if (!melding.isEmpty())
            return avvis(melding);
        break;
    }
    default:
        break;
    }
    // Runs after the column checks, so input that is refused never causes a database read.
    if (!finnesFortsatt(rad))
        return false;
    if (!RedigerbarModell::setData(index, ny, role)) {
        // A base refusal without a message returns false without showing anything.
        if (!feil().isEmpty())
            avvis(feil());
        return false;
    }
    return true;
}
