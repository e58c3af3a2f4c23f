/*
 * A Qt table model over rows read by a statement the caller sets, edited through one shared
 * Datasett that holds the row being changed. Rows are cached in m_rader as value lists, indexed by
 * m_feltnavn (lower-cased column names), so every field lookup ignores case. An edit loads its
 * row's dataset by Id and writes the value both there and into the cache. Editing another row,
 * adding a row or trashing one first saves the pending edit, and les() will not run while an edit
 * is pending. Inserts go through a separate dataset, then the table is read again.
 */
#include "redigerbartabell.h"

#include "shell/flytttilsoppel.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/lagreoglogg.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Only the editable columns and the recycle-bin columns become fields of the dataset, so read-only
// columns are never written back.
QList<DatasettFelt> skrivefelter(const QString &tabell, const QList<RedigerbarTabell::Kolonne> &kolonner)
{
    QList<Datasettkolonne> k;
    for (const RedigerbarTabell::Kolonne &kolonne : kolonner) {
        if (kolonne.redigerbar)
            k << Datasettkolonne(kolonne.felt, kolonne.tittel);
    }
    k << Soppel::soppelKolonner();
    return Datasettbeskrivelse(tabell, k).felter();
}

}

RedigerbarTabell::RedigerbarTabell(const QString &forbindelse, const QString &tabell, const QList<Kolonne> &kolonner,
                                   QObject *parent)
    : QAbstractTableModel(parent),
      m_forbindelse(forbindelse),
      m_kolonner(kolonner),
      m_datasett(forbindelse, tabell, QStringLiteral("Id"), skrivefelter(tabell, kolonner), this)
{
    // An undone or saved edit shows the dataset's values again.
    connect(&m_datasett, &Datasett::radVist, this, &RedigerbarTabell::hentFraDatasett);
    connect(&m_datasett, &Datasett::tilstandEndret, this, &RedigerbarTabell::hentFraDatasett);
}

void RedigerbarTabell::settSql(const QString &sql, const QVariantMap &verdier)
{
    m_sql = sql;
    m_verdier = verdier;
}

bool RedigerbarTabell::les()
{
    m_feil.clear();
    // Reading again would drop edited values that the dataset still holds, so the grid keeps its
    // rows and m_feil stays empty.
    if (m_datasett.redigeres())
        return false;
    beginResetModel();
    m_rader.clear();
    m_feltnavn.clear();
    bool ok = true;
    // With no statement set, the grid ends up empty and les() reports success.
    if (!m_sql.isEmpty()) {
        // The false argument keeps QSqlDatabase::database from opening the connection, so it must
        // already be open.
        QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
        q.setForwardOnly(true);
        ok = q.prepare(m_sql);
        if (ok) {
            for (auto it = m_verdier.cbegin(); it != m_verdier.cend(); ++it)
                q.bindValue(it.key(), it.value());
            ok = q.exec();
        }
        if (ok) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m_feltnavn << r.fieldName(i).toLower();
        }
        while (ok && q.next()) {
            QVariantList rad;
            for (int i = 0; i < m_feltnavn.size(); ++i)
                rad << q.value(i);
            m_rader.append(rad);
        }
        // lastError also catches a failure during next(); any error discards the rows read so far,
        // so the grid never shows half a result.
        if (!ok || q.lastError().isValid()) {
            ok = false;
            loggSqlFeil(m_sql, q.lastError());
            m_feil = q.lastError().text();
            m_rader.clear();
        }
    }
    endResetModel();
    return ok;
}

QVariant RedigerbarTabell::verdi(int rad, const QString &felt) const
{
    const int i = m_feltnavn.indexOf(felt.toLower());
    if (rad < 0 || rad >= m_rader.size() || i < 0)
        return {};
    return m_rader[rad][i];
}

int RedigerbarTabell::id(int rad) const
{
    return PostVerdi::heltall(verdi(rad, QStringLiteral("Id")));
}

int RedigerbarTabell::radForId(int id) const
{
    // A linear search over the cached rows; -1 when the id was not among the rows read.
    for (int r = 0; r < m_rader.size(); ++r) {
        if (this->id(r) == id)
            return r;
    }
    return -1;
}

