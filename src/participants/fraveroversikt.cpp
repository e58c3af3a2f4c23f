/*
 * Loads one participant's absence summary for a year and serves it as a read-only table. les runs
 * the month query and turns each result row into a list of cells held in m_rader; the model
 * methods read those cells. The result columns line up one to one with the Kolonne enum, so result
 * column k fills cell k. Hour sums are kept as Decimal4 and shown with two decimals, counts are
 * kept as integers, and a NULL sum stays NULL and shows empty.
 */
#include "fraveroversikt.h"

#include "foundation/decimal4.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The months joined with the participant's rows of the year; the sums are
// NULL for a month without any.
const QString Sql = QStringLiteral(
    "SELECT a.ManedNavn, SUM(t.Planlagt), SUM(t.Arbeid), SUM(t.Gyldig), SUM(t.AntSkoftDgr), "
    "SUM(t.AntEMld), SUM(t.AntEDgr), SUM(t.AntSMld), SUM(t.AntSDgr) "
    "FROM s_Ar a LEFT JOIN s_TimFrav t ON t.Maned = a.Maned AND t.Ansatt = :deltaker AND vt_ar(t.Dato) = :ar "
    "GROUP BY a.Maned, a.ManedNavn ORDER BY a.Maned");

// True for the three hour columns, which hold Decimal4 sums; every later column is a count.
bool erTimer(int kolonne)
{
    return kolonne == Fraveroversikt::Planlagt || kolonne == Fraveroversikt::Arbeidet
        || kolonne == Fraveroversikt::Gyldig;
}

}

QList<int> Fraveroversikt::ar()
{
    QList<int> liste;
    // Both ends are included: 31 years.
    for (int a = 2000; a <= 2030; ++a)
        liste << a;
    return liste;
}

Fraveroversikt::Fraveroversikt(QObject *parent) : QAbstractTableModel(parent) {}

bool Fraveroversikt::les(const QSqlDatabase &db, int deltakerId, int ar)
{
    m_feil.clear();
    // The reset spans the whole read, so the view loses the old rows and gets the new or empty
    // grid in one step, even when the read fails.
    beginResetModel();
    m_rader.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const SqlParametre verdier(QVariantMap {{QStringLiteral(":deltaker"), deltakerId}, {QStringLiteral(":ar"), ar}});
    bool ok = verdier.kjor(q, Sql);
    while (ok && q.next()) {
        QVariantList rad;
        rad << q.value(0).toString().trimmed();
        // Result columns 1 to 8 map straight to Planlagt through Sykemeldingsdager; column 0 is
        // the trimmed month name.
        for (int k = Planlagt; k < AntallKolonner; ++k) {
            const QVariant v = q.value(k);
            if (v.isNull())
                rad << QVariant();
            else if (erTimer(k))
                rad << QVariant::fromValue(Decimal4::fromVariant(v));
            else
                rad << v.toLongLong();
        }
        m_rader << rad;
    }
    // This also catches an error met while stepping through rows, and the partial rows are dropped
    // so the grid is never half filled.
    if (!ok || q.lastError().isValid()) {
        loggSqlFeil(Sql, q.lastError());
        m_feil = q.lastError().text();
        m_rader.clear();
        ok = false;
    }
    endResetModel();
    return ok;
}

QVariant Fraveroversikt::verdi(int rad, Kolonne kolonne) const
{
    if (rad < 0 || rad >= m_rader.size() || kolonne < 0 || kolonne >= AntallKolonner)
        return {};
    return m_rader[rad][kolonne];
}

int Fraveroversikt::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Fraveroversikt::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Fraveroversikt::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant v = m_rader[index.row()][index.column()];
    // Alignment is answered before the NULL test, so empty cells in the number columns are
    // right-aligned too.
    if (role == Qt::TextAlignmentRole && index.column() != Maned)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || v.isNull())
        return {};
    // Bokmål uses a comma as the decimal separator, so 7.5 hours shows as "7,50".
    if (erTimer(index.column()))
        return QLocale(QLocale::NorwegianBokmal).toString(v.value<Decimal4>().toDouble(), 'f', 2);
    return v.toString();
}

QVariant Fraveroversikt::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titler {QStringLiteral("Måned"),
                                     QStringLiteral("Planlagt"),
                                     QStringLiteral("Arbeidet"),
                                     QStringLiteral("Gyldig fravær"),
                                     QStringLiteral("Ugyldig fravær"),
                                     QStringLiteral("Egenmeldinger"),
                                     QStringLiteral("Egenmeldingsdager"),
                                     QStringLiteral("Sykemeldinger"),
                                     QStringLiteral("Sykemeldingsdager")};
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titler.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titler[section];
}
