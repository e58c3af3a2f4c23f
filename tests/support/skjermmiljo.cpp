/*
 * Builds the session a test screen runs in: the shared data object on the test database's
 * connection, the form registry read from that database, a navigator and a context built over
 * members of this object, and a fixed administrator whose access rules are set last. verdi and
 * kjor run prepared statements with named parameters on the test database, for checks.
 */
#include "skjermmiljo.h"

#include "participants/deltakeropprettelse.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

Skjermmiljo::Skjermmiljo(TestDatabase &db, const QList<TTilgang> &regler)
    : m_db(db),
      m_data(db.db().connectionName()),
      m_register(SkjemaRegister::RegistrerSkjema(db.db())),
      m_navigator(m_register ? *m_register : m_tomtRegister, m_tilgang, m_fabrikk, m_vindu),
      m_kontekst(okt(), m_navigator, m_sporer, m_kommandoer, m_fabrikk)
{
    // The post check captures this and reads m_tilgang and m_bruker.Id only when it is called, so
    // it sees the values the body assigns below.
    m_navigator.settRedigeringsokt(&m_sporerOkt);
    m_navigator.settPostsjekk([this](const QString &kode, int id) {
        return Posttilgang(m_data.db(), m_tilgang, m_bruker.Id).vurder(kode, id);
    });
    // User-scope native settings go to this session's temporary folder, so window placement
    // written by screens stays out of the real user settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_innstillinger.path());
    m_bruker.Id = 1;
    m_bruker.Navn = QStringLiteral("admin");
    m_bruker.FulltNavn = QStringLiteral("Ada Administrator");
    m_bruker.KontaktId = 1;
    m_bruker.AvdelingId = -1;
    m_bruker.Tilgang = 1;
    m_prog = TProg::medFasteVerdier();
    // The rules are built last, from the department (-1) and contact (1) just set on m_bruker.
    m_tilgang = TilgangsRegler(regler, m_bruker.AvdelingId, m_bruker.KontaktId);
}

SkjermOkt Skjermmiljo::okt()
{
    // As for the navigator, the registry falls back to m_tomtRegister when none could be read from
    // the database.
    SkjermOkt okt {m_data, m_bruker, m_prog, m_tilgang, m_register ? *m_register : m_tomtRegister, m_meldinger,
                   m_oppslag};
    // As the catalog sets it for the main window.
    okt.opprettDeltaker = [&data = m_data](const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId,
                                           int avdelingId, QString *feil) {
        // The lambda holds a reference to m_data, so a returned SkjermOkt is usable only while
        // this object lives. The lookups are reloaded only for a positive id; any other id is
        // passed back as it is.
        const int id = Deltakeropprettelse::opprett(db, {kontaktId, eierId, ansvarligId, avdelingId}, feil);
        if (id > 0)
            Deltakeropprettelse::lesOppslagIgjen(data);
        return id;
    };
    return okt;
}

TTilgang Skjermmiljo::alt()
{
    TTilgang t;
    t.Modul = QStringLiteral("-1");
    t.Vis = t.Ny = t.Slett = t.Rediger = true;
    return t;
}

TTilgang Skjermmiljo::regel(const QString &modul, bool vis, bool ny, bool slett, bool rediger)
{
    TTilgang t;
    t.Modul = modul;
    t.Avdeling = -1;
    t.Eier = -1;
    t.Vis = vis;
    t.Ny = ny;
    t.Slett = slett;
    t.Rediger = rediger;
    return t;
}

// Values bind by placeholder name, for example {":id", 3} for ":id" in the statement. A failing
// exec or an empty result gives an invalid QVariant.
QVariant Skjermmiljo::verdi(const QString &sql, const QVariantMap &parametre) const
{
    QSqlQuery q(m_db.db());
    q.prepare(sql);
    for (auto it = parametre.cbegin(); it != parametre.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

// Unlike verdi, a statement that fails to prepare returns false here before anything is bound.
bool Skjermmiljo::kjor(const QString &sql, const QVariantMap &parametre) const
{
    QSqlQuery q(m_db.db());
    if (!q.prepare(sql))
        return false;
    for (auto it = parametre.cbegin(); it != parametre.cend(); ++it)
        q.bindValue(it.key(), it.value());
    return q.exec();
}
