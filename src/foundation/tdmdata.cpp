/*
 * Holds the named lookup queries of a session. The constructor creates one Sporring per OppslagSql
 * entry plus two extra; this object owns them and stores them by name. InitSQL fills most of them
 * at once and marks the rest as pending in m_ventende. oppslag() clears a pending mark by running
 * that query on the first request. InitSQL also builds the municipality list and the postal
 * register, and the SQL helpers forward to sqlrutiner on the named connection.
 */
#include "tdmdata.h"

#include "logfile.h"
#include "oppslagsql.h"
#include "sqlrutiner.h"

TdmData::TdmData(const QString &forbindelse, QObject *parent) : QObject(parent), m_forbindelse(forbindelse)
{
    for (const OppslagSql &oppslag : OppslagSql::alle())
        lag(oppslag.navn, oppslag.sql);
    lag(QStringLiteral("sqlStillist"), OppslagSql::Stillist);
    lag(QStringLiteral("sqlPostNrInfo"), OppslagSql::PostNrInfo);
}

QSqlDatabase TdmData::db() const
{
    // The false argument fetches the named connection without opening it.
    return QSqlDatabase::database(m_forbindelse, false);
}

Sporring *TdmData::lag(const QString &navn, const QString &sql)
{
    auto *sporring = new Sporring(navn, m_forbindelse, this);
    sporring->settSql(sql);
    m_oppslag.insert(navn, sporring);
    return sporring;
}

Sporring *TdmData::oppslag(const QString &navn) const
{
    Sporring *sporring = m_oppslag.value(navn, nullptr);
    // Asked for once: a list that fails is logged and stays empty, as at login.
    if (sporring && m_ventende.remove(navn))
        AktiverSQL(*sporring);
    return sporring;
}

bool TdmData::oppdaterOppslag(const QString &navn)
{
    // A pending list is read fresh on first use anyway, so it counts as updated without a query.
    if (m_ventende.contains(navn))
        return true;
    Sporring *sporring = oppslag(navn);
    return sporring && AktiverSQL(*sporring);
}

bool TdmData::apneDirekte(Sporring &sporring)
{
    if (sporring.apne())
        return true;
    // Unlike the shared lists, a failure here is kept in m_feil for feilmelding() and logged at
    // level 0 together with the SQL text.
    m_feil = sporring.navn() + QStringLiteral(": ") + sporring.feil();
    SkrivLogg(QStringLiteral("*** Feil ved aktivering av sql: ") + sporring.navn() + QStringLiteral("\nSpørring: ")
                  + sporring.sql().trimmed() + QStringLiteral("\nFeilmelding: ") + sporring.feil(),
              0);
    return false;
}

bool TdmData::lesKommuner()
{
    // The list is cleared first, so a failed read leaves it empty rather than holding the old
    // list.
    m_kommuner.clear();
    Sporring sql(QStringLiteral("sql"), m_forbindelse);
    sql.settSql(OppslagSql::Kommuner);
    if (!apneDirekte(sql))
        return false;
    for (int rad = 0; rad < sql.antall(); ++rad)
        m_kommuner.append({sql.verdi(rad, QStringLiteral("Kommunenr")).toString().trimmed(),
                           sql.verdi(rad, QStringLiteral("Kommunenavn")).toString().trimmed()});
    return true;
}

void TdmData::byggPostregister()
{
    const Sporring *sporring = oppslag(QStringLiteral("sqlPostNrSted"));
    QList<Poststed> steder;
    // Going through oppslag() fills sqlPostNrSted here if InitSQL left it for first use.
    steder.reserve(sporring->antall());
    for (int rad = 0; rad < sporring->antall(); ++rad)
        steder.append({sporring->verdi(rad, QStringLiteral("PostNr")).toString().trimmed(),
                       sporring->verdi(rad, QStringLiteral("Poststed")).toString().trimmed(),
                       sporring->verdi(rad, QStringLiteral("KommuneNr")).toString().trimmed()});
    m_postregister = Postregister(std::move(steder));
}

bool TdmData::InitSQL(const QDate &idag)
{
    m_feil.clear();
    m_ventende.clear();
    SkrivLogg(QStringLiteral("Starter InitSQL .."), 3);
    int gruppe = 0;
    for (const OppslagSql &oppslag : OppslagSql::alle()) {
        // A group log line is written each time the group number changes. Entries of group 0 get
        // none, since gruppe starts at 0.
        if (oppslag.gruppe != gruppe) {
            gruppe = oppslag.gruppe;
            SkrivLogg(OppslagSql::gruppeLinje(gruppe), 3);
        }
        Sporring *sporring = m_oppslag.value(oppslag.navn);
        // Queries that use :idag get the date bound again on every InitSQL, so a new day is picked
        // up.
        if (oppslag.brukerIdag())
            sporring->settSql(oppslag.sql, QVariantMap{{QStringLiteral(":idag"), idag}});
        if (oppslag.vedForsteBruk) {
            // Read afresh on first use, also after a second InitSQL.
            sporring->lukk();
            m_ventende.insert(oppslag.navn);
        } else {
            AktiverSQL(*sporring);
        }
    }
    // The postal register is built before the three direct reads that follow. Those reads
    // short-circuit, so the first failure ends InitSQL and is the one m_feil names.
    byggPostregister();
    // Unlike the lists above, a failure here stops the start.
    if (!apneDirekte(*oppslag(QStringLiteral("sqlStillist"))) || !apneDirekte(*oppslag(QStringLiteral("sqlPostNrInfo")))
        || !lesKommuner())
        return false;
    SkrivLogg(QStringLiteral("Ferdig med initiering av lookup-SQLer"), 3);
    return true;
}

bool TdmData::KjorSql(const QString &sql, const SqlParametre &parametre, QString *feil) const
{
    return ::KjorSql(db(), sql, parametre, feil);
}

QString TdmData::DLookup(const QString &uttrykk, const QString &domene, const QString &kriterium,
                         const SqlParametre &parametre) const
{
    return ::DLookup(db(), uttrykk, domene, kriterium, parametre);
}
