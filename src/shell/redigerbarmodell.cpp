/*
 * A table model that lists rows of one table and edits them in place through one Datasett, which
 * holds at most the one row being edited. les runs the query, either by parent id or from SQL set
 * earlier, and stores each row as a value list indexed by lower-cased field name. setData calls
 * forbered to load the row into the dataset, sets the value there and copies the stored value
 * back. A pending edit is saved before another row is edited, a row is added or the rows are
 * re-read. The dataset's signals copy saved or undone values back into the shown row.
 */
#include "redigerbarmodell.h"

#include "flytttilsoppel.h"

#include "foundation/decimal4.h"
#include "foundation/lagreoglogg.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlrutiner.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QLocale>

#include <algorithm>

namespace {

// The key column: it comes first in the generated SELECT, sets the order of the rows, and is what
// id() and radForId match rows by.
const QString Nokkel = QStringLiteral("Id");

// Field names are compared without regard to case, because names written in the code and names the
// driver reports may differ in case.
bool sammeNavn(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A column with no dataset field counts as text.
bool erTekst(const DatasettFelt *f)
{
    return !f || f->type == FeltType::Tekst || f->type == FeltType::Memo;
}

// Tries an exact match first, then a case-blind match by text, so a stored integer 3 finds a
// choice whose value is the text "3".
bool treffer(const Kolonnevalg &valg, const QVariant &verdi)
{
    if (valg.verdi == verdi)
        return true;
    return !verdi.isNull() && sammeNavn(valg.verdi.toString(), PostVerdi::tekst(verdi));
}

}

// The dataset gets every given field, plus each editable, non-computed column not already given,
// plus the recycle-bin columns when rows go to the bin. Example: fields {Navn} with columns Navn
// (editable), Kode (editable) and a computed sum give Navn and Kode.
Datasettbeskrivelse RedigerbarModell::datasettbeskrivelse(const QString &tabell, QList<Datasettkolonne> felter,
                                                          const QList<RedigerbarKolonne> &kolonner, Sletting sletting)
{
    for (const RedigerbarKolonne &k : kolonner) {
        const bool gitt = std::any_of(felter.cbegin(), felter.cend(),
                                      [&k](const Datasettkolonne &f) { return sammeNavn(f.navn, k.felt); });
        if (k.redigerbar && !k.beregnet && !gitt)
            felter << Datasettkolonne(k.felt, k.tittel);
    }
    if (sletting == Sletting::TilSoppel)
        felter << Soppel::soppelKolonner();
    return Datasettbeskrivelse(tabell, felter);
}

RedigerbarModell::RedigerbarModell(const QString &forbindelse, const QString &tabell,
                                   const QList<Datasettkolonne> &felter, const QList<RedigerbarKolonne> &kolonner,
                                   Sletting sletting, QObject *parent)
    : QAbstractTableModel(parent),
      m_forbindelse(forbindelse),
      m_kolonner(kolonner),
      m_sletting(sletting),
      m_datasett(forbindelse, tabell, Nokkel, datasettbeskrivelse(tabell, felter, kolonner, sletting).felter(), this)
{
    // An undone or saved edit shows the dataset's values again.
    connect(&m_datasett, &Datasett::radVist, this, &RedigerbarModell::hentFraDatasett);
    connect(&m_datasett, &Datasett::tilstandEndret, this, &RedigerbarModell::hentFraDatasett);
}

void RedigerbarModell::settForelderfelt(const QString &felt)
{
    m_forelderfelt = felt;
}

void RedigerbarModell::settSql(const QString &sql, const QVariantMap &verdier)
{
    m_sql = sql;
    m_verdier = verdier;
}

void RedigerbarModell::avvisLesingVedVentende(const QString &melding)
{
    m_avvisVedVentende = true;
    m_avvisningsmelding = melding;
}

// When the read is refused or the save fails, m_forelderId is left unchanged, so the rows shown
// still belong to the old parent.
bool RedigerbarModell::les(int forelderId)
{
    m_feil.clear();
    if (m_datasett.redigeres() && m_avvisVedVentende) {
        m_feil = m_avvisningsmelding;
        return false;
    }
    // The pending edit belongs to the rows shown so far: saved before the parent changes.
    if (!lagreVentende())
        return false;
    m_forelderId = forelderId;
    return les();
}

// With a parent field the query is built here; without one, the SQL from settSql is used as it is.
// No parent (0 or less) gives an empty query, which les reads as no rows. Example: table T, fields
// Navn and Kode, and parent field DeltakerId give "SELECT Id, Navn, Kode FROM T WHERE DeltakerId =
// :forelder ORDER BY Id". Recycle-bin fields are not selected.
QString RedigerbarModell::lesSql() const
{
    if (m_forelderfelt.isEmpty())
        return m_sql;
    if (m_forelderId <= 0)
        return {};
    QStringList kolonner {Nokkel};
    const QList<Datasettkolonne> soppel = Soppel::soppelKolonner();
    for (const DatasettFelt &f : m_datasett.felter()) {
        const bool iSoppel = std::any_of(soppel.cbegin(), soppel.cend(),
                                         [&f](const Datasettkolonne &s) { return sammeNavn(s.navn, f.navn); });
        if (!sammeNavn(f.navn, Nokkel) && !iSoppel)
            kolonner << f.navn;
    }
    // The columns shown only, read from the same table.
    for (const RedigerbarKolonne &k : m_kolonner) {
        // Shown-only columns are those with no dataset field. Computed columns have no column to
        // read.
        if (!k.beregnet && !felt(k.felt) && !kolonner.contains(k.felt, Qt::CaseInsensitive))
            kolonner << k.felt;
    }
    // Table and column names come from the code; the parent is bound.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :forelder")
                      .arg(kolonner.join(QStringLiteral(", ")), m_datasett.tabell(), m_forelderfelt);
    if (m_sletting == Sletting::TilSoppel)
        sql += QStringLiteral(" AND (Deleted IS NULL OR Deleted = FALSE)");
    return sql + QStringLiteral(" ORDER BY ") + Nokkel;
}

// Re-reads the current parent or SQL. A pending edit is refused or saved first, as in les(int),
// because the re-read replaces the rows it belongs to.
bool RedigerbarModell::les()
{
    m_feil.clear();
    if (m_datasett.redigeres()) {
        if (m_avvisVedVentende) {
            m_feil = m_avvisningsmelding;
            return false;
        }
        if (!lagreVentende())
            return false;
    }
    const QString sql = lesSql();
    const SqlParametre parametre = m_forelderfelt.isEmpty()
        ? SqlParametre(m_verdier)
        : SqlParametre(QVariantMap {{QStringLiteral(":forelder"), m_forelderId}});
    // The whole read sits inside one reset, so views see either the new rows or, on failure, none.
    beginResetModel();
    m_rader.clear();
    m_feltnavn.clear();
    bool ok = true;
    if (!sql.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
        q.setForwardOnly(true);
        ok = parametre.kjor(q, sql);
        QList<const DatasettFelt *> felter;
        if (ok) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                // Lower-cased so that verdi() and the copy-back loops find a field whatever its
                // case.
                m_feltnavn << r.fieldName(i).toLower();
                felter << felt(r.fieldName(i));
            }
        }
        while (ok && q.next()) {
            QVariantList rad;
            for (int i = 0; i < m_feltnavn.size(); ++i) {
                const QVariant v = q.value(i);
                // A check column keeps its NULL: the column decides how that shows.
                const bool behold = !felter[i] || (felter[i]->type == FeltType::Logisk && v.isNull());
                // All other values pass through their field's normaliser. Values of columns with
                // no field stay as read.
                rad << (behold ? v : felter[i]->normaliser(v));
            }
            m_rader.append(rad);
        }
        // lastError is also checked after the loop, so an error while fetching drops every row
        // instead of leaving a partial list.
        if (!ok || q.lastError().isValid()) {
            ok = false;
            loggSqlFeil(sql, q.lastError());
            m_feil = q.lastError().text();
            m_rader.clear();
        }
    }
    endResetModel();
    return ok;
}

