/*
 * Shows the rules of one access group in a grid and writes every change back to d_Tilgang. les
 * fills m_regler with a plain query. Edits of existing rules go through a Datasett bound to
 * d_Tilgang: setData checks the cell's flags and the offered choices, forberedRedigering points
 * the dataset at the rule, and the new value is written into the dataset and then mirrored into
 * m_regler. The dataset's radVist and tilstandEndret signals copy its values back into the row
 * through hentFraDatasett. nyRegel saves a new row at once. slettRegel deletes with direct SQL.
 * les, nyRegel, slettRegel and setData clear m_feil first and leave any error text in it.
 */
#include "tilgangsregelmodell.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include "foundation/lagreoglogg.h"
#include "foundation/sqlrutiner.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Stored as text in ModulSkjema, and the same value as the first entry of modulvalg().
const QString AlleModuler = QStringLiteral("-1");

// Column order matters: Id is at 0, and grid column k is read from result column k + 1, so
// ModulSkjema (Modul, 0) is at 1 and Fraver (11) is at 12.
const QString LesSql = QStringLiteral(
    "SELECT Id, ModulSkjema, Avdeling, Eier, Vis, Rediger, Ny, Slett, Logg, Tiltak, Bakgrunn, Diagnose, Fraver "
    "FROM d_Tilgang WHERE GruppeId = :gruppe ORDER BY Id");
const QString SlettSql = QStringLiteral("DELETE FROM d_Tilgang WHERE Id = :id");

}

// Id and GruppeId come first, then one column for each grid column, named by feltnavn in enum
// order, so the dataset also writes GruppeId on insert.
Datasettbeskrivelse TilgangsregelModell::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Id"), QStringLiteral("Id")},
                                     {QStringLiteral("GruppeId"), QStringLiteral("Gruppe")}};
    for (int k = 0; k < AntallKolonner; ++k)
        kolonner << Datasettkolonne(feltnavn(k));
    return Datasettbeskrivelse(QStringLiteral("d_Tilgang"), kolonner);
}

// The dataset is keyed on Id and uses the same field list as datasettbeskrivelse(). It is a child
// of the model.
TilgangsregelModell::TilgangsregelModell(const QString &forbindelse, QObject *parent)
    : QAbstractTableModel(parent),
      m_forbindelse(forbindelse),
      m_datasett(forbindelse, QStringLiteral("d_Tilgang"), QStringLiteral("Id"), datasettbeskrivelse().felter(), this)
{
    // An undone or saved edit shows the dataset's values again.
    connect(&m_datasett, &Datasett::radVist, this, &TilgangsregelModell::hentFraDatasett);
    connect(&m_datasett, &Datasett::tilstandEndret, this, &TilgangsregelModell::hentFraDatasett);
}

// The names must stay in the order of the Kolonne enum, because feltnavn(k) names the dataset
// field for grid column k. For example, feltnavn(Vis) is feltnavn(3), which gives "Vis". An index
// outside 0..11 gives an empty string.
QString TilgangsregelModell::feltnavn(int kolonne)
{
    static const char *const navn[AntallKolonner] = {"ModulSkjema", "Avdeling", "Eier",   "Vis",      "Rediger",  "Ny",
                                                      "Slett",       "Logg",     "Tiltak", "Bakgrunn", "Diagnose", "Fraver"};
    return kolonne >= 0 && kolonne < AntallKolonner ? QString::fromLatin1(navn[kolonne]) : QString();
}

// A full reset, because the module list decides both the shown module names and which rows count
// as staff rows. That in turn decides which detail cells are shown and checkable.
void TilgangsregelModell::settModuler(const QList<Valg> &moduler)
{
    beginResetModel();
    m_moduler = moduler;
    endResetModel();
}

// Only visningstekst reads these names, for department ids other than -1 and -2.
void TilgangsregelModell::settAvdelingsnavn(const QHash<int, QString> &navn)
{
    beginResetModel();
    m_avdelingsnavn = navn;
    endResetModel();
}

// "Alle moduler" is always first, ahead of the list given to settModuler.
QList<TilgangsregelModell::Valg> TilgangsregelModell::modulvalg() const
{
    QList<Valg> valg {{AlleModuler, QStringLiteral("Alle moduler")}};
    valg << m_moduler;
    return valg;
}

