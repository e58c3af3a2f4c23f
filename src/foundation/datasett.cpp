#include "datasett.h"

#include "logfile.h"
#include "secretmask.h"
#include "sqlparametre.h"
#include "sqlidentifikator.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString databasensMelding(const QSqlError &error)
{
    const QString tekst = error.databaseText().trimmed();
    return tekst.isEmpty() ? error.text().trimmed() : tekst;
}

// Types a row without key is recognised by; floating point, timestamps and
// large objects do not compare reliably across the engines.
bool sammenlignbar(FeltType type)
{
    return type == FeltType::Tekst || type == FeltType::Heltall || type == FeltType::Dato;
}

} // namespace

Datasett::Datasett(const QString &forbindelse, const QString &tabell, const QString &nokkelkolonne,
                   const QList<DatasettFelt> &felter, QObject *parent)
    : QObject(parent), m_forbindelse(forbindelse), m_tabell(tabell), m_nokkelkolonne(nokkelkolonne), m_felter(felter)
{
    if (!m_nokkelkolonne.isEmpty() && feltIndeks(m_nokkelkolonne) < 0)
        m_felter.prepend(DatasettFelt::beskriv(m_nokkelkolonne, m_nokkelkolonne, FeltType::Heltall));
    m_gyldig = SqlIdentifikator::gyldig(m_tabell) && !m_felter.isEmpty();
    for (const DatasettFelt &felt : std::as_const(m_felter))
        m_gyldig = m_gyldig && SqlIdentifikator::gyldig(felt.navn) && felt.type != FeltType::Ukjent;
}

int Datasett::feltIndeks(const QString &navn) const
{
    for (int i = 0; i < m_felter.size(); ++i) {
        if (m_felter[i].navn.compare(navn, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Datasett::verdi(const QString &felt) const
{
    const int i = feltIndeks(felt);
    return i < 0 ? QVariant() : m_felter[i].ny;
}

QVariant Datasett::gammelVerdi(const QString &felt) const
{
    const int i = feltIndeks(felt);
    return i < 0 ? QVariant() : m_felter[i].gammel;
}

QVariant Datasett::nokkel() const
{
    return m_nokkelkolonne.isEmpty() ? QVariant() : verdi(m_nokkelkolonne);
}

QString Datasett::kolonneliste() const
{
    QStringList navn;
    for (const DatasettFelt &felt : m_felter)
        navn << felt.navn;
    return navn.join(QStringLiteral(", "));
}

bool Datasett::feil(const QString &melding, const QString &sql)
{
    m_feil = melding;
    if (!sql.isEmpty())
        SkrivLogg(maskerHemmeligheter(QStringLiteral("*** Feil ved kjøring av sql: ") + m_tabell + QLatin1Char('\n') + sql), 0);
    return false;
}

bool Datasett::avvisSkriving()
{
    return feil(QStringLiteral("Du har bare lesetilgang her. Endringen er ikke gjort."));
}

void Datasett::settSkrivebeskyttet(bool skrivebeskyttet)
{
    if (skrivebeskyttet && redigeres())
        avbryt();
    m_skrivebeskyttet = skrivebeskyttet;
}

void Datasett::settTilstand(Tilstand tilstand)
{
    if (m_tilstand == tilstand)
        return;
    m_tilstand = tilstand;
    emit tilstandEndret(tilstand);
}

bool Datasett::lesRad(const QString &hvor, const QVariantList &verdier)
{
    m_feil.clear();
    if (!m_gyldig)
        return feil(QStringLiteral("Ugyldig tabell- eller feltnavn i datasettet for ") + m_tabell);
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad hentes."));
    const QString sql = QStringLiteral("SELECT ") + kolonneliste() + QStringLiteral(" FROM ") + m_tabell + hvor;
    QSqlQuery query(QSqlDatabase::database(m_forbindelse, false));
    query.setForwardOnly(true);
    if (!SqlParametre(verdier).kjor(query, sql))
        return feil(databasensMelding(query.lastError()), sql);
    if (!query.next())
        return feil(QStringLiteral("Finner ikke raden i ") + m_tabell + QLatin1Char('.'));
    QSqlRecord rad = query.record();
    if (query.next())
        return feil(QStringLiteral("Flere rader enn ventet i ") + m_tabell + QLatin1Char('.'));
    query.finish();
    return visRad(rad);
}

bool Datasett::hent(const QVariant &nokkel)
{
    if (m_nokkelkolonne.isEmpty())
        return feil(QStringLiteral("Tabellen ") + m_tabell + QStringLiteral(" har ingen nøkkel."));
    const DatasettFelt &nokkelfelt = m_felter[feltIndeks(m_nokkelkolonne)];
    return lesRad(QStringLiteral(" WHERE ") + m_nokkelkolonne + QStringLiteral(" = ?"), {nokkelfelt.tilSql(nokkel)});
}

bool Datasett::hentEneste()
{
    return lesRad(QString(), {});
}

bool Datasett::visRad(const QSqlRecord &rad)
{
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad vises."));
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = felt.normaliser(rad.value(felt.navn));
        felt.ny = felt.gammel;
    }
    m_harRad = true;
    m_feil.clear();
    emit radVist();
    return true;
}

bool Datasett::visIngenRad()
{
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad vises."));
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = QVariant();
        felt.ny = QVariant();
    }
    m_harRad = false;
    m_feil.clear();
    emit radVist();
    return true;
}

bool Datasett::rediger()
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    if (redigeres())
        return true;
    if (!m_harRad)
        return feil(QStringLiteral("Det finnes ingen rad å redigere."));
    settTilstand(Tilstand::Rediger);
    return true;
}

bool Datasett::settInn()
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en ny rad legges til."));
    m_forInnsetting = m_felter;
    m_haddeRadForInnsetting = m_harRad;
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = QVariant();
        felt.ny = QVariant();
    }
    m_harRad = false;
    settTilstand(Tilstand::SettInn);
    return true;
}

