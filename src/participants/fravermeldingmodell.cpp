/*
 * Editable grid model over one participant's absence notices that keeps the hours computation in
 * step. Each edit through setData and each deletion through slettMeldinger runs through
 * LagringMedMerking, which pairs the write with merkForeldet. merkForeldet passes the notice as it
 * was before and after the change to Timerstatus::meldingEndret. lesDeltaker must run first, since
 * it sets the participant and the day that nyMelding, merkForeldet and the self-certification
 * warning use. A write that cannot be completed or marked is reread from the database and reported
 * to the user.
 */
#include "fravermeldingmodell.h"

#include "egenmeldinger.h"
#include "fraverregler.h"
#include "timerstatus.h"
#include "fravertyper.h"
#include "lagringmedmerking.h"

#include "foundation/datorutiner.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sqlvalue.h"

#include <algorithm>

namespace {

// Column names of d_FraverMelding, shared by the grid columns, the queries and melding(). setData
// also writes Antall itself from the dates.
const QString Tabell = QStringLiteral("d_FraverMelding");
const QString Fra = QStringLiteral("MeldingDatoFra");
const QString Til = QStringLiteral("MeldingDatoTil");
const QString TypeId = QStringLiteral("MeldingTypeId");
const QString Tekst = QStringLiteral("MeldingBeskrivelse");
const QString Antall = QStringLiteral("MeldingDager");
const QString Timer = QStringLiteral("MeldingTimer");

// The keys that tie a notice to its participant and contact. They are dataset fields, not grid
// columns.
QList<Datasettkolonne> felter()
{
    return {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")}, {QStringLiteral("KontaktId"), QStringLiteral("Kontakt")}};
}

QList<RedigerbarKolonne> meldingskolonner()
{
    // The type column starts with the standard choices, and IkkeSatt is shown as empty text.
    RedigerbarKolonne type(TypeId, QStringLiteral("Type"), true, Fravertyper::standard());
    type.bareValg = true;
    type.visningstekster = {{Fravertyper::IkkeSatt, QString()}};
    return {{Fra, QStringLiteral("Fra dato"), true},
            {Til, QStringLiteral("Til dato"), true},
            type,
            {Tekst, QStringLiteral("Beskrivelse"), true},
            {Antall, QStringLiteral("Antall dager"), true},
            {Timer, QStringLiteral("Antall timer"), true}};
}

// Lists only the participant's live notices (Deleted NULL or FALSE). lesDeltaker appends the
// optional period filter and then the order.
const QString Liste = QStringLiteral(
    "SELECT Id, DeltakerId, KontaktId, MeldingDatoFra, MeldingDatoTil, MeldingTypeId, MeldingBeskrivelse, "
    "MeldingDager, MeldingTimer FROM d_FraverMelding "
    "WHERE DeltakerId = :deltaker AND (Deleted IS NULL OR Deleted = FALSE)");
// Started within the twelve months, or begun before and still running into them.
const QString TolvManeder = QStringLiteral(
    " AND (MeldingDatoFra >= :grense OR MeldingDatoTil >= :grense2 OR MeldingDatoTil IS NULL)");
// Notices without a start date come first, then the newest start, then the highest id among equal
// dates.
const QString Rekkefolge = QStringLiteral(
    " ORDER BY CASE WHEN MeldingDatoFra IS NULL THEN 0 ELSE 1 END, MeldingDatoFra DESC, Id DESC");

}

Datasettbeskrivelse Fravermeldingmodell::datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), meldingskolonner(), Sletting::TilSoppel);
}

Fravermeldingmodell::Fravermeldingmodell(const QString &forbindelse, QObject *parent)
    : RedigerbarModell(forbindelse, Tabell, felter(), meldingskolonner(), Sletting::TilSoppel, parent), m_forbindelse(forbindelse)
{
    // Defaults to the Timerstatus call on this model's connection. merkForeldet treats an empty
    // function as success.
    m_foreldelse = [this](int deltakerId, const std::optional<Fravermelding> &for_,
                          const std::optional<Fravermelding> &etter, QString *feil) {
        return Timerstatus::meldingEndret(db(), deltakerId, for_, etter, feil);
    };
}