// -1 and -2 match the meanings used by the access rules: all departments, or the user's own.
QList<TilgangsregelModell::Valg> TilgangsregelModell::avdelingsvalg()
{
    return {{-1, QStringLiteral("Alle avdelinger")}, {-2, QStringLiteral("Egne avdelinger")}};
}

QList<TilgangsregelModell::Valg> TilgangsregelModell::eiervalg()
{
    return {{-1, QStringLiteral("Alle")}, {-2, QStringLiteral("Egne")}};
}

// Refuses while the dataset holds an unsaved edit, so a reload never silently drops it. The caller
// must save or undo first.
bool TilgangsregelModell::les(int gruppeId)
{
    m_feil.clear();
    if (m_datasett.redigeres()) {
        m_feil = QStringLiteral("Lagre eller angre endringene i tilgangene først.");
        return false;
    }
    beginResetModel();
    m_regler.clear();
    m_gruppeId = gruppeId;
    bool ok = true;
    // A group id of 0 or less leaves the grid empty and returns true, without querying.
    if (gruppeId > 0) {
        // Takes the named connection without asking it to open.
        QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
        q.setForwardOnly(true);
        ok = q.prepare(LesSql);
        if (ok) {
            q.bindValue(QStringLiteral(":gruppe"), gruppeId);
            ok = q.exec();
        }
        while (ok && q.next()) {
            Regel r;
            r.id = PostVerdi::heltall(q.value(0));
            r.verdier[Modul] = PostVerdi::tekst(q.value(1));
            // A NULL stays a null QVariant rather than becoming 0, so the grid can show it as
            // blank.
            r.verdier[Avdeling] = q.value(2).isNull() ? QVariant() : QVariant(PostVerdi::heltall(q.value(2)));
            r.verdier[Eier] = q.value(3).isNull() ? QVariant() : QVariant(PostVerdi::heltall(q.value(3)));
            // Rights stay null when NULL, so data() can apply its own default instead of reading a
            // stored false.
            for (int k = Vis; k < AntallKolonner; ++k)
                r.verdier[k] = q.value(k + 1).isNull() ? QVariant() : QVariant(PostVerdi::logisk(q.value(k + 1)));
            m_regler.append(r);
        }
        // Catches a failed prepare or exec as well as an error raised while stepping through the
        // rows. Rows read before the error are thrown away, so the grid never shows a partial
        // group.
        if (!ok || q.lastError().isValid()) {
            ok = false;
            loggSqlFeil(LesSql, q.lastError());
            m_feil = q.lastError().text();
            m_regler.clear();
        }
    }
    endResetModel();
    return ok;
}

// Returns 0 for a row outside the list.
int TilgangsregelModell::id(int rad) const
{
    return rad >= 0 && rad < m_regler.size() ? m_regler[rad].id : 0;
}

// A linear search. Returns -1 when no loaded rule has that id.
int TilgangsregelModell::radForId(int id) const
{
    for (int i = 0; i < m_regler.size(); ++i) {
        if (m_regler[i].id == id)
            return i;
    }
    return -1;
}

// Skipping an unchanged value avoids a reset, which would clear the view's selection and scroll
// state.
void TilgangsregelModell::settSkrivebeskyttet(bool skrivebeskyttet)
{
    if (m_skrivebeskyttet == skrivebeskyttet)
        return;
    // Flags change for every cell; views re-read them on a reset.
    beginResetModel();
    m_skrivebeskyttet = skrivebeskyttet;
    endResetModel();
}

