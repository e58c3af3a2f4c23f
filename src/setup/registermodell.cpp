/*
 * Runs one register grid from its Registerbeskrivelse, on top of RedigerbarModell. The
 * description's fields, with the parent key added when missing, become the dataset. sql() builds
 * the SELECT from that dataset, and lesRegister() binds the parent id and the fixed-condition
 * values before reading. An edit in setData() must pass the description's sjekk, is put into the
 * row, and then feltEndret and the save run in one transaction. nyRad() and slettRad() follow the
 * same pattern, and each success emits lagret().
 */
#include "registermodell.h"

#include "foundation/datasett.h"
#include "foundation/decimal4.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/transaksjon.h"

#include <optional>

namespace {

constexpr int JaNei = 4;

// Only TilSoppel maps to the recycle bin. Helt and HeltEtterSporsmal both delete outright at the
// base level; the question for HeltEtterSporsmal is asked in slettRad().
RedigerbarModell::Sletting slettemate(const Registerbeskrivelse &b)
{
    return b.sletting == Registerbeskrivelse::Sletting::TilSoppel ? RedigerbarModell::Sletting::TilSoppel
                                                                  : RedigerbarModell::Sletting::Helt;
}

QList<Datasettkolonne> felterFor(const Registerbeskrivelse &b)
{
    QList<Datasettkolonne> felter = b.felter;
    // The parent field may already be listed in another letter case. The comparison ignores case,
    // so the field is not added twice.
    const bool harForelder = std::any_of(felter.cbegin(), felter.cend(), [&b](const Datasettkolonne &f) {
        return f.navn.compare(b.forelderfelt, Qt::CaseInsensitive) == 0;
    });
    if (!b.forelderfelt.isEmpty() && !harForelder)
        felter << Datasettkolonne(b.forelderfelt);
    return felter;
}

}

Datasettbeskrivelse Registermodell::datasettbeskrivelse(const Registerbeskrivelse &beskrivelse)
{
    return RedigerbarModell::datasettbeskrivelse(beskrivelse.tabell, felterFor(beskrivelse), beskrivelse.kolonner,
                                                 slettemate(beskrivelse));
}

Registermodell::Registermodell(const QString &forbindelse, Registerbeskrivelse beskrivelse, QObject *parent)
    : RedigerbarModell(forbindelse, beskrivelse.tabell, felterFor(beskrivelse), beskrivelse.kolonner,
                       slettemate(beskrivelse), parent),
      m_forbindelse(forbindelse),
      m_beskrivelse(std::move(beskrivelse))
{
}

QSqlDatabase Registermodell::db() const
{
    return QSqlDatabase::database(m_forbindelse, false);
}

QString Registermodell::sql() const
{
    QStringList kolonner {QStringLiteral("Id")};
    // Id comes first, then the fields the dataset writes, then the editable columns that are not
    // computed. Each name appears once, ignoring case.
    for (const DatasettFelt &f : const_cast<Registermodell *>(this)->datasett().felter()) {
        if (!kolonner.contains(f.navn, Qt::CaseInsensitive))
            kolonner << f.navn;
    }
    for (const RedigerbarKolonne &k : m_beskrivelse.kolonner) {
        if (!k.beregnet && !k.felt.isEmpty() && !kolonner.contains(k.felt, Qt::CaseInsensitive))
            kolonner << k.felt;
    }
    QStringList vilkar;
    if (!m_beskrivelse.betingelse.isEmpty())
        vilkar << QStringLiteral("(") + m_beskrivelse.betingelse + QStringLiteral(")");
    // The parent filter uses the named value :forelder, which lesRegister() adds to the bound
    // values.
    if (!m_beskrivelse.forelderfelt.isEmpty())
        vilkar << m_beskrivelse.forelderfelt + QStringLiteral(" = :forelder");
    // Recycle-bin registers hide rows whose Deleted flag is set; NULL counts as not deleted.
    if (m_beskrivelse.sletting == Registerbeskrivelse::Sletting::TilSoppel)
        vilkar << QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)");
    // Table, column names and the condition come from the description; values are bound.
    QString sql = QStringLiteral("SELECT ") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + m_beskrivelse.tabell;
    if (!vilkar.isEmpty())
        sql += QStringLiteral(" WHERE ") + vilkar.join(QStringLiteral(" AND "));
    // Take a condition 'DatoFra >= :fra', the parent OrdningId, recycle-bin deletion and no
    // rekkefolge. The text then ends 'WHERE (DatoFra >= :fra) AND OrdningId = :forelder AND
    // (Deleted IS NULL OR Deleted = FALSE) ORDER BY Id'.
    return sql + QStringLiteral(" ORDER BY ")
        + (m_beskrivelse.rekkefolge.isEmpty() ? QStringLiteral("Id") : m_beskrivelse.rekkefolge);
}

