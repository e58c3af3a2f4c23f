/*
 * Holds the postal register as a list, which last replaces as a whole from the database and finn
 * searches with a linear scan. finn decides from the first character whether the text is a code or
 * a place name. It collects each postal code containing the first four characters once. The result
 * is then one match, several, an unknown four-digit code or nothing.
 */
#include "postregister.h"

#include "logfile.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

Postregister::Postregister(QList<Poststed> steder)
    : m_steder(std::move(steder))
{
}

bool Postregister::last(const QSqlDatabase &db, QString *feil)
{
    const QString sql = QStringLiteral("SELECT PostNr, Poststed, KommuneNr FROM s_Poststed ORDER BY PostNr");
    QSqlQuery query(db);
    // Forward-only, since the rows are read once and in order.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        const QString melding = QStringLiteral("Kunne ikke lese postnummerregisteret: ") + query.lastError().text();
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + sql + QLatin1Char('\n') + query.lastError().text(), 0);
        if (feil)
            *feil = melding;
        return false;
    }
    // Built apart and moved in only at the end, so m_steder never holds a half-read register.
    QList<Poststed> steder;
    while (query.next()) {
        steder.append(Poststed {query.value(0).toString().trimmed(), query.value(1).toString().trimmed(),
                                query.value(2).toString().trimmed()});
    }
    m_steder = std::move(steder);
    return true;
}

PoststedTreff Postregister::finn(const QString &tekst) const
{
    PoststedTreff treff;
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return treff;

    const QChar forste = t.front();
    const bool erKode = forste >= QLatin1Char('0') && forste <= QLatin1Char('9');
    // Only four characters count: "Trondheim" searches "TRON" and "70301" searches "7030".
    const QString soek = erKode ? t.left(4) : t.left(4).toUpper();
    QSet<QString> sett;
    for (const Poststed &sted : m_steder) {
        const bool passer = erKode ? sted.PostNr.contains(soek) : sted.Sted.toUpper().contains(soek);
        // The set keeps the first row of each postal code, so a code listed under several places
        // counts as one candidate.
        if (passer && !sett.contains(sted.PostNr)) {
            sett.insert(sted.PostNr);
            treff.kandidater.append(sted);
        }
    }

    if (treff.kandidater.size() == 1) {
        treff.utfall = PoststedTreff::Utfall::Funnet;
        treff.tekst = treff.kandidater.front().PostNr + QLatin1Char(' ') + treff.kandidater.front().Sted;
    } else if (treff.kandidater.size() > 1) {
        treff.utfall = PoststedTreff::Utfall::FlereKandidater;
    } else if (t.size() == 4 && erKode && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        // Only digits are kept as an unknown code: four letters of a place
        // name that matches nothing are no postal code to store.
        treff.utfall = PoststedTreff::Utfall::UkjentKode;
        // "9999" gives "9999 <Ukjent>", whose first four characters postNr hands back as the code
        // to store.
        treff.tekst = t + QStringLiteral(" <Ukjent>");
    }
    return treff;
}