// Returns nullptr for a name not in the dataset, which is how the code tells shown-only and
// computed columns apart.
const DatasettFelt *RedigerbarModell::felt(const QString &navn) const
{
    const int i = m_datasett.feltIndeks(navn);
    return i >= 0 ? &m_datasett.felter()[i] : nullptr;
}

bool RedigerbarModell::erAvkrysning(int kolonne) const
{
    // QList::value gives an empty column for an index out of range, so such an index reads as not
    // a check column.
    const DatasettFelt *f = felt(m_kolonner.value(kolonne).felt);
    return f && f->type == FeltType::Logisk;
}

bool RedigerbarModell::iBruk(int rad, int kolonne) const
{
    // Indexes m_kolonner directly, so kolonne must be a valid column.
    const auto &sjekk = m_kolonner[kolonne].iBruk;
    return !sjekk || sjekk(*this, rad);
}

QVariant RedigerbarModell::verdi(int rad, const QString &felt) const
{
    const int i = m_feltnavn.indexOf(felt.toLower());
    if (rad < 0 || rad >= m_rader.size() || i < 0)
        return {};
    return m_rader[rad][i];
}

int RedigerbarModell::id(int rad) const
{
    return PostVerdi::heltall(verdi(rad, Nokkel));
}

// A linear scan; -1 when no shown row has that id.
int RedigerbarModell::radForId(int id) const
{
    for (int r = 0; r < m_rader.size(); ++r) {
        if (this->id(r) == id)
            return r;
    }
    return -1;
}