// Refuses when read-only, when no group is loaded, or when an insert is already open. A pending
// edit on another rule is saved first; if that save fails, the edit stays pending and -1 is
// returned.
int TilgangsregelModell::nyRegel()
{
    m_feil.clear();
    if (m_skrivebeskyttet || m_gruppeId <= 0 || m_datasett.tilstand() == Datasett::Tilstand::SettInn)
        return -1;
    if (m_datasett.redigeres() && !LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        return -1;
    }
    const auto sett = [this](int kolonne, const QVariant &verdi) { m_datasett.settVerdi(feltnavn(kolonne), verdi); };
    m_datasett.settInn();
    m_datasett.settVerdi(QStringLiteral("GruppeId"), m_gruppeId);
    // The defaults are module "-1" (all), department -1 (all) and owner -2 (own).
    sett(Modul, AlleModuler);
    sett(Avdeling, -1);
    sett(Eier, -2);
    // Only Vis is true. Every other right, the detail rights included, is stored as false rather
    // than NULL.
    for (int k = Vis; k < AntallKolonner; ++k)
        sett(k, k == Vis);
    // The row is saved at once; if that fails, the insert is cancelled so the dataset is not left
    // in insert state.
    if (!LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        m_datasett.avbryt();
        return -1;
    }
    Regel r;
    // After the save, the dataset's key is the new row's Id. The values are read back from the
    // dataset, so the grid shows what was stored.
    r.id = m_datasett.nokkel().toInt();
    for (int k = 0; k < AntallKolonner; ++k)
        r.verdier[k] = m_datasett.verdi(feltnavn(k));
    const int rad = int(m_regler.size());
    beginInsertRows({}, rad, rad);
    m_regler.append(r);
    endInsertRows();
    return rad;
}

// Deletes straight in the table rather than through the dataset. The grid row is removed only if
// the delete succeeds.
bool TilgangsregelModell::slettRegel(int rad)
{
    m_feil.clear();
    if (m_skrivebeskyttet || rad < 0 || rad >= m_regler.size())
        return false;
    const int regelId = m_regler[rad].id;
    // A pending edit of this same rule is cancelled first, so it is not kept for a row that no
    // longer exists.
    if (m_datasett.redigeres() && m_datasett.nokkel().toInt() == regelId)
        m_datasett.avbryt();
    QString feil;
    if (!KjorSql(QSqlDatabase::database(m_forbindelse, false), SlettSql, QVariantMap {{QStringLiteral(":id"), regelId}},
                 &feil)) {
        m_feil = feil;
        return false;
    }
    beginRemoveRows({}, rad, rad);
    m_regler.removeAt(rad);
    endRemoveRows();
    return true;
}

// Compares the module's shown name with "Personale", so the answer depends on the list from
// settModuler. A code missing from that list counts only if the code itself is "Personale". rad
// must be a valid row.
bool TilgangsregelModell::erPersonalrad(int rad) const
{
    return modulnavn(m_regler[rad].verdier[Modul].toString()) == personalmodul();
}

// The code lookup ignores case. An unknown code comes back as it is; for example, "-1" gives "Alle
// moduler".
QString TilgangsregelModell::modulnavn(const QString &kode) const
{
    for (const Valg &v : modulvalg()) {
        if (v.verdi.toString().compare(kode, Qt::CaseInsensitive) == 0)
            return v.tekst;
    }
    return kode;
}

// The fixed choices come first, then department names, then the plain number. For example,
// Avdeling -2 shows "Egne avdelinger", and Eier 15 shows "15".
QString TilgangsregelModell::visningstekst(int rad, int kolonne) const
{
    const QVariant &v = m_regler[rad].verdier[kolonne];
    if (kolonne == Modul)
        return modulnavn(v.toString());
    if (v.isNull())
        return {};
    const int tall = v.toInt();
    const QList<Valg> valg = kolonne == Avdeling ? avdelingsvalg() : eiervalg();
    for (const Valg &x : valg) {
        if (x.verdi.toInt() == tall)
            return x.tekst;
    }
    if (kolonne == Avdeling && m_avdelingsnavn.contains(tall))
        return m_avdelingsnavn.value(tall);
    return QString::number(tall);
}

int TilgangsregelModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_regler.size());
}

int TilgangsregelModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

// Right columns answer only CheckStateRole. Detail rights on rows that are not staff rows return
// nothing, so those cells stay blank. Other columns give their text for display and the raw stored
// value for editing.
QVariant TilgangsregelModell::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int rad = index.row();
    const int kolonne = index.column();
    if (erRettighet(kolonne)) {
        if (role != Qt::CheckStateRole || (erDetaljrett(kolonne) && !erPersonalrad(rad)))
            return {};
        // A missing detail right is granted when the rules are loaded, so it
        // shows as granted; a missing module right is not.
        return PostVerdi::logisk(m_regler[rad].verdier[kolonne], erDetaljrett(kolonne)) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole)
        return visningstekst(rad, kolonne);
    if (role == Qt::EditRole)
        return m_regler[rad].verdier[kolonne];
    return {};
}

