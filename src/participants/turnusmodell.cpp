/*
 * Edits a participant's shift assignments in place on top of the generic editable model, with
 * deleted rows of d_AvtaleTurnus moved to the recycle bin. lesDeltaker first loads the plans the
 * rows may name and turns them into the choice list (offered plans only) and the display names
 * (every plan read, plus 0 as blank); only then does it load the rows. setData and slettTurnus
 * capture the row's period before the change. They then hand the save and the stale-marking of
 * hours together to LagringMedMerking::kjor. If either step fails, angreLagring reloads the stored
 * rows and reports the failure. The marking goes through m_foreldelse, which defaults to
 * Timerstatus::tildelingEndret on the model's own named connection.
 */
#include "turnusmodell.h"

#include "fraverregler.h"
#include "lagringmedmerking.h"
#include "timerstatus.h"

#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sqlvalue.h"

#include <QLocale>

namespace {

const QString Tabell = QStringLiteral("d_AvtaleTurnus");
const QString TurnusId = QStringLiteral("TurnusId");
const QString Start = QStringLiteral("StartDato");
const QString Slutt = QStringLiteral("SluttDato");

QList<Datasettkolonne> felter()
{
    return {{QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")}};
}

QList<RedigerbarKolonne> tildelingskolonner()
{
    RedigerbarKolonne turnus(TurnusId, QStringLiteral("Turnus"), true);
    turnus.bareValg = true;
    return {turnus,
            {QStringLiteral("AntUker"), QStringLiteral("Antall uker")},
            {QStringLiteral("TimPrUke"), QStringLiteral("Timer per uke")},
            {Start, QStringLiteral("Startdato"), true},
            {Slutt, QStringLiteral("Sluttdato"), true}};
}

// Rows without a start date sort last; the others sort by start date, with ties broken by Id. Rows
// with Deleted set to TRUE are left out.
const QString Liste = QStringLiteral(
    "SELECT Id, DeltakerId, TurnusId, StartDato, SluttDato FROM d_AvtaleTurnus "
    "WHERE DeltakerId = :deltaker AND (Deleted IS NULL OR Deleted = FALSE) "
    "ORDER BY CASE WHEN StartDato IS NULL THEN 1 ELSE 0 END, StartDato, Id");

}

Datasettbeskrivelse Turnusmodell::datasettbeskrivelse()
{
    return RedigerbarModell::datasettbeskrivelse(Tabell, felter(), tildelingskolonner(), Sletting::TilSoppel);
}

Turnusmodell::Turnusmodell(const QString &forbindelse, QObject *parent)
    : RedigerbarModell(forbindelse, Tabell, felter(), tildelingskolonner(), Sletting::TilSoppel, parent), m_forbindelse(forbindelse)
{
    // The connection is looked up by name at each call, with open set to false, so the marking
    // runs on the same connection as the save and can share its transaction.
    m_foreldelse = [this](int deltakerId, const std::optional<Turnusperiode> &for_,
                          const std::optional<Turnusperiode> &etter, QString *feil) {
        return Timerstatus::tildelingEndret(QSqlDatabase::database(m_forbindelse, false), deltakerId, for_, etter, feil);
    };
}

Turnusperiode Turnusmodell::periode(int rad) const
{
    return {turnusId(rad), SqlValue::toDate(verdi(rad, Start)), SqlValue::toDate(verdi(rad, Slutt))};
}

bool Turnusmodell::lesDeltaker(int deltakerId)
{
    m_deltakerId = deltakerId;
    QString feil;
    const bool planerLest = Turnusplaner::les(QSqlDatabase::database(m_forbindelse, false), deltakerId, &m_planer, &feil);
    QList<Kolonnevalg> valg;
    // Display names cover every plan read, including plans no longer offered, so an existing row
    // still shows its plan's name. Id 0, meaning no plan chosen, maps to an empty text.
    QList<Kolonnevalg> navn {{0, QString()}};
    for (const Turnusplan &p : std::as_const(m_planer)) {
        if (p.tilbudt)
            valg.append({p.id, p.navn});
        navn.append({p.id, p.navn});
    }
    settValg(Turnus, valg);
    settVisningstekster(Turnus, navn);
    settSql(Liste, {{QStringLiteral(":deltaker"), deltakerId}});
    // The rows are read even when reading the plans failed, so the grid still shows the
    // assignments. The result is false if either read failed.
    const bool lest = les();
    if (!planerLest)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest turnusene.\n") + feil);
    return lest && planerLest;
}

const Turnusplan *Turnusmodell::plan(int id) const
{
    for (const Turnusplan &p : m_planer) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

int Turnusmodell::turnusId(int rad) const
{
    return PostVerdi::heltall(verdi(rad, TurnusId));
}

QString Turnusmodell::turnusnavn(int rad) const
{
    const Turnusplan *p = plan(turnusId(rad));
    return p ? p->navn : QString();
}

int Turnusmodell::nyTurnus(const QDate &idag)
{
    // When no participant is loaded (0 or less), no row is added and -1 is returned.
    if (m_deltakerId <= 0)
        return -1;
    return leggTil({{QStringLiteral("DeltakerId"), m_deltakerId},
                    {TurnusId, 0},
                    {Start, idag},
                    {Slutt, idag.addMonths(24)}});
}

bool Turnusmodell::slettTurnus(int rad, const QString &deltakerNavn, const QString &slettetAv)
{
    // The period, id and plan name are taken before the row leaves the model; after the move to
    // the bin, the row index no longer reaches them.
    const Turnusperiode for_ = periode(rad);
    const int radId = id(rad);
    const QString navn = turnusnavn(rad);
    QString feil;
    const auto utfall = LagringMedMerking::kjor(
        QSqlDatabase::database(m_forbindelse, false),
        [&] { return flyttTilSoppel(rad, navn, QStringLiteral("Turnus på ") + deltakerNavn, slettetAv); },
        [&](QString *f) { return merkForeldet(for_, std::nullopt, f); }, &feil);
    if (utfall == LagringMedMerking::Utfall::IkkeLagret) {
        // An IkkeLagret outcome with an empty message shows no dialog.
        if (!feil.isEmpty())
            avvis(QStringLiteral("Får ikke slettet turnusen.\n") + feil);
        return false;
    }
    // Any outcome other than Lagret or IkkeLagret means the save was written and then undone, so
    // the model has to be brought back to what is stored.
    if (utfall != LagringMedMerking::Utfall::Lagret)
        return angreLagring(radId, utfall, feil);
    return true;
}

bool Turnusmodell::merkForeldet(const std::optional<Turnusperiode> &for_, const std::optional<Turnusperiode> &etter,
                                QString *feil)
{
    // With no function set, the marking counts as done.
    return !m_foreldelse || m_foreldelse(m_deltakerId, for_, etter, feil);
}

bool Turnusmodell::angreLagring(int id, LagringMedMerking::Utfall utfall, const QString &feil)
{
    // The dataset and the grid still hold what the undone save wrote.
    datasett().hent(id);
    les();
    // angreLagring always returns false, through avvis, whichever failure it reports.
    if (utfall == LagringMedMerking::Utfall::IkkeMerket)
        return avvis(QStringLiteral("Får ikke merket timene for ny beregning, så endringen er ikke lagret.\n") + feil);
    return avvis(QStringLiteral("Får ikke lagret turnusen.\n") + feil);
}

QVariant Turnusmodell::data(const QModelIndex &index, int role) const
{
    // Antall uker and Timer per uke are not stored on the assignment. They are read from the row's
    // plan, so they follow a change of plan at once and are empty when no known plan is chosen.
    if (!index.isValid() || (index.column() != AntallUker && index.column() != TimerPerUke))
        return RedigerbarModell::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const Turnusplan *p = plan(turnusId(index.row()));
    if (!p)
        return {};
    if (index.column() == AntallUker)
        return QString::number(p->antUker);
    // Example: a timPrUke of 37.5 shows as "37,5".
    return QLocale(QLocale::NorwegianBokmal).toString(p->timPrUke.toDouble(), 'f', 1);
}

bool Turnusmodell::avvis(const QString &melding)
{
    meldingstjeneste().visFeil(melding);
    return false;
}

bool Turnusmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return RedigerbarModell::setData(index, value, role);
    const int rad = index.row();
    QVariant ny = value;
    // The two dates are checked together: the edited date against the value already in the row for
    // the other date. An end before the start is therefore refused before anything is written.
    if (index.column() == Startdato || index.column() == Sluttdato) {
        const QDate dato = SqlValue::toDate(value);
        const QDate start = index.column() == Startdato ? dato : SqlValue::toDate(verdi(rad, Start));
        const QDate slutt = index.column() == Sluttdato ? dato : SqlValue::toDate(verdi(rad, Slutt));
        const QString melding = Fraverregler::sjekkPeriode(start, slutt, QStringLiteral("Startdato"), QStringLiteral("Sluttdato"));
        if (!melding.isEmpty())
            return avvis(melding);
        // An empty or unparsable date is stored as a typed null QDate, so the column becomes NULL.
        ny = dato.isValid() ? QVariant(dato) : QVariant(QMetaType::fromType<QDate>());
    }
    // The period is taken before the base setData changes the row, so the marking receives the old
    // period.
    const Turnusperiode for_ = periode(rad);
    if (!RedigerbarModell::setData(index, ny, role)) {
        if (!feil().isEmpty())
            avvis(feil());
        return false;
    }
    // The key is read from the dataset after the base setData. The new period is then looked up
    // through that key, not through the grid row, at the moment the marking runs.
    const int id = datasett().nokkel().toInt();
    QString feil;
    const auto utfall = LagringMedMerking::kjor(
        QSqlDatabase::database(m_forbindelse, false), [this] { return LagreOgLogg(datasett(), true); },
        [&](QString *f) { return merkForeldet(for_, periode(radForId(id)), f); }, &feil);
    if (utfall == LagringMedMerking::Utfall::IkkeLagret)
        return avvis(QStringLiteral("Får ikke lagret turnusen.\n") + (feil.isEmpty() ? datasett().feilmelding() : feil));
    if (utfall != LagringMedMerking::Utfall::Lagret)
        return angreLagring(id, utfall, feil);
    // The signal is emitted only when both the save and the marking succeeded.
    emit tildelingLagret(id);
    return true;
}
