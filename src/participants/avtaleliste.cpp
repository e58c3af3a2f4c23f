/*
 * Table model for one participant's agreements. les() resets the model, reads the shift-plan
 * assignments and then the agreements. For each row it works out the status against naa, a
 * duration text, the hours per week from the assignments for the period and their share of the
 * hour group's TPU. A failed query clears the rows, keeps the message for feil() and logs it.
 * data() formats the stored values per column, and tom() empties the model without reading.
 */
#include "avtaleliste.h"

#include "avtalestatus.h"
#include "stillingsprosent.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"
#include "foundation/varighettekst.h"

#include <QSqlError>
#include <QSqlQuery>

Avtaleliste::Avtaleliste(const QString &forbindelse, QObject *parent)
    : QAbstractTableModel(parent), m_forbindelse(forbindelse)
{
}

bool Avtaleliste::les(int deltakerId, const QDateTime &naa)
{
    // All changes fall between beginResetModel and endResetModel, so views see one reset. The id
    // is stored even when the read then fails.
    beginResetModel();
    m_rader.clear();
    m_deltakerId = deltakerId;
    m_feil.clear();
    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);

    // The shift plans of the participant (deleted assignments do not count).
    QList<Stillingsprosent::Tildeling> tildelinger;
    QSqlQuery t(db);
    t.prepare(QStringLiteral("SELECT at.StartDato, at.SluttDato, tu.TimPrUke FROM d_AvtaleTurnus at "
                             "JOIN d_Turnus tu ON tu.Id = at.TurnusId "
                             "WHERE at.DeltakerId = :id AND (at.Deleted IS NULL OR at.Deleted = FALSE)"));
    t.bindValue(QStringLiteral(":id"), deltakerId);
    // ok covers both queries: when the shift-plan query fails, the agreement query is not run.
    bool ok = t.exec();
    while (ok && t.next())
        tildelinger.append({SqlValue::toDate(t.value(0)), SqlValue::toDate(t.value(1)), SqlValue::toMoney(t.value(2))});
    if (!ok)
        m_feil = t.lastError().text();

    QSqlQuery q(db);
    // Order: agreements without a start date go last, the rest have the latest start first. With
    // equal starts an open end comes first, then the latest end, then the highest id. Example: two
    // agreements from 1 January, one open and one ending 30 June, list the open one first.
    q.prepare(QStringLiteral(
        "SELECT a.Id, a.OrdningId, CASE WHEN o.Id IS NULL THEN '' ELSE COALESCE(TRIM(o.Navn), '') || ' (' || "
        "COALESCE(TRIM(o.Kode), '') || ')' END, a.DatoFra, a.DatoTil, ot.TPU "
        "FROM d_Avtale a LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
        "LEFT JOIN d_OppsettTimer ot ON ot.Id = a.TimerPrUke "
        "WHERE a.DeltakerId = :id AND (a.Deleted IS NULL OR a.Deleted = FALSE) "
        "ORDER BY CASE WHEN a.DatoFra IS NULL THEN 1 ELSE 0 END, a.DatoFra DESC, "
        "CASE WHEN a.DatoTil IS NULL THEN 0 ELSE 1 END, a.DatoTil DESC, a.Id DESC"));
    q.bindValue(QStringLiteral(":id"), deltakerId);
    if (ok && !q.exec()) {
        ok = false;
        m_feil = q.lastError().text();
    }
    while (ok && q.next()) {
        Rad r;
        r.id = q.value(0).toInt();
        r.ordningId = q.value(1).toInt();
        r.tiltak = q.value(2).toString();
        r.fra = SqlValue::toDate(q.value(3));
        r.til = SqlValue::toDate(q.value(4));
        r.status = Avtalestatus::beregn(r.fra, r.til, naa);
        r.varighet = VarighetTekst(r.til, r.fra);
        // The hours are worked out from all the participant's assignments against this agreement's
        // period. The value may be unset, leaving both hour cells blank.
        r.timerPrUke = Stillingsprosent::timerPrUke(tildelinger, r.fra, r.til);
        // A share is only worked out when hours are known and the hour group has a TPU value.
        // Otherwise the Stilling column stays empty.
        if (r.timerPrUke && !q.value(5).isNull())
            r.prosent = Stillingsprosent::prosent(*r.timerPrUke, SqlValue::toMoney(q.value(5)));
        m_rader.append(r);
    }
    // Rows already read are dropped on failure, so the model never shows a partial list.
    if (!ok) {
        m_rader.clear();
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: tiltaksordninger for deltaker ") + QString::number(deltakerId)
                      + QStringLiteral("\n") + m_feil,
                  0);
    }
    endResetModel();
    return ok;
}

void Avtaleliste::tom()
{
    beginResetModel();
    m_rader.clear();
    m_deltakerId = 0;
    endResetModel();
}

int Avtaleliste::radFor(int avtaleId) const
{
    // Linear search over the loaded rows; -1 also after tom() or for an agreement of another
    // participant.
    for (int i = 0; i < m_rader.size(); ++i) {
        if (m_rader.at(i).id == avtaleId)
            return i;
    }
    return -1;
}

int Avtaleliste::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent index has no children.
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Avtaleliste::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Avtaleliste::data(const QModelIndex &index, int role) const
{
    // Only the display role is served; out-of-range rows get an empty value.
    if (!index.isValid() || index.row() >= m_rader.size() || role != Qt::DisplayRole)
        return {};
    const Rad &r = m_rader.at(index.row());
    const QString format = QStringLiteral("dd.MM.yyyy");
    switch (index.column()) {
    case Tiltak:
        return r.tiltak;
    case Fra:
        return r.fra.isValid() ? r.fra.toString(format) : QString();
    case Til:
        return r.til.isValid() ? r.til.toString(format) : QString();
    case Status:
        return Avtalestatus::tekst(r.status);
    case Varighet:
        return r.varighet;
    case TimerPrUke:
        // Unset hours or shares show as empty cells rather than zero.
        return r.timerPrUke ? r.timerPrUke->toNorsk(2) : QString();
    case Stilling:
        return r.prosent ? Stillingsprosent::tekst(*r.prosent) : QString();
    default:
        return {};
    }
}

QVariant Avtaleliste::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Tiltak:
        return QStringLiteral("Tiltak");
    case Fra:
        return QStringLiteral("Fra");
    case Til:
        return QStringLiteral("Til");
    case Status:
        return QStringLiteral("Status");
    case Varighet:
        return QStringLiteral("Varighet");
    case TimerPrUke:
        return QStringLiteral("Timer pr. uke");
    case Stilling:
        return QStringLiteral("Stilling");
    default:
        return {};
    }
}
