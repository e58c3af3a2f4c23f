/*
 * A table model that shows a participant's rows of one database table as a grid. les loads Id and
 * the given fields for the participant into m_rader, the model's copy of the rows. Edits go
 * through one Datasett that holds one row at a time; forbered moves it to the edited row after
 * saving any pending edit. New rows are saved at once and the model is reloaded, while a deleted
 * row is moved to the trash and dropped from the copy. The read-only switch blocks every change.
 */
#include "radmodell.h"

#include "shell/flytttilsoppel.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QList<DatasettFelt> medSoppel(const QString &tabell, QList<DatasettFelt> felter)
{
    // The dataset also carries the trash columns that deletion needs, while m_felter, used for
    // reading and display, does not.
    felter << Datasettbeskrivelse(tabell, Soppel::soppelKolonner()).felter();
    return felter;
}

}

Radmodell::Radmodell(const QString &forbindelse, const QString &tabell, const QList<DatasettFelt> &felter,
                     const QList<Kolonne> &kolonner, QObject *parent)
    : QAbstractTableModel(parent), m_forbindelse(forbindelse), m_tabell(tabell), m_felter(felter),
      m_kolonner(kolonner), m_datasett(forbindelse, tabell, QStringLiteral("Id"), medSoppel(tabell, felter))
{
    // Undo puts the row's old values back into the grid.
    connect(&m_datasett, &Datasett::radVist, this, &Radmodell::hentFraDatasett);
}

