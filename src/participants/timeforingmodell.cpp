/*
 * Table model of the time registration overview for one day: one line per participant, with the
 * name, the remark and hour columns grouped into titled bands. fyll first computes hours for that
 * day, then reads the lines and resets the model. setData checks an edit, stores the changed line
 * at once as a hand-edited row and emits radLagret. m_fyller blocks edits while a fill runs,
 * m_skrivebeskyttet removes the editable flag, and m_feil holds the last error text.
 */
#include "timeforingmodell.h"

#include "beregntimer.h"
#include "timeforingleser.h"
#include "timeforinglagring.h"
#include "timeradskjema.h"

#include "access/tilgangdeltakere.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

#include <QElapsedTimer>
#include <QSqlDatabase>

namespace {

// Header titles indexed by column number. The two "Fleksi" titles are told apart in messages only
// by their band, through kolonnenavn.
const QStringList Titler {QStringLiteral("Navn"), QStringLiteral("Kommentar"), QStringLiteral("Planlagt"),
                          QStringLiteral("Arbeid"), QStringLiteral("Gyldig"), QStringLiteral("Ugyldig"),
                          QStringLiteral("Fleksi"), QStringLiteral("Ferie"), QStringLiteral("Fleksi"),
                          QStringLiteral("Ord"), QStringLiteral("50%"), QStringLiteral("100%")};

// Inclusive upper limit for every hour cell; the lower limit is 0.
const Decimal4 HoyesteTimer = Decimal4::fromInt(24);

// The line's field of an hour column; nullptr for the other columns.
Decimal4 Timeforingrad::*timer(int kolonne)
{
    // Returns a pointer to member, so settVerdi and verdi read and write any hour field through
    // one code path. Navn, Kommentar and Ferie have no hour field.
    switch (kolonne) {
    case Timeforingmodell::Planlagt: return &Timeforingrad::planlagt;
    case Timeforingmodell::Arbeid: return &Timeforingrad::arbeid;
    case Timeforingmodell::Gyldig: return &Timeforingrad::gyldig;
    case Timeforingmodell::Ugyldig: return &Timeforingrad::ugyldig;
    case Timeforingmodell::FvFleksi: return &Timeforingrad::fleksiUt;
    case Timeforingmodell::DkFleksi: return &Timeforingrad::fleksiInn;
    case Timeforingmodell::Ord: return &Timeforingrad::ord;
    case Timeforingmodell::Tim50: return &Timeforingrad::tim50;
    case Timeforingmodell::Tim100: return &Timeforingrad::tim100;
    default: return nullptr;
    }
}

// The band's title and the column's, for messages ("Dekning: Fleksi").
QString kolonnenavn(int kolonne)
{
    // A column in no band gets its bare title, and a column outside Titler gets an empty string.
    for (const Timeforingmodell::Band &b : Timeforingmodell::band()) {
        if (kolonne >= b.forste && kolonne <= b.siste)
            return b.tittel + QStringLiteral(": ") + Titler.value(kolonne);
    }
    return Titler.value(kolonne);
}

}

QList<Timeforingmodell::Band> Timeforingmodell::band()
{
    // Each band spans its columns from forste to siste inclusive, so the ranges follow the enum's
    // column order.
    return {{QStringLiteral("Info"), Navn, Kommentar},
            {QStringLiteral("Føring"), Planlagt, Arbeid},
            {QStringLiteral("Fravær"), Gyldig, Ferie},
            {QStringLiteral("Dekning"), DkFleksi, Tim100}};
}

Timeforingmodell::Timeforingmodell(const QString &forbindelse, QObject *parent)
    : QAbstractTableModel(parent), m_forbindelse(forbindelse)
{
}

QSqlDatabase Timeforingmodell::db() const
{
    // Passing false looks up the named connection without asking Qt to open it.
    return QSqlDatabase::database(m_forbindelse, false);
}

bool Timeforingmodell::fyll(const TilgangsRegler &regler, const QDate &dag)
{
    SkrivLogg(QStringLiteral("FinnTilgangStr start"), 2);
    // Only active participants that the rules grant access to are listed.
    const std::optional<QList<int>> ider = TilgangDeltakere::finn(db(), regler, TilgangDeltakere::Utvalg::BareAktive);
    SkrivLogg(QStringLiteral("FinnTilgangStr slutt"), 2);
    if (!ider) {
        // On failure the model is still reset to an empty list for the new day, so the view never
        // keeps another day's lines.
        beginResetModel();
        m_dag = dag;
        m_rader.clear();
        endResetModel();
        m_feil = QStringLiteral("Får ikke lest hvilke deltakere du har tilgang til.");
        return false;
    }
    return fyll(*ider, dag);
}

bool Timeforingmodell::fyll(const QList<int> &deltakerIder, const QDate &dag)
{
    QElapsedTimer tid;
    tid.start();
    // While this is set, setData refuses every edit.
    m_fyller = true;
    m_feil.clear();

    SkrivLogg(QStringLiteral("Kalkuler timer start"), 2);
    // Hours are computed in mode Fyll for just this day, before the read, so rows it writes appear
    // in the lines. An empty list skips the computation, and a failed one does not stop the read.
    if (!deltakerIder.isEmpty()) {
        const BeregnTimerResultat beregnet = BeregnTimer(db(), deltakerIder, Beregningsmodus::Fyll, dag, dag);
        if (!beregnet.ok)
            m_feil = QStringLiteral("Får ikke beregnet timene.\n") + beregnet.feil;
    }
    SkrivLogg(QStringLiteral("Kalkuler timer slutt"), 2);

    QString lesefeil;
    std::optional<QList<Timeforingrad>> rader = Timeforingleser::les(db(), deltakerIder, dag, &lesefeil);
    beginResetModel();
    m_dag = dag;
    // A failed read leaves the model empty for the new day.
    m_rader = rader.value_or(QList<Timeforingrad> {});
    endResetModel();
    if (!rader)
        m_feil = m_feil.isEmpty() ? lesefeil : m_feil + QLatin1Char('\n') + lesefeil;
    m_fyller = false;
    SkrivLogg(QStringLiteral("Timeføring fylt: %1 linjer på %2 ms").arg(m_rader.size()).arg(tid.elapsed()), 3);
    return m_feil.isEmpty();
}

