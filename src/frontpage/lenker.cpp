/*
 * Lists, adds, renames and deletes the signed-in user's links in d_Lenker. Every read and write is
 * filtered by the user id that the last oppdater stored, so oppdater must run before ny, slett or
 * any edit, because until then the id is 0. Edits go straight to the database and only then into
 * the cached cell through endreVerdi. Adding and deleting instead reload the whole list.
 */
#include "lenker.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Binds the values through SqlParametre and runs the statement, logging any error. The caller
// keeps the query, so it can read a RETURNING row afterwards.
bool kjor(QSqlQuery &q, const QString &sql, const QVariantMap &verdier)
{
    if (!SqlParametre(verdier).kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        return false;
    }
    return true;
}

// For statements whose result is not read: a throwaway query on the panel's connection.
bool kjor(const QSqlDatabase &db, const QString &sql, const QVariantMap &verdier)
{
    QSqlQuery q(db);
    return kjor(q, sql, verdier);
}

}

Lenker::Lenker(const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse, {QStringLiteral("Navn"), QStringLiteral("Lenke"), QStringLiteral("Gå til")}, parent)
{
}

// A link that is only blanks counts as empty, so a row whose address is "  " shows no sign.
QVariant Lenker::data(const QModelIndex &index, int role) const
{
    // "Gå til" shows the same sign on every link that has somewhere to go.
    if (index.isValid() && index.column() == GaTil && role == Qt::DisplayRole)
        return lenke(index.row()).trimmed().isEmpty() ? QString() : QStringLiteral("\u2197");
    return Panelmodell::data(index, role);
}

Qt::ItemFlags Lenker::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Panelmodell::flags(index);
    // Only name and address are editable; "Gå til" stays read-only.
    if (index.isValid() && (index.column() == Navn || index.column() == Lenke))
        f |= Qt::ItemIsEditable;
    return f;
}

bool Lenker::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Other roles, invalid indexes and the "Gå til" column are refused before anything is written.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)
        || (index.column() != Navn && index.column() != Lenke))
        return false;
    return skriv(index.row(), index.column(), value.toString());
}

void Lenker::oppdater(int brukerId)
{
    // Stored for ny, slett and skriv, which all put this id in their WHERE or VALUES.
    m_brukerId = brukerId;
    const auto rader = les(QStringLiteral("SELECT Id, Navn, Verdi FROM d_Lenker WHERE BrukerId = :bruker ORDER BY Id"),
                           SqlParametre(QVariantMap {{QStringLiteral(":bruker"), brukerId}}));
    // A failed read empties the panel and marks it as failed.
    if (!rader) {
        tom();
        return;
    }
    QList<QVariantList> vist;
    QList<int> ider;
    for (const QVariantList &r : *rader) {
        ider.append(r.at(0).toInt());
        // The third cell stays empty; data() draws the "Gå til" sign from the address.
        vist.append({SqlValue::toText(r.at(1)), SqlValue::toText(r.at(2)), QVariant()});
    }
    // The ids run parallel to the rows, so id(r) is row r's d_Lenker Id.
    settRader(vist, ider);
}

int Lenker::ny()
{
    QSqlQuery q(db());
    // q.next() moves onto the row that RETURNING gave; without it the new Id cannot be read.
    if (!kjor(q, QStringLiteral("INSERT INTO d_Lenker (BrukerId, Navn) VALUES (:bruker, :navn) RETURNING Id"),
              {{QStringLiteral(":bruker"), m_brukerId}, {QStringLiteral(":navn"), nyttNavn()}})
        || !q.next())
        return -1;
    const int nyId = q.value(0).toInt();
    // The list is reloaded and searched by Id, so the new link lands where ORDER BY Id puts it. If
    // the reload fails and the panel is empty, the result is -1.
    oppdater(m_brukerId);
    for (int r = 0; r < rowCount(); ++r) {
        if (id(r) == nyId)
            return r;
    }
    return -1;
}

bool Lenker::slett(int rad)
{
    // id() gives 0 for a row out of range, so such a row returns false without running any SQL.
    const int lenkeId = id(rad);
    if (lenkeId <= 0)
        return false;
    const bool ok = kjor(db(), QStringLiteral("DELETE FROM d_Lenker WHERE Id = :id AND BrukerId = :bruker"),
                         {{QStringLiteral(":id"), lenkeId}, {QStringLiteral(":bruker"), m_brukerId}});
    // The list is reloaded even when the delete failed, so the grid shows what the table holds.
    oppdater(m_brukerId);
    return ok;
}

bool Lenker::settLenke(int rad, const QString &verdi)
{
    return skriv(rad, Lenke, verdi);
}

bool Lenker::skriv(int rad, int kolonne, const QString &verdi)
{
    const int lenkeId = id(rad);
    if (lenkeId <= 0)
        return false;
    // Any column other than Navn writes the Verdi column, which holds the address.
    const QString sql = kolonne == Navn ? QStringLiteral("UPDATE d_Lenker SET Navn = :verdi WHERE Id = :id AND BrukerId = :bruker")
                                        : QStringLiteral("UPDATE d_Lenker SET Verdi = :verdi WHERE Id = :id AND BrukerId = :bruker");
    // The columns' widths: a longer text would be refused by PostgreSQL and kept whole by SQLite.
    const QString kortet = verdi.left(kolonne == Navn ? 50 : 300);
    // The shortened text is both written and cached. For example, a 320-character address is
    // stored and shown as its first 300 characters.
    if (!kjor(db(), sql, {{QStringLiteral(":verdi"), kortet}, {QStringLiteral(":id"), lenkeId},
                          {QStringLiteral(":bruker"), m_brukerId}}))
        return false;
    // The cell changes only after the write succeeded, and the change is signalled for that one
    // cell.
    endreVerdi(rad, kolonne, kortet);
    return true;
}