bool Registermodell::lesRegister(int forelderId)
{
    // The parent is stored before reading so that nyRad() can give new rows this key. A forelderId
    // of 0 is stored as well.
    m_forelder = forelderId;
    // Starts from the fixed-condition values, so both sets of placeholders are bound from one map.
    QVariantMap verdier = m_betingelsesverdier;
    if (!m_beskrivelse.forelderfelt.isEmpty())
        verdier.insert(QStringLiteral(":forelder"), forelderId);
    settSql(sql(), verdier);
    return les();
}

bool Registermodell::avvis(const QString &melding)
{
    // An empty message shows nothing, which is how a sjekk answer of empty text drops an edit
    // silently. The result is always false, so callers can return it directly.
    if (!melding.isEmpty())
        meldingstjeneste().visFeil(melding);
    return false;
}

int Registermodell::nyRad()
{
    // A register tied to a parent refuses a new row until a parent with a positive id has been
    // read. This refusal shows no message.
    if (!m_beskrivelse.forelderfelt.isEmpty() && m_forelder <= 0)
        return -1;
    QVariantMap verdier = m_beskrivelse.nyeVerdier ? m_beskrivelse.nyeVerdier(*this) : QVariantMap();
    // The parent key is inserted after nyeVerdier, so it overrides any value that callback gave
    // the same field.
    if (!m_beskrivelse.forelderfelt.isEmpty())
        verdier.insert(m_beskrivelse.forelderfelt, m_forelder);
    const int rad = leggTil(verdier);
    if (rad < 0) {
        avvis(QStringLiteral("Får ikke lagt til raden.\n") + feil());
        return -1;
    }
    emit lagret();
    return rad;
}

bool Registermodell::slettRad(int rad, const QString &slettetAv)
{
    if (rad < 0 || rad >= rowCount())
        return false;
    // Rights are checked before the in-use check and the question, so a user without delete rights
    // is never asked.
    if (skrivebeskyttet() || !rettigheter().slette)
        return avvis(QStringLiteral("Du har ikke tilgang til å slette rader her."));
    const int radId = id(rad);
    const QSqlDatabase db = this->db();
    if (m_beskrivelse.iBruk) {
        const QString grunn = m_beskrivelse.iBruk(db, radId);
        if (!grunn.isEmpty())
            return avvis(grunn);
    }
    // Helt deletes without asking. Both other modes ask, using a default text when no question
    // callback is set.
    if (m_beskrivelse.sletting != Registerbeskrivelse::Sletting::Helt) {
        const QString sporsmal = m_beskrivelse.slettSporsmal ? m_beskrivelse.slettSporsmal(db, *this, rad)
                                                             : QStringLiteral("Vil du slette raden?");
        // Any answer other than SvarJa cancels without a message.
        if (meldingstjeneste().visMelding({sporsmal, m_beskrivelse.slettTittel, JaNei, QStringLiteral("IDNo")}) != SvarJa)
            return false;
    }
    std::optional<Transaksjon> transaksjon;
    if (!Transaksjon::erApen(db)) {
        transaksjon.emplace(db);
        if (!transaksjon->aktiv())
            return avvis(QStringLiteral("Får ikke slettet raden.\n") + transaksjon->feil());
    }
    QString feil;
    // slettes runs before the row goes, while the row's values can still be read from the model.
    if (m_beskrivelse.slettes && !m_beskrivelse.slettes(db, *this, rad, &feil))
        return avvis(QStringLiteral("Får ikke slettet raden.\n") + feil);
    // A recycle-bin delete stores the trimmed text of the description's name column as the entry's
    // name.
    const bool slettet = m_beskrivelse.sletting == Registerbeskrivelse::Sletting::TilSoppel
        ? flyttTilSoppel(rad, PostVerdi::tekst(verdi(rad, m_beskrivelse.soppelNavnefelt)).trimmed(),
                         m_beskrivelse.soppelSted, slettetAv)
        : slett(rad);
    // On failure, a transaction opened here is rolled back and the grid is re-read so it shows the
    // table as stored. The reason comes from the commit when the delete itself succeeded, and
    // otherwise from the model.
    if (!slettet || (transaksjon && !transaksjon->fullfor())) {
        const QString grunn = slettet ? transaksjon->feil() : this->feil();
        if (transaksjon)
            transaksjon->rullTilbake();
        les();
        return avvis(QStringLiteral("Får ikke slettet raden.\n") + grunn);
    }
    emit lagret();
    return true;
}

