/*
 * Fills the user panel. sql() builds one statement that takes today's date through :fra1 and
 * :til1. oppdater() reads it through les(), turns each result row into the seven display columns,
 * sorts by name and hands rows and ids to settRader(). radFor() then searches the loaded rows for
 * a user id. When the Klokke is set, it replaces the system time both for the bound date and for
 * the login check.
 */
#include "brukeroversikt.h"

#include "participants/aktivavtale.h"
#include "shell/innloggetstatus.h"

#include "foundation/norskrekkefolge.h"
#include "foundation/sqlvalue.h"

#include <algorithm>

Brukeroversikt::Brukeroversikt(const QString &forbindelse, Klokke klokke, QObject *parent)
    : Panelmodell(forbindelse,
                  {QStringLiteral("Id"), QStringLiteral("Navn"), QStringLiteral("Innlogget"), QStringLiteral("Avdeling"),
                   QStringLiteral("Antall oppgaver"), QStringLiteral("Antall på tiltak"), QStringLiteral("Pålogginger")},
                  parent),
      m_klokke(std::move(klokke))
{
}

QString Brukeroversikt::sql()
{
    // The current agreements are read once (g); an agreement counts once
    // per staff member even when the member is both responsible and work
    // leader on it.
    const QString aktiv = AktivAvtale::sql(QStringLiteral("a"), QStringLiteral("d"), QStringLiteral(":fra1"), QStringLiteral(":til1"));
    // oppdater() reads the result columns by position: 0 id, 1 login name, 2–3 first and last
    // name, 4–5 the values passed to InnloggetStatus, 6 blocked, 7 department, 8–10 the three
    // counts. Each count comes from a subquery grouped beforehand and LEFT JOINed, so a user with
    // none gets 0 through COALESCE. In p, K2 is counted only when it differs from K1, so a member
    // in both roles counts the agreement once.
    return QStringLiteral(
               "WITH g AS (SELECT a.Kontakt1Id AS K1, a.Kontakt2Id AS K2 "
               "FROM d_Avtale a JOIN d_Deltaker d ON d.Id = a.DeltakerId "
               "WHERE (a.Deleted IS NULL OR a.Deleted = FALSE) AND (d.Deleted IS NULL OR d.Deleted = FALSE) AND ")
        + aktiv
        + QStringLiteral(
               ") SELECT b.Id, b.Brukernavn, k.Fornavn, k.Etternavn, b.Innlogget, b.SisteLivstegn, b.Sperret, v.Navn, "
               "COALESCE(t.Antall, 0), COALESCE(p.Antall, 0), COALESCE(l.Antall, 0) "
               "FROM d_Bruker b JOIN d_Deltaker s ON s.Id = b.KontaktId JOIN d_Kontakt k ON k.Id = s.KontaktId "
               "LEFT JOIN d_Avdeling v ON v.Id = b.AvdelingId "
               "LEFT JOIN (SELECT BrukerId, COUNT(*) AS Antall FROM d_Logg WHERE Oppgave = TRUE "
               "AND COALESCE(Utfort, FALSE) = FALSE AND (Deleted IS NULL OR Deleted = FALSE) GROUP BY BrukerId) t "
               "ON t.BrukerId = b.Id "
               "LEFT JOIN (SELECT x.AnsattId, COUNT(*) AS Antall FROM (SELECT K1 AS AnsattId FROM g WHERE K1 IS NOT NULL "
               "UNION ALL SELECT K2 FROM g WHERE K2 IS NOT NULL AND (K1 IS NULL OR K2 <> K1)) x "
               "GROUP BY x.AnsattId) p ON p.AnsattId = b.KontaktId "
               "LEFT JOIN (SELECT BrukerId, COUNT(*) AS Antall FROM d_BrukerLogg WHERE Handling = 1 GROUP BY BrukerId) l "
               "ON l.BrukerId = b.Id "
               "WHERE (b.Deleted IS NULL OR b.Deleted = FALSE) AND (b.Synlig IS NULL OR b.Synlig = TRUE)");
}

void Brukeroversikt::oppdater()
{
    // An empty Klokke falls back to the system clock.
    const QDateTime naa = m_klokke ? m_klokke() : QDateTime::currentDateTime();
    const QDate idag = naa.date();
    const QVariantMap verdier {{QStringLiteral(":fra1"), SqlValue::date(idag)}, {QStringLiteral(":til1"), SqlValue::date(idag)}};
    const auto rader = les(sql(), SqlParametre(verdier));
    if (!rader) {
        tom();
        return;
    }
    QList<QVariantList> vist;
    for (const QVariantList &r : *rader) {
        // First and last name are trimmed and joined, then trimmed again, so a missing part leaves
        // no stray space. With neither part, the login name stands in.
        QString navn = (SqlValue::toText(r.at(2)).trimmed() + QLatin1Char(' ') + SqlValue::toText(r.at(3)).trimmed()).trimmed();
        if (navn.isEmpty())
            navn = SqlValue::toText(r.at(1));
        QString innlogget = QStringLiteral("Nei");
        // A user whose program is running shows "Ja" even when blocked; "Sperret" only shows for a
        // user who is not logged in.
        if (InnloggetStatus::erInnlogget(r.at(4), r.at(5), naa))
            innlogget = QStringLiteral("Ja");
        else if (SqlValue::toLogical(r.at(6)))
            innlogget = QStringLiteral("Sperret");
        vist.append({r.at(0).toInt(), navn, innlogget, SqlValue::toText(r.at(7)), r.at(8).toInt(), r.at(9).toInt(),
                     r.at(10).toInt()});
    }
    const NorskRekkefolge rekkefolge;
    // When NorskRekkefolge is not gyldig, plain QString::compare is used. Equal names fall back to
    // ascending id, so their order does not depend on the row order the database returns.
    std::stable_sort(vist.begin(), vist.end(), [&rekkefolge](const QVariantList &a, const QVariantList &b) {
        const QString x = a.at(Navn).toString(), y = b.at(Navn).toString();
        const int c = rekkefolge.gyldig() ? rekkefolge.sammenlign(x, y) : x.compare(y);
        return c != 0 ? c < 0 : a.at(Id).toInt() < b.at(Id).toInt();
    });
    // The ids run parallel to the sorted rows, one per row, as settRader() receives them.
    QList<int> ider;
    for (const QVariantList &r : std::as_const(vist))
        ider.append(r.at(Id).toInt());
    settRader(vist, ider);
}

int Brukeroversikt::radFor(int brukerId) const
{
    // A linear scan over the loaded rows; a user that was filtered out or not loaded gives -1.
    for (int r = 0; r < rowCount(); ++r) {
        if (id(r) == brukerId)
            return r;
    }
    return -1;
}
