/*
 * Builds the form registry from three queries run in order: forms from s_Skjema, then built-in
 * reports from s_Rapport appended after them, then the titles of the merge-field selections. If
 * any query fails, the whole load stops and the caller gets nothing. The lookups walk the list in
 * order and return the first entry whose trimmed code or screen name matches, ignoring case, so a
 * later duplicate is never found.
 */
#include "skjemaregister.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/logfile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Ordered by Id, so the registry keeps table order, and that order decides which entry a lookup
// finds first when codes repeat.
const QString SkjemaSql = QStringLiteral(
    "SELECT Kode, Navn, Ny, NyTekst, Slett, SlettTekst, VisVideo, VideoTekst, IkonNr, SkjemaNavn, LstTilgang "
    "FROM s_Skjema ORDER BY Id");
// A built-in report is registered under its report code, held in Navn.
const QString RapportSql = QStringLiteral("SELECT Navn FROM s_Rapport ORDER BY Id");
// The inner join leaves out any selection whose definition row is missing, so its title lookup
// later gives empty.
const QString FlettefeltUtvalgSql = QStringLiteral(
    "SELECT fu.Id, fud.Tittel FROM s_FlettefeltUtvalg fu INNER JOIN s_FlettefeltUtvalgDef fud ON fud.Id = fu.UtvalgDefId "
    "ORDER BY fu.Id, fud.Tittel");

bool kjor(QSqlQuery &q, const QString &sql)
{
    // Each result is read once from start to end, so the driver need not keep rows for scrolling
    // back.
    q.setForwardOnly(true);
    // The error is logged here, so callers only have to give up.
    if (!q.exec(sql)) {
        loggSqlFeil(sql, q.lastError());
        return false;
    }
    return true;
}

TSkjemaRec skjemaFraRad(const QSqlRecord &r)
{
    using namespace PostVerdi;
    TSkjemaRec s;
    s.Kode = tekst(r.value(QStringLiteral("Kode")));
    // The category comes from the code alone and is not read from the table.
    s.Kategori = TSkjemaRec::kategoriForKode(s.Kode);
    s.Navn = tekst(r.value(QStringLiteral("Navn")));
    s.Ny = logisk(r.value(QStringLiteral("Ny")));
    s.NyTekst = tekst(r.value(QStringLiteral("NyTekst")));
    s.Slett = logisk(r.value(QStringLiteral("Slett")));
    s.SlettTekst = tekst(r.value(QStringLiteral("SlettTekst")));
    s.VisVideo = logisk(r.value(QStringLiteral("VisVideo")));
    s.VideoTekst = tekst(r.value(QStringLiteral("VideoTekst")));
    s.IkonNr = heltall(r.value(QStringLiteral("IkonNr")));
    s.SkjemaNavn = tekst(r.value(QStringLiteral("SkjemaNavn")));
    s.LstTilgang = logisk(r.value(QStringLiteral("LstTilgang")));
    return s;
}

}

std::optional<SkjemaRegister> SkjemaRegister::RegistrerSkjema(const QSqlDatabase &db)
{
    // Every entry is kept, however many the tables hold: a screen left out
    // of the registry could not be opened at all.
    QList<TSkjemaRec> poster;

    SkrivLogg(QStringLiteral("Registrere skjema starter"), 3);
    {
        QSqlQuery q(db);
        if (!kjor(q, SkjemaSql))
            return std::nullopt;
        while (q.next())
            poster.append(skjemaFraRad(q.record()));
        // next() returns false both at the end and on a fetch error, and lastError tells the two
        // apart, so a half-read table is not taken as complete.
        if (q.lastError().isValid()) {
            loggSqlFeil(SkjemaSql, q.lastError());
            return std::nullopt;
        }
    }
    SkrivLogg(QStringLiteral("Registrere skjema ferdig"), 3);

    SkrivLogg(QStringLiteral("Registrere rapporter starter"), 3);
    {
        QSqlQuery q(db);
        if (!kjor(q, RapportSql))
            return std::nullopt;
        while (q.next()) {
            TSkjemaRec s;
            s.Kode = PostVerdi::tekst(q.value(0));
            s.Kategori = SkjemaKategori::Rapport;
            // The screen name is "skj" plus the report code, so report "Faktura" is shown by
            // "skjFaktura". Every other field keeps its default.
            s.SkjemaNavn = QStringLiteral("skj") + s.Kode;
            poster.append(s);
        }
        if (q.lastError().isValid()) {
            loggSqlFeil(RapportSql, q.lastError());
            return std::nullopt;
        }
    }
    SkrivLogg(QStringLiteral("Registrere rapporter fullført"), 3);

    // The report parameter table is the session's (SkjermKontekst::rapport),
    // named when the session is made.
    SkrivLogg(QStringLiteral("Registrere utvalg for flettefelt starter"), 3);
    QList<QPair<int, QString>> titler;
    {
        QSqlQuery q(db);
        if (!kjor(q, FlettefeltUtvalgSql))
            return std::nullopt;
        while (q.next())
            titler.append({PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1))});
    }
    SkrivLogg(QStringLiteral("Registrere utvalg for flettefelt fullført"), 3);

    // The registry is built only after all three queries succeeded, so a failure never hands back
    // a partial registry.
    SkjemaRegister register_(std::move(poster));
    register_.settFlettefeltUtvalg(std::move(titler));
    return register_;
}

const TSkjemaRec *SkjemaRegister::FinnSkjema(const QString &kode) const
{
    const QString k = kode.trimmed();
    if (k.isEmpty())
        return nullptr;
    for (const TSkjemaRec &s : m_poster) {
        if (s.Kode.compare(k, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const TSkjemaRec *SkjemaRegister::FinnSkjemaNavn(const QString &skjemaNavn) const
{
    const QString n = skjemaNavn.trimmed();
    if (n.isEmpty())
        return nullptr;
    for (const TSkjemaRec &s : m_poster) {
        if (s.SkjemaNavn.compare(n, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QString SkjemaRegister::flettefeltUtvalgTittel(int id) const
{
    // Ids below 1 name no selection.
    if (id < 1)
        return {};
    // A linear search; the first pair with the Id wins.
    for (const auto &[utvalgId, tittel] : m_flettefeltUtvalg)
        if (utvalgId == id)
            return tittel;
    return {};
}