bool RedigerbarTabell::lagreVentende()
{
    // Nothing pending counts as saved; a failed save keeps the dataset's message in m_feil.
    if (!m_datasett.redigeres() || LagreOgLogg(m_datasett, true))
        return true;
    m_feil = m_datasett.feilmelding();
    return false;
}

int RedigerbarTabell::leggTil(const QList<std::pair<QString, QVariant>> &verdier)
{
    m_feil.clear();
    // The pending edit is saved first, because les() below would refuse to read over it.
    if (m_skrivebeskyttet || !lagreVentende())
        return -1;
    QList<Datasettkolonne> kolonner;
    for (const auto &[navn, verdi] : verdier)
        kolonner << Datasettkolonne(navn);
    const Datasettbeskrivelse beskrivelse(m_datasett.tabell(), kolonner);
    // A separate dataset built from the given names writes exactly those fields and leaves
    // m_datasett's edit state untouched.
    Datasett ny(m_forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    ny.settInn();
    for (const auto &[navn, verdi] : verdier)
        ny.settVerdi(navn, verdi);
    if (!LagreOgLogg(ny, true)) {
        m_feil = ny.feilmelding();
        return -1;
    }
    // The key after the save is the new Id; after the re-read, radForId gives its row, or -1 if
    // the statement does not list it.
    const int nyId = ny.nokkel().toInt();
    les();
    return radForId(nyId);
}

bool RedigerbarTabell::flyttTilSoppel(int rad, const QString &navn, const QString &sted, const QString &slettetAv)
{
    m_feil.clear();
    if (m_skrivebeskyttet || rad < 0 || rad >= m_rader.size() || !lagreVentende())
        return false;
    // Loads the row into the shared dataset, whose fields include the recycle-bin columns that
    // skrivefelter added.
    if (!m_datasett.hent(id(rad)))
        return false;
    if (!FlyttTilSoppel(m_datasett, navn, sted, slettetAv))
        return false;
    les();
    return true;
}

void RedigerbarTabell::settSkrivebeskyttet(bool skrivebeskyttet)
{
    if (m_skrivebeskyttet == skrivebeskyttet)
        return;
    // A model reset makes views ask flags() again, since every cell's editability changes at once.
    beginResetModel();
    m_skrivebeskyttet = skrivebeskyttet;
    endResetModel();
}

void RedigerbarTabell::hentFraDatasett()
{
    // Refreshes only the row whose Id the dataset holds, and only its editable columns, with the
    // dataset's current (undone or saved) values.
    if (!m_datasett.harRad())
        return;
    const int rad = radForId(m_datasett.nokkel().toInt());
    if (rad < 0)
        return;
    for (const Kolonne &k : std::as_const(m_kolonner)) {
        const int i = m_feltnavn.indexOf(k.felt.toLower());
        if (k.redigerbar && i >= 0)
            m_rader[rad][i] = m_datasett.verdi(k.felt);
    }
    emit dataChanged(index(rad, 0), index(rad, columnCount() - 1));
}

int RedigerbarTabell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int RedigerbarTabell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonner.size());
}

QVariant RedigerbarTabell::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects indexes from another model and indexes out of range, so
    // m_kolonner[index.column()] below stays in bounds.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = verdi(index.row(), m_kolonner[index.column()].felt);
    return PostVerdi::tekst(v);
}

bool RedigerbarTabell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() already leaves the cells of read-only grids and read-only columns uneditable.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int radId = id(index.row());
    // When the dataset is editing a different row, that edit is saved before this row is loaded;
    // for example, editing a cell of Id 9 while Id 7 is pending saves 7 and then loads 9. A failed
    // save or load rejects the edit.
    if (!m_datasett.redigeres() || m_datasett.nokkel().toInt() != radId) {
        if (!lagreVentende() || !m_datasett.hent(radId))
            return false;
    }
    const QString felt = m_kolonner[index.column()].felt;
    if (!m_datasett.settVerdi(felt, value.toString()))
        return false;
    const int i = m_feltnavn.indexOf(felt.toLower());
    // The cache shows the new text before any save; hentFraDatasett later overwrites it with the
    // dataset's value.
    if (i >= 0)
        m_rader[index.row()][i] = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags RedigerbarTabell::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_skrivebeskyttet && m_kolonner[index.column()].redigerbar)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RedigerbarTabell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given, taken from the column titles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_kolonner.size())
        return {};
    return m_kolonner[section].tittel;
}