bool RedigerbarModell::lagreVentende()
{
    // Returns true at once when nothing is being edited. On failure the edit stays in the dataset
    // and its message goes to m_feil.
    if (!m_datasett.redigeres() || LagreOgLogg(m_datasett, true))
        return true;
    m_feil = m_datasett.feilmelding();
    return false;
}

// Makes the dataset hold row `rad`, ready for a change. Returns false with m_feil set when a
// pending edit cannot be saved or the row cannot be read.
bool RedigerbarModell::forbered(int rad)
{
    const int radId = id(rad);
    // An insert in progress never counts as this row, so it is saved first.
    const bool sammeRad = m_datasett.harRad() && m_datasett.tilstand() != Datasett::Tilstand::SettInn
        && m_datasett.nokkel().toInt() == radId;
    if (sammeRad)
        return true;
    if (!lagreVentende())
        return false;
    // Reading the row shows it in the grid; what the grid showed is kept.
    const QVariantList radSomVist = m_rader.value(rad);
    if (!m_datasett.hent(radId)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    // The edit starts from the row as the grid shows it: a save then finds
    // a change made since the grid was read (Datasett::Lagring), instead of
    // writing over it. A column the grid did not read keeps the value just
    // read; the recycle-bin mark is the one the grid's rows have, none.
    QSqlRecord vist;
    for (const DatasettFelt &f : m_datasett.felter()) {
        QSqlField felt(f.navn);
        const int i = m_feltnavn.indexOf(f.navn.toLower());
        if (i >= 0 && i < radSomVist.size())
            felt.setValue(radSomVist[i]);
        else if (m_sletting == Sletting::TilSoppel && sammeNavn(f.navn, QStringLiteral("Deleted")))
            felt.setValue(false);
        else
            felt.setValue(f.gammel);
        vist.append(felt);
    }
    if (!m_datasett.visRad(vist)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    return true;
}

int RedigerbarModell::leggTil(const QVariantMap &verdier)
{
    m_feil.clear();
    const bool utenForelder = !m_forelderfelt.isEmpty() && m_forelderId <= 0;
    if (m_skrivebeskyttet || !m_rettigheter.leggTil) {
        m_feil = QStringLiteral("Du har ikke tilgang til å legge til rader her.");
        return -1;
    }
    // The first two refusals here leave m_feil empty.
    if (utenForelder || m_datasett.tilstand() == Datasett::Tilstand::SettInn || !lagreVentende())
        return -1;
    m_datasett.settInn();
    // The parent field is filled from m_forelderId before the given values are set.
    bool ok = m_forelderfelt.isEmpty() || m_datasett.settVerdi(m_forelderfelt, m_forelderId);
    for (auto it = verdier.cbegin(); ok && it != verdier.cend(); ++it)
        ok = m_datasett.settVerdi(it.key(), it.value());
    // Saved at once. On failure the insert is cancelled, so the dataset does not keep a half-made
    // row.
    if (!ok || !LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        m_datasett.avbryt();
        return -1;
    }
    const int nyId = m_datasett.nokkel().toInt();
    if (!les())
        return -1;
    // Also -1 when the new row is not among the rows the query returns.
    return radForId(nyId);
}

// Only for models that delete to the bin. The pending edit is saved before the row is fetched,
// because hent replaces what the dataset holds.
bool RedigerbarModell::flyttTilSoppel(int rad, const QString &navn, const QString &sted, const QString &slettetAv)
{
    m_feil.clear();
    if (m_skrivebeskyttet || !m_rettigheter.slette)
        return avvisSletting();
    if (m_sletting != Sletting::TilSoppel || rad < 0 || rad >= m_rader.size() || !lagreVentende())
        return false;
    if (!m_datasett.hent(id(rad)) || !FlyttTilSoppel(m_datasett, navn, sted, slettetAv)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    // The row is dropped locally instead of re-reading, so the other rows keep their places.
    fjernRad(rad);
    return true;
}

bool RedigerbarModell::slett(int rad)
{
    m_feil.clear();
    if (m_skrivebeskyttet || !m_rettigheter.slette)
        return avvisSletting();
    if (m_sletting != Sletting::Helt || rad < 0 || rad >= m_rader.size())
        return false;
    const int radId = id(rad);
    // An edit of the row being deleted is dropped, so no later save tries to write the removed
    // row. An edit of another row stays pending.
    if (m_datasett.redigeres() && m_datasett.nokkel().toInt() == radId)
        m_datasett.avbryt();
    // The table name comes from the code; the row is bound.
    const QString sql = QStringLiteral("DELETE FROM ") + m_datasett.tabell() + QStringLiteral(" WHERE Id = :id");
    if (!KjorSql(QSqlDatabase::database(m_forbindelse, false), sql, QVariantMap {{QStringLiteral(":id"), radId}}, &m_feil))
        return false;
    fjernRad(rad);
    return true;
}

void RedigerbarModell::fjernRad(int rad)
{
    beginRemoveRows({}, rad, rad);
    m_rader.removeAt(rad);
    endRemoveRows();
}

void RedigerbarModell::settValg(int kolonne, const QList<Kolonnevalg> &valg)
{
    if (kolonne < 0 || kolonne >= m_kolonner.size())
        return;
    // A reset, because the display text of every cell in the column may change.
    beginResetModel();
    m_kolonner[kolonne].valg = valg;
    endResetModel();
}

void RedigerbarModell::settVisningstekster(int kolonne, const QList<Kolonnevalg> &tekster)
{
    if (kolonne < 0 || kolonne >= m_kolonner.size())
        return;
    beginResetModel();
    m_kolonner[kolonne].visningstekster = tekster;
    endResetModel();
}

bool RedigerbarModell::avvisSletting()
{
    m_feil = QStringLiteral("Du har ikke tilgang til å slette rader her.");
    return false;
}

void RedigerbarModell::settSkrivebeskyttet(bool skrivebeskyttet)
{
    // Passed to the dataset even when the value is unchanged; the model only resets on a real
    // change.
    m_datasett.settSkrivebeskyttet(skrivebeskyttet);
    if (m_skrivebeskyttet == skrivebeskyttet)
        return;
    // Flags change for every cell; views re-read them on a reset.
    beginResetModel();
    m_skrivebeskyttet = skrivebeskyttet;
    endResetModel();
}

void RedigerbarModell::settRettigheter(const Radrettigheter &rettigheter)
{
    // Only the change right sets read-only. leggTil and slette are checked by their own methods.
    m_rettigheter = rettigheter;
    settSkrivebeskyttet(!rettigheter.endre);
}

// Keeps the shown row in step with the dataset. Nothing happens when the dataset has no row, or
// when its key is not among the shown rows, as with a new row before the re-read.
void RedigerbarModell::hentFraDatasett()
{
    if (!m_datasett.harRad())
        return;
    const int rad = radForId(m_datasett.nokkel().toInt());
    if (rad < 0)
        return;
    for (const DatasettFelt &f : m_datasett.felter()) {
        const int i = m_feltnavn.indexOf(f.navn.toLower());
        if (i >= 0)
            m_rader[rad][i] = m_datasett.verdi(f.navn);
    }
    // The whole row is signalled, because cells that are used or computed from other values may
    // change too.
    emit dataChanged(index(rad, 0), index(rad, columnCount() - 1));
}

int RedigerbarModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int RedigerbarModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonner.size());
}

// Checks in this order: a matching choice, then a matching display text. A null gives "". A time
// field with a format uses it as a time format. A number format applies to computed and non-text
// columns. Otherwise the field's own text is used. Example: format "00.00" has its dot at 2 of 5
// characters, so 5-2-1 = 2 decimals, and 3.14159 shows as "3,14" in Norwegian.
QString RedigerbarModell::visningstekst(int kolonne, const QVariant &verdi) const
{
    const RedigerbarKolonne &k = m_kolonner[kolonne];
    for (const QList<Kolonnevalg> *liste : {&k.valg, &k.visningstekster}) {
        for (const Kolonnevalg &valg : *liste) {
            if (treffer(valg, verdi))
                return valg.tekst;
        }
    }
    if (verdi.isNull())
        return {};
    const DatasettFelt *f = felt(k.felt);
    if (!k.format.isEmpty() && f && f->type == FeltType::Tid)
        return verdi.toTime().toString(k.format);
    if (!k.format.isEmpty() && (k.beregnet || !erTekst(f))) {
        const int punkt = k.format.indexOf(QLatin1Char('.'));
        const int desimaler = punkt < 0 ? 0 : int(k.format.size()) - punkt - 1;
        bool ok = true;
        const double tall = f && f->type == FeltType::Desimal ? Decimal4::fromVariant(verdi).toDouble() : verdi.toDouble(&ok);
        if (ok)
            return QLocale(QLocale::NorwegianBokmal).toString(tall, 'f', desimaler);
    }
    if (k.beregnet && !f)
        return PostVerdi::tekst(verdi);
    return erTekst(f) ? PostVerdi::tekst(verdi) : f->tekst(verdi);
}

// Computed columns give their text for display and their raw value for editing. Check columns
// answer only CheckStateRole. Unused cells give nothing in any role.
QVariant RedigerbarModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int rad = index.row();
    const int kolonne = index.column();
    if (!iBruk(rad, kolonne))
        return {};
    const RedigerbarKolonne &k = m_kolonner[kolonne];
    const QVariant v = k.beregnet ? k.beregnet(*this, rad) : verdi(rad, k.felt);
    if (k.beregnet) {
        if (role == Qt::DisplayRole)
            return visningstekst(kolonne, v);
        return role == Qt::EditRole ? v : QVariant();
    }
    if (erAvkrysning(kolonne)) {
        if (role != Qt::CheckStateRole)
            return {};
        return PostVerdi::logisk(v, k.nullErAvkrysset) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::EditRole) {
        const DatasettFelt *f = felt(k.felt);
        // An empty date is still a date: the grid's delegate edits it as one.
        if (f && f->type == FeltType::Dato && v.isNull())
            return QVariant(QMetaType::fromType<QDate>());
        // Text fields without choices are edited as a QString from PostVerdi::tekst. Other fields
        // keep their type for the delegate.
        return k.valg.isEmpty() && erTekst(f) ? QVariant(PostVerdi::tekst(v)) : v;
    }
    if (role == Qt::DisplayRole)
        return visningstekst(kolonne, v);
    return {};
}