bool Datasett::settVerdi(const QString &felt, const QVariant &verdi)
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    const int i = feltIndeks(felt);
    if (i < 0)
        return feil(QStringLiteral("Feltet ") + felt + QStringLiteral(" finnes ikke i ") + m_tabell + QLatin1Char('.'));
    if (!redigeres() && !rediger())
        return false;
    const QVariant ny = m_felter[i].normaliser(verdi);
    if (DatasettFelt::likeVerdier(ny, m_felter[i].ny))
        return true;
    m_felter[i].ny = ny;
    emit verdiEndret(m_felter[i].navn);
    return true;
}

bool Datasett::post()
{
    m_feil.clear();
    if (m_skrivebeskyttet)
        return avvisSkriving();
    if (!redigeres())
        return true;
    if (!m_gyldig)
        return feil(QStringLiteral("Ugyldig tabell- eller feltnavn i datasettet for ") + m_tabell);
    return m_tilstand == Tilstand::Rediger ? oppdater() : leggTil();
}

bool Datasett::oppdater()
{
    QStringList sett;
    QVariantList verdier;
    for (const DatasettFelt &felt : std::as_const(m_felter)) {
        if (felt.endret()) {
            sett << felt.navn + QStringLiteral(" = ?");
            verdier << felt.tilSql(felt.ny);
        }
    }
    if (!sett.isEmpty()) {
        QStringList hvor;
        QVariantList hvorVerdier;
        if (!m_nokkelkolonne.isEmpty()) {
            const DatasettFelt &nokkelfelt = m_felter[feltIndeks(m_nokkelkolonne)];
            hvor << m_nokkelkolonne + QStringLiteral(" = ?");
            hvorVerdier << nokkelfelt.tilSql(nokkelfelt.gammel);
        } else {
            for (const DatasettFelt &felt : std::as_const(m_felter)) {
                if (!sammenlignbar(felt.type))
                    continue;
                if (felt.gammel.isNull()) {
                    hvor << felt.navn + QStringLiteral(" IS NULL");
                } else {
                    hvor << felt.navn + QStringLiteral(" = ?");
                    hvorVerdier << felt.tilSql(felt.gammel);
                }
            }
        }
        const QString betingelse = hvor.isEmpty() ? QString() : QStringLiteral(" WHERE ") + hvor.join(QStringLiteral(" AND "));
        const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);

        if (m_nokkelkolonne.isEmpty()) {
            // Without a key the old values must point out exactly one row.
            const QString telling = QStringLiteral("SELECT COUNT(*) FROM ") + m_tabell + betingelse;
            QSqlQuery query(db);
            if (!SqlParametre(hvorVerdier).kjor(query, telling) || !query.next())
                return feil(databasensMelding(query.lastError()), telling);
            if (query.value(0).toLongLong() != 1)
                return feil(QStringLiteral("Raden i ") + m_tabell
                            + QStringLiteral(" er endret av en annen bruker eller finnes ikke lenger. Endringen er ikke lagret."));
        }

        const QString sql = QStringLiteral("UPDATE ") + m_tabell + QStringLiteral(" SET ") + sett.join(QStringLiteral(", ")) + betingelse;
        QSqlQuery query(db);
        if (!SqlParametre(verdier + hvorVerdier).kjor(query, sql))
            return feil(databasensMelding(query.lastError()), sql);
        if (query.numRowsAffected() == 0)
            return feil(QStringLiteral("Raden i ") + m_tabell + QStringLiteral(" finnes ikke lenger. Endringen er ikke lagret."));
    }
    for (DatasettFelt &felt : m_felter)
        felt.gammel = felt.ny;
    settTilstand(Tilstand::Bla);
    return true;
}