const DatasettFelt *Radmodell::felt(const QString &navn) const
{
    for (const DatasettFelt &f : m_felter) {
        if (f.navn.compare(navn, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

bool Radmodell::erLogisk(int kolonne) const
{
    const DatasettFelt *f = felt(m_kolonner.value(kolonne).felt);
    return f && f->type == FeltType::Logisk;
}

bool Radmodell::lagreVentende()
{
    // When nothing is being edited, there is nothing to save, so this counts as saved.
    if (!m_datasett.redigeres())
        return true;
    if (LagreOgLogg(m_datasett, true))
        return true;
    m_feil = m_datasett.feilmelding();
    return false;
}

bool Radmodell::les(int deltakerId)
{
    m_feil.clear();
    // If a pending edit cannot be saved, the reload stops, leaving the rows as they were and the
    // error in m_feil.
    if (!lagreVentende())
        return false;
    beginResetModel();
    m_rader.clear();
    m_deltakerId = deltakerId;
    QStringList kolonner {QStringLiteral("Id")};
    for (const DatasettFelt &f : std::as_const(m_felter))
        kolonner << f.navn;
    // Table and column names come from the code, the participant is bound.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE DeltakerId = ? AND (Deleted IS NULL OR Deleted = FALSE) "
                                       "ORDER BY Id")
                            .arg(kolonner.join(QStringLiteral(", ")), m_tabell);
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    q.setForwardOnly(true);
    // A participant Id of 0 or less loads no rows and still counts as success, giving an empty
    // grid.
    bool ok = deltakerId > 0;
    if (ok) {
        ok = q.prepare(sql);
        q.addBindValue(deltakerId);
        ok = ok && q.exec();
    }
    if (ok) {
        while (q.next()) {
            Rad r;
            r.id = q.value(0).toInt();
            for (int i = 0; i < m_felter.size(); ++i)
                r.verdier.insert(m_felter[i].navn, m_felter[i].normaliser(q.value(i + 1)));
            m_rader.append(r);
        }
    } else if (deltakerId > 0) {
        m_feil = q.lastError().text().trimmed();
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + sql + QStringLiteral(" (") + m_feil + QLatin1Char(')'), 0);
    }
    endResetModel();
    return ok || deltakerId <= 0;
}

int Radmodell::nyRad(const QVariantMap &verdier)
{
    m_feil.clear();
    if (m_skrivebeskyttet || m_deltakerId <= 0 || !lagreVentende())
        return -1;
    m_datasett.settInn();
    // DeltakerId is set before the caller's values, so a DeltakerId in verdier overrides it.
    m_datasett.settVerdi(QStringLiteral("DeltakerId"), m_deltakerId);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        m_datasett.settVerdi(it.key(), it.value());
    if (!LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        // On failure the insert is dropped, so the dataset holds no half-made row.
        m_datasett.avbryt();
        return -1;
    }
    const int nyId = m_datasett.nokkel().toInt();
    if (!les(m_deltakerId))
        return -1;
    // Returns the row of the new Id after the reload, or -1 if the reload does not contain it.
    return radForId(nyId);
}

bool Radmodell::slettRad(int rad, const QString &navn, const QString &sted, const QString &slettetAv)
{
    m_feil.clear();
    if (m_skrivebeskyttet || rad < 0 || rad >= m_rader.size() || !forbered(rad))
        return false;
    // forbered has loaded this row into the dataset, and FlyttTilSoppel moves it from there to the
    // trash.
    if (!FlyttTilSoppel(m_datasett, navn, sted, slettetAv)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    // Only this row is removed from the copy; there is no reload.
    beginRemoveRows({}, rad, rad);
    m_rader.removeAt(rad);
    endRemoveRows();
    return true;
}

bool Radmodell::forbered(int rad)
{
    const int radId = m_rader[rad].id;
    // If the dataset is already on this row, pending edits of that row are kept and added to, not
    // saved.
    if (m_datasett.harRad() && m_datasett.nokkel().toInt() == radId)
        return true;
    if (!lagreVentende())
        return false;
    if (!m_datasett.hent(radId)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    return true;
}

void Radmodell::hentFraDatasett()
{
    if (!m_datasett.harRad())
        return;
    // A row the model does not hold is ignored.
    const int rad = radForId(m_datasett.nokkel().toInt());
    if (rad < 0)
        return;
    for (const DatasettFelt &f : std::as_const(m_felter))
        m_rader[rad].verdier[f.navn] = m_datasett.verdi(f.navn);
    // The whole row is signalled, since any of its fields may have been restored.
    emit dataChanged(index(rad, 0), index(rad, columnCount() - 1));
}

int Radmodell::id(int rad) const
{
    return rad >= 0 && rad < m_rader.size() ? m_rader[rad].id : 0;
}

int Radmodell::radForId(int id) const
{
    for (int r = 0; r < m_rader.size(); ++r) {
        if (m_rader[r].id == id)
            return r;
    }
    return -1;
}

QVariant Radmodell::verdi(int rad, const QString &felt) const
{
    return rad >= 0 && rad < m_rader.size() ? m_rader[rad].verdier.value(felt) : QVariant();
}

void Radmodell::settSkrivebeskyttet(bool skrivebeskyttet)
{
    m_skrivebeskyttet = skrivebeskyttet;
    // Every cell is signalled so that views pick up the changed flags.
    if (!m_rader.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int Radmodell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Radmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonner.size());
}

QVariant Radmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rader.size() || index.column() >= m_kolonner.size())
        return {};
    const Kolonne &k = m_kolonner[index.column()];
    const QVariant v = m_rader[index.row()].verdier.value(k.felt);
    // Logical columns answer only CheckStateRole, so they show a check box and no text.
    if (erLogisk(index.column())) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return {};
    if (!k.valg.isEmpty()) {
        for (const Valg &valg : k.valg) {
            // A choice matches by value or, for a non-null value, by its text, so a stored 2
            // matches a choice given as "2".
            if (valg.verdi == v || (!v.isNull() && valg.verdi.toString() == v.toString()))
                return valg.tekst;
        }
    }
    if (const DatasettFelt *f = felt(k.felt))
        return v.isNull() ? QString() : f->tekst(v);
    return v;
}

bool Radmodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_skrivebeskyttet || !index.isValid() || index.row() >= m_rader.size())
        return false;
    const bool logisk = erLogisk(index.column());
    if (logisk ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    const QString navn = m_kolonner[index.column()].felt;
    // A check box sends a check state: Qt::Checked becomes true, and anything else false.
    const QVariant ny = logisk ? QVariant(value.toInt() == Qt::Checked) : value;
    if (!forbered(index.row()) || !m_datasett.settVerdi(navn, ny))
        return false;
    // The copy takes the value the dataset holds after settVerdi, not the raw input. lagreVentende
    // saves it, and les, nyRad and forbered for another row all call lagreVentende first.
    m_rader[index.row()].verdier[navn] = m_datasett.verdi(navn);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags Radmodell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_skrivebeskyttet)
        return f;
    // Logical columns are checkable and the others editable, never both.
    return f | (erLogisk(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant Radmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_kolonner.size())
        return {};
    return m_kolonner[section].tittel;
}