Qt::ItemFlags RedigerbarModell::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const RedigerbarKolonne &k = m_kolonner[index.column()];
    // Cells that are read-only, not editable, computed or unused can be selected but not changed.
    if (m_skrivebeskyttet || !k.redigerbar || k.beregnet || !iBruk(index.row(), index.column()))
        return f;
    return f | (erAvkrysning(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool RedigerbarModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    m_feil.clear();
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int rad = index.row();
    const RedigerbarKolonne &k = m_kolonner[index.column()];
    // setData checks the flags itself, so a direct call cannot change a cell the view would not
    // let the user edit.
    const Qt::ItemFlags f = flags(index);
    QVariant ny;
    if (erAvkrysning(index.column())) {
        if (role != Qt::CheckStateRole || !(f & Qt::ItemIsUserCheckable))
            return false;
        // Only Qt::Checked gives true; PartiallyChecked is stored as false.
        ny = value.toInt() == Qt::Checked;
    } else {
        if (role != Qt::EditRole || !(f & Qt::ItemIsEditable))
            return false;
        ny = value;
        if (k.bareValg) {
            ny = QVariant();
            for (const Kolonnevalg &valg : k.valg) {
                // There is no break, so when several choices match, the last one wins. A value
                // that matches none is refused.
                if (value.isValid() && (valg.verdi == value || valg.verdi.toString() == value.toString()))
                    ny = valg.verdi;
            }
            if (!ny.isValid())
                return false;
        }
    }
    if (!forbered(rad))
        return false;
    if (!m_datasett.settVerdi(k.felt, ny)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    const int i = m_feltnavn.indexOf(k.felt.toLower());
    if (i >= 0)
        m_rader[rad][i] = m_datasett.verdi(k.felt);
    // Other cells may follow the value (the cells used on the row).
    emit dataChanged(this->index(rad, 0), this->index(rad, columnCount() - 1));
    return true;
}

QVariant RedigerbarModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Gives column titles for the horizontal header and leaves everything else to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_kolonner.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_kolonner[section].tittel;
}