bool Datasett::leggTil()
{
    QStringList kolonner;
    QStringList plasser;
    QVariantList verdier;
    for (const DatasettFelt &felt : std::as_const(m_felter)) {
        if (felt.ny.isNull())
            continue;
        kolonner << felt.navn;
        plasser << QStringLiteral("?");
        verdier << felt.tilSql(felt.ny);
    }
    QString sql = QStringLiteral("INSERT INTO ") + m_tabell;
    if (kolonner.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + plasser.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!m_nokkelkolonne.isEmpty())
        sql += QStringLiteral(" RETURNING ") + m_nokkelkolonne;

    QSqlQuery query(QSqlDatabase::database(m_forbindelse, false));
    if (!SqlParametre(verdier).kjor(query, sql))
        return feil(databasensMelding(query.lastError()), sql);
    QVariant nyNokkel;
    if (!m_nokkelkolonne.isEmpty()) {
        nyNokkel = query.next() ? query.value(0) : query.lastInsertId();
        m_felter[feltIndeks(m_nokkelkolonne)].ny = m_felter[feltIndeks(m_nokkelkolonne)].normaliser(nyNokkel);
    }
    query.finish();

    for (DatasettFelt &felt : m_felter)
        felt.gammel = felt.ny;
    m_harRad = true;
    m_forInnsetting.clear();
    m_tilstand = Tilstand::Bla;
    // Read the row back so defaults filled in by the database show.
    if (!nyNokkel.isNull() && !hent(nyNokkel))
        m_feil.clear();
    emit tilstandEndret(m_tilstand);
    return true;
}

void Datasett::avbryt()
{
    m_feil.clear();
    if (m_tilstand == Tilstand::SettInn) {
        m_felter = m_forInnsetting;
        m_harRad = m_haddeRadForInnsetting;
        m_forInnsetting.clear();
    } else {
        for (DatasettFelt &felt : m_felter)
            felt.ny = felt.gammel;
    }
    settTilstand(Tilstand::Bla);
    emit radVist();
}