// Builds the notice from the row as the grid holds it now. An empty date becomes an invalid QDate.
Fravermelding Fravermeldingmodell::melding(int rad) const
{
    Fravermelding m;
    m.id = id(rad);
    m.fra = SqlValue::toDate(verdi(rad, Fra));
    m.til = SqlValue::toDate(verdi(rad, Til));
    m.type = PostVerdi::heltall(verdi(rad, TypeId));
    m.timer = Decimal4::fromVariant(verdi(rad, QStringLiteral("MeldingTimer")));
    m.beskrivelse = PostVerdi::tekst(verdi(rad, Tekst));
    return m;
}

// Uses m_deltakerId, so lesDeltaker must have run. slettMeldinger passes nullopt as etter for a
// deleted notice.
bool Fravermeldingmodell::merkForeldet(const std::optional<Fravermelding> &for_,
                                       const std::optional<Fravermelding> &etter, QString *feil)
{
    return !m_foreldelse || m_foreldelse(m_deltakerId, for_, etter, feil);
}

// Rereads the record and then the whole grid so that both drop the undone values, then reports the
// step that failed. It returns false through avvis.
bool Fravermeldingmodell::angreLagring(int id, LagringMedMerking::Utfall utfall, const QString &feil)
{
    // The dataset and the grid still hold what the undone save wrote.
    datasett().hent(id);
    les();
    // IkkeMerket gets the message about marking the hours; any other outcome gets the plain save
    // message.
    if (utfall == LagringMedMerking::Utfall::IkkeMerket)
        return avvis(QStringLiteral("Får ikke merket timene for ny beregning, så endringen er ikke lagret.\n") + feil);
    return avvis(QStringLiteral("Får ikke lagret fraværsmeldingen.\n") + feil);
}

QSqlDatabase Fravermeldingmodell::db() const
{
    // false keeps QSqlDatabase::database from opening the connection.
    return QSqlDatabase::database(m_forbindelse, false);
}

void Fravermeldingmodell::lesTyper()
{
    // Replaces the standard type choices with those read from the database.
    settValg(Type, Fravertyper::les(db()));
}

// Stores the participant and the day for later calls, then rereads. Both bounds get the same date,
// keeping notices that start on or after it, end on or after it, or have no end.
bool Fravermeldingmodell::lesDeltaker(int deltakerId, bool sisteTolvManeder, const QDate &idag)
{
    m_deltakerId = deltakerId;
    m_idag = idag;
    QVariantMap verdier {{QStringLiteral(":deltaker"), deltakerId}};
    QString sql = Liste;
    if (sisteTolvManeder) {
        sql += TolvManeder;
        verdier.insert(QStringLiteral(":grense"), SqlDato(Fraverregler::tolvManederFor(idag)));
        verdier.insert(QStringLiteral(":grense2"), SqlDato(Fraverregler::tolvManederFor(idag)));
    }
    settSql(sql + Rekkefolge, verdier);
    return les();
}

int Fravermeldingmodell::nyMelding(int kontaktId)
{
    // Gives -1 before a participant is read. The new row gets IkkeSatt as type and the day
    // lesDeltaker received, or today, as its start.
    if (m_deltakerId <= 0)
        return -1;
    return leggTil({{QStringLiteral("DeltakerId"), m_deltakerId},
                    {QStringLiteral("KontaktId"), kontaktId},
                    {TypeId, Fravertyper::IkkeSatt},
                    {Fra, m_idag.isValid() ? m_idag : QDate::currentDate()}});
}

int Fravermeldingmodell::slettMeldinger(QList<int> rader, const QString &deltakerNavn, const QString &slettetAv)
{
    // From the bottom, so the rows left keep their numbers.
    std::sort(rader.begin(), rader.end(), std::greater<int>());
    rader.erase(std::unique(rader.begin(), rader.end()), rader.end());
    // Stops at the first failure and returns how many rows were deleted before it.
    int slettet = 0;
    for (int rad : std::as_const(rader)) {
        // The name and the notice are read before the deletion runs, while the row still holds
        // them.
        const QString navn = PostVerdi::tekst(verdi(rad, Tekst));
        const Fravermelding for_ = melding(rad);
        QString feil;
        const auto utfall = LagringMedMerking::kjor(
            db(), [&] { return flyttTilSoppel(rad, navn, QStringLiteral("Fraværsmelding på ") + deltakerNavn, slettetAv); },
            [&](QString *f) { return merkForeldet(for_, std::nullopt, f); }, &feil);
        // When nothing was written and no message came back, the loop stops without a dialog.
        if (utfall == LagringMedMerking::Utfall::IkkeLagret) {
            if (!feil.isEmpty())
                avvis(QStringLiteral("Får ikke slettet fraværsmeldingen.\n") + feil);
            break;
        }
        // Any outcome other than Lagret means the deletion was undone, so the record and the grid
        // are reread by the notice's id.
        if (utfall != LagringMedMerking::Utfall::Lagret) {
            angreLagring(for_.id, utfall, feil);
            break;
        }
        ++slettet;
    }
    return slettet;
}