// When read-only, every cell is only enabled and selectable. Module, department and owner are
// editable. Module rights are always checkable, and detail rights only on staff rows.
Qt::ItemFlags TilgangsregelModell::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_skrivebeskyttet)
        return f;
    if (!erRettighet(index.column()))
        return f | Qt::ItemIsEditable;
    if (!erDetaljrett(index.column()) || erPersonalrad(index.row()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Uses flags() as its gate, so read-only cells and hidden detail cells refuse input. A checked
// state becomes true or false. Other values must equal an offered choice: module codes are
// compared as text, departments and owners as integers. For example, Eier 5 is rejected, because
// only -1 and -2 are offered.
bool TilgangsregelModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    m_feil.clear();
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int kolonne = index.column();
    const Qt::ItemFlags f = flags(index);
    QVariant ny;
    if (erRettighet(kolonne)) {
        if (role != Qt::CheckStateRole || !(f & Qt::ItemIsUserCheckable))
            return false;
        ny = value.toInt() == Qt::Checked;
    } else {
        if (role != Qt::EditRole || !(f & Qt::ItemIsEditable))
            return false;
        // Only the offered choices (a stored department id stays as it is).
        const QList<Valg> valg = kolonne == Modul ? modulvalg() : kolonne == Avdeling ? avdelingsvalg() : eiervalg();
        for (const Valg &v : valg) {
            const bool lik = kolonne == Modul ? v.verdi.toString() == value.toString() : v.verdi.toInt() == value.toInt();
            if (lik && value.isValid())
                ny = v.verdi;
        }
        if (!ny.isValid())
            return false;
    }
    const int rad = index.row();
    // Must succeed before the value is written, because it makes the dataset hold this rule.
    if (!forberedRedigering(rad))
        return false;
    if (!m_datasett.settVerdi(feltnavn(kolonne), ny)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    // m_regler is updated only after the dataset has accepted the value, so the two never
    // disagree.
    m_regler[rad].verdier[kolonne] = ny;
    // A new module may show or hide the detail cells.
    emit dataChanged(this->index(rad, 0), this->index(rad, AntallKolonner - 1));
    return true;
}

// sammeRad is true when the dataset already holds this rule, and then nothing happens. Otherwise a
// pending edit of another rule is saved, and a failed save stops the edit. Then this rule is
// loaded by its id. rad must be a valid row.
bool TilgangsregelModell::forberedRedigering(int rad)
{
    const int regelId = m_regler[rad].id;
    const bool sammeRad = m_datasett.harRad() && m_datasett.nokkel().toInt() == regelId;
    if (m_datasett.redigeres() && !sammeRad && !LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    if (!sammeRad && !m_datasett.hent(regelId)) {
        m_feil = m_datasett.feilmelding();
        return false;
    }
    return true;
}

// Does nothing when the dataset has no row or its key is not among the loaded rules. Otherwise it
// copies all twelve fields back and refreshes the whole row.
void TilgangsregelModell::hentFraDatasett()
{
    if (!m_datasett.harRad())
        return;
    const int rad = radForId(m_datasett.nokkel().toInt());
    if (rad < 0)
        return;
    for (int k = 0; k < AntallKolonner; ++k)
        m_regler[rad].verdier[k] = m_datasett.verdi(feltnavn(k));
    emit dataChanged(index(rad, 0), index(rad, AntallKolonner - 1));
}

// Only horizontal display titles come from here; everything else goes to the base class. The
// titles are decoded as UTF-8 because of "Fravær".
QVariant TilgangsregelModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= AntallKolonner)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titler[AntallKolonner] = {"Modul",  "Avdeling", "Eier",     "Vis",      "Rediger", "Ny",
                                                        "Slett", "Logg",     "Tiltak",   "Bakgrunn", "Diagnose", "Fravær"};
    return QString::fromUtf8(titler[section]);
}
