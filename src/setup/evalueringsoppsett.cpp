/*
 * Loads one evaluation's categories and questions into a flat list of display lines and serves
 * them as a read-only table of three columns. les() runs a single left-joined query, turns each
 * result row into a Linje and swaps the whole list in inside a model reset. The other methods only
 * read m_linjer. grunnSql() returns the list query as text with a <hvor> placeholder that the
 * caller fills.
 */
#include "evalueringsoppsett.h"

#include "foundation/sqlfeil.h"

#include <QFont>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Categories with their questions (none: one line with NULL question), in
// the order the setup shows them.
const QString LinjeSql = QStringLiteral(
    "SELECT k.Id, k.Navn, s.Sporsmal, t.Navn, s.Id FROM d_Eval_Kategori k "
    "LEFT JOIN d_Eval_Sporsmal s ON s.Eval_KategoriId = k.Id "
    "LEFT JOIN d_Eval_Verdi_Type t ON t.Id = s.Eval_Verdi_TypeId "
    "WHERE k.Eval_FeltId = ? "
    "ORDER BY COALESCE(k.Sortering, ''), k.Id, COALESCE(s.Sortering, ''), s.Id");

}

QString Evalueringsoppsett::grunnSql()
{
    // Id breaks ties between evaluations with the same name, so the order is stable.
    return QStringLiteral("SELECT Id, Navn FROM d_Eval_Felt <hvor> ORDER BY Navn COLLATE \"nb-NO-x-icu\", Id");
}

Evalueringsoppsett::Evalueringsoppsett(const QString &forbindelse, QObject *parent)
    : QAbstractTableModel(parent), m_forbindelse(forbindelse)
{
}

bool Evalueringsoppsett::les(int evalueringId)
{
    QList<Linje> linjer;
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    q.setForwardOnly(true);
    bool ok = q.prepare(LinjeSql);
    if (ok) {
        q.addBindValue(evalueringId);
        ok = q.exec();
    }
    int forrigeKategori = 0;
    while (ok && q.next()) {
        const int kategori = q.value(0).toInt();
        Linje l;
        if (kategori != forrigeKategori)
            l.kategori = q.value(1).toString().trimmed();
        forrigeKategori = kategori;
        // A category with no questions arrives as one row whose question and answer type are NULL.
        // toString() turns both into empty text, so the category still shows as one line.
        l.sporsmal = q.value(2).toString().trimmed();
        l.resultat = q.value(3).toString().trimmed();
        linjer << l;
    }
    // On a failed read the lines are dropped too, so the table ends up empty rather than still
    // showing the previous evaluation.
    m_feil.clear();
    if (!ok) {
        loggSqlFeil(LinjeSql, q.lastError());
        m_feil = q.lastError().text();
        linjer.clear();
    }
    beginResetModel();
    m_linjer = linjer;
    endResetModel();
    return ok;
}

int Evalueringsoppsett::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linjer.size());
}

int Evalueringsoppsett::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Evalueringsoppsett::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linjer.size())
        return {};
    const Linje &l = m_linjer.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Kategori: return l.kategori;
        case Sporsmal: return l.sporsmal;
        case Resultat: return l.resultat;
        default: return {};
        }
    }
    // The bold font goes to the whole category column, including the lines where the name is
    // blank.
    if (role == Qt::FontRole && index.column() == Kategori) {
        QFont fet;
        fet.setBold(true);
        return fet;
    }
    return {};
}

QVariant Evalueringsoppsett::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Kategori: return QStringLiteral("Kategori");
    case Sporsmal: return QStringLiteral("Spørsmål");
    case Resultat: return QStringLiteral("Resultat");
    default: return {};
    }
}