bool Fravermeldingmodell::avvis(const QString &melding)
{
    meldingstjeneste().visFeil(melding);
    return false;
}

bool Fravermeldingmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Anything but an edit of an editable cell goes to the base class. Each accepted edit is
    // validated, stored and marked for the hours at once.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return RedigerbarModell::setData(index, value, role);
    const int rad = index.row();
    const int kolonne = index.column();
    QVariant ny = value;

    // A changed date is checked together with the row's other stored date. An empty date is stored
    // as a typed NULL date.
    if (kolonne == FraDato || kolonne == TilDato) {
        const QDate dato = SqlValue::toDate(value);
        const QDate fra = kolonne == FraDato ? dato : SqlValue::toDate(verdi(rad, Fra));
        const QDate til = kolonne == TilDato ? dato : SqlValue::toDate(verdi(rad, Til));
        const QString melding = Fraverregler::sjekkPeriode(fra, til, QStringLiteral("Fra dato"), QStringLiteral("Til dato"));
        if (!melding.isEmpty())
            return avvis(melding);
        ny = dato.isValid() ? QVariant(dato) : QVariant(QMetaType::fromType<QDate>());
    } else if (kolonne == Timer) {
        // sjekkTimer may rewrite the value into ny, and ny is what gets stored.
        const QString melding = Fraverregler::sjekkTimer(value, &ny);
        if (!melding.isEmpty())
            return avvis(melding);
    }

    // Both are read before the base setData changes the row: the old type for the warning and the
    // old notice for marking the hours.
    const int gammelType = PostVerdi::heltall(verdi(rad, TypeId));
    const Fravermelding for_ = melding(rad);
    if (!RedigerbarModell::setData(index, ny, role)) {
        if (!feil().isEmpty())
            avvis(feil());
        return false;
    }
    // Reads both dates from the dataset, which already holds the new one. When dager gives no
    // value, MeldingDager keeps its previous value.
    if (kolonne == FraDato || kolonne == TilDato) {
        const std::optional<int> antall = Fraverregler::dager(SqlValue::toDate(datasett().verdi(Fra)),
                                                              SqlValue::toDate(datasett().verdi(Til)));
        if (antall && !datasett().settVerdi(Antall, *antall))
            return avvis(datasett().feilmelding());
    }
    // Counted before the type is stored: the notice counts only as it was stored.
    if (kolonne == Type && PostVerdi::heltall(ny) == Fravertyper::Egenmelding && gammelType != Fravertyper::Egenmelding)
        varsleEgenmeldinger();
    // The notice after the save is found again by its id, not by the old row number.
    const int id = datasett().nokkel().toInt();
    QString feil;
    const auto utfall = LagringMedMerking::kjor(
        db(), [this] { return LagreOgLogg(datasett(), true); },
        [&](QString *f) { return merkForeldet(for_, melding(radForId(id)), f); }, &feil);
    // IkkeLagret prefers the outcome's message and falls back to the dataset's error.
    if (utfall == LagringMedMerking::Utfall::IkkeLagret)
        return avvis(QStringLiteral("Får ikke lagret fraværsmeldingen.\n") + (feil.isEmpty() ? datasett().feilmelding() : feil));
    if (utfall != LagringMedMerking::Utfall::Lagret)
        return angreLagring(id, utfall, feil);
    // Emitted only after both the save and the marking of the hours succeeded.
    emit meldingLagret(id);
    return true;
}

void Fravermeldingmodell::varsleEgenmeldinger()
{
    // Counts twelve months back from the day lesDeltaker got, or from today. A -1 from a failed
    // count goes to Fraverregler::varsleEgenmeldinger as well.
    const int antall = TellEgenmeldinger(db(), m_deltakerId, 12, m_idag.isValid() ? m_idag : QDate::currentDate());
    if (!Fraverregler::varsleEgenmeldinger(antall))
        return;
    VisMelding(Fraverregler::egenmeldingsvarsel(antall), QStringLiteral("Antall egenmeldinger"), 0, QStringLiteral("IDOk"), 10);
}