QVariant Registermodell::data(const QModelIndex &index, int role) const
{
    const QVariant v = RedigerbarModell::data(index, role);
    // A four-decimal number is edited as a plain number.
    if (role == Qt::EditRole && index.isValid()) {
        // When the column's field is not in the dataset the index is below 0, and the value passes
        // unchanged.
        const int i = const_cast<Registermodell *>(this)->datasett().feltIndeks(kolonner().value(index.column()).felt);
        if (i >= 0 && const_cast<Registermodell *>(this)->datasett().felter()[i].type == FeltType::Desimal && !v.isNull())
            return Decimal4::fromVariant(v).toDouble();
    }
    return v;
}

bool Registermodell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Display-role writes, invalid indexes and cells that are neither editable nor checkable go
    // straight to the base class, with no check and no save.
    if (!index.isValid() || role == Qt::DisplayRole || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return RedigerbarModell::setData(index, value, role);
    const int rad = index.row();
    const QString felt = kolonner().value(index.column()).felt;
    if (m_beskrivelse.sjekk) {
        // nullopt lets the value through. Any text refuses it, even an empty one, and avvis()
        // shows the text only when it is not empty.
        const std::optional<QString> svar = m_beskrivelse.sjekk(*this, rad, felt, value);
        if (svar)
            return avvis(*svar);
    }
    // At this point the value is only in the dataset row; nothing is stored until LagreOgLogg
    // below.
    if (!RedigerbarModell::setData(index, value, role))
        return avvis(feil());
    const QSqlDatabase db = this->db();
    QString grunn;
    bool ok = true;
    {
        // The transaction lives only in this block, so a transaction opened here no longer exists
        // when avbryt() and les() run on failure.
        std::optional<Transaksjon> transaksjon;
        if (!Transaksjon::erApen(db)) {
            transaksjon.emplace(db);
            ok = transaksjon->aktiv();
            if (!ok)
                grunn = transaksjon->feil();
        }
        // feltEndret runs before the save, so fields it sets on the row are written in the same
        // save.
        if (ok && m_beskrivelse.feltEndret)
            ok = m_beskrivelse.feltEndret(db, datasett(), felt, &grunn);
        if (ok) {
            ok = LagreOgLogg(datasett(), true);
            if (!ok)
                grunn = datasett().feilmelding();
        }
        if (ok && transaksjon) {
            ok = transaksjon->fullfor();
            if (!ok)
                grunn = transaksjon->feil();
        }
    }
    if (!ok) {
        // Nothing of the change is stored: the row as it is in the table.
        datasett().avbryt();
        les();
        return avvis(QStringLiteral("Får ikke lagret endringen.\n") + grunn);
    }
    emit lagret();
    return true;
}