void Timeforingmodell::settSkrivebeskyttet(bool skrivebeskyttet)
{
    if (m_skrivebeskyttet == skrivebeskyttet)
        return;
    m_skrivebeskyttet = skrivebeskyttet;
    // The whole grid is announced as changed so views ask flags() again and offer or drop editing.
    if (!m_rader.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, AntallKolonner - 1));
}

// Checks the value for the column and writes it into rad, which is a copy in setData. On
// rejection, melding gets a Norwegian text and rad is left as it was.
bool Timeforingmodell::settVerdi(Timeforingrad &rad, int kolonne, const QVariant &verdi, QString *melding)
{
    auto avvis = [melding](const QString &tekst) {
        if (melding)
            *melding = tekst;
        return false;
    };
    const QString tekst = verdi.toString().trimmed();
    if (kolonne == Kommentar) {
        const int bredde = Timeradskjema::merknadsbredde();
        // The length limit counts the untrimmed text and the remark is stored untrimmed. A width
        // of 0 or less sets no limit.
        if (bredde > 0 && verdi.toString().size() > bredde)
            return avvis(QStringLiteral("Kommentaren kan ha høyst %1 tegn.").arg(bredde));
        rad.merknad = verdi.toString();
        return true;
    }
    if (kolonne == Ferie) {
        // Ferie accepts only an empty cell, "0" or "1" after trimming.
        if (tekst.isEmpty() || tekst == QLatin1String("0"))
            rad.ferie = 0;
        else if (tekst == QLatin1String("1"))
            rad.ferie = 1;
        else
            return avvis(QStringLiteral("%1 må være 0 eller 1.").arg(kolonnenavn(kolonne)));
        return true;
    }
    Decimal4 Timeforingrad::*felt = timer(kolonne);
    if (!felt)
        return avvis(QStringLiteral("Denne kolonnen kan ikke endres."));
    // An empty cell means 0 hours. Text that Decimal4::parse rejects, or a value below 0 or above
    // 24, is refused; for example, 25 in the Planlagt column gives a message that begins with the
    // column's band and title.
    const std::optional<Decimal4> tall = tekst.isEmpty() ? Decimal4() : Decimal4::parse(tekst);
    if (!tall || *tall < Decimal4() || *tall > HoyesteTimer)
        return avvis(QStringLiteral("%1 må være et antall timer fra 0 til 24.").arg(kolonnenavn(kolonne)));
    rad.*felt = *tall;
    return true;
}

QVariant Timeforingmodell::verdi(const Timeforingrad &r, int kolonne)
{
    switch (kolonne) {
    case Navn: return r.navn;
    case Kommentar: return r.merknad;
    case Ferie: return r.ferie;
    default:
        // Hours are formatted with two decimals, and this text also serves setData's check for a
        // changed line.
        if (Decimal4 Timeforingrad::*felt = timer(kolonne))
            return (r.*felt).toNorsk(2);
        return {};
    }
}

int Timeforingmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Timeforingmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Timeforingmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rader.size())
        return {};
    const Timeforingrad &r = m_rader.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A computed remark begins with a line break; the cell shows one line.
        return index.column() == Kommentar ? QVariant(r.merknad.simplified()) : verdi(r, index.column());
    case Qt::EditRole:
        return verdi(r, index.column());
    case Qt::TextAlignmentRole:
        // Columns from Planlagt onwards are right-aligned.
        return index.column() >= Planlagt ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags Timeforingmodell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Navn is never editable; every other column is editable unless the model is read-only.
    if (!m_skrivebeskyttet && index.column() != Navn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool Timeforingmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags check also refuses edits in read-only mode.
    if (!index.isValid() || role != Qt::EditRole || m_fyller || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int nr = index.row();
    // The edit is tried on a copy, so a rejected value leaves the line untouched.
    Timeforingrad ny = m_rader.at(nr);
    QString melding;
    if (!settVerdi(ny, index.column(), value, &melding)) {
        meldingstjeneste().visFeil(melding);
        return false;
    }
    // Only a changed line is stored.
    if (verdi(ny, index.column()) == verdi(m_rader.at(nr), index.column()))
        return true;
    // The line is updated and shown before the write, so after a failed write the edited value
    // stays on screen while lagret and status keep their old values.
    m_rader[nr] = ny;
    emit dataChanged(index, index);

    QString feil;
    if (!Timeforinglagring::lagre(db(), ny, &feil)) {
        m_feil = QStringLiteral("Får ikke lagret timeføringen for %1.\n").arg(ny.navn) + feil;
        meldingstjeneste().visFeil(m_feil);
        // Returns true after a failed store too, so the view keeps the edit; the error is shown
        // and kept in m_feil.
        return true;
    }
    m_feil.clear();
    // After a successful store the line counts as stored by hand. The whole row is announced, and
    // radLagret passes the participant's id on.
    m_rader[nr].lagret = true;
    m_rader[nr].status = Timeforinglagring::ManuellStatus;
    emit dataChanged(this->index(nr, 0), this->index(nr, AntallKolonner - 1));
    emit radLagret(ny.ansattId);
    return true;
}

QVariant Timeforingmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal titles come from Titler; any other header falls back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Titler.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
