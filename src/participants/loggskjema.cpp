/*
 * Creates a journal entry that holds a form merged from a stored template for one participant, and
 * lists the templates to choose from. opprett first asks the template chooser and loads the
 * template. It then finds the participant's agreements active today through aktiveAvtaler and asks
 * the agreement chooser only when there are several. Finally it merges the template and saves the
 * result through the shared Loggforing. The date used for today and the user name put into the
 * merge come from settIdag and settBrukerNavn, so these must be called before opprett; without
 * settIdag the current date is used.
 */
#include "loggskjema.h"

#include "aktivavtale.h"

#include "documents/dokument.h"
#include "documents/dokumentfletting.h"
#include "documents/dokumentformat.h"
#include "documents/flettekjoring.h"
#include "documents/flettesql.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

Loggskjema::Loggskjema(const QString &forbindelse, Loggforing &loggforing, int deltakerId)
    : m_forbindelse(forbindelse), m_loggforing(loggforing), m_deltakerId(deltakerId)
{
}

QList<Loggskjema::Mal> Loggskjema::maler() const
{
    QList<Mal> liste;
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    if (!q.exec(QStringLiteral("SELECT Id, Navn FROM d_MalInnhold WHERE Aktiv IS NULL OR Aktiv = TRUE ORDER BY Navn, Id"))) {
        SkrivLogg(QStringLiteral("!FEIL! - Malene ble ikke lest: ") + q.lastError().text(), 1);
        return liste;
    }
    while (q.next())
        liste.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return liste;
}

QList<int> Loggskjema::aktiveAvtaler() const
{
    QList<int> ider;
    const QDate dag = m_idag.isValid() ? m_idag : QDate::currentDate();
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    const QString sql = QStringLiteral("SELECT a.Id FROM d_Avtale a WHERE a.DeltakerId = ? "
                                       "AND (a.Deleted IS NULL OR a.Deleted = FALSE) AND ")
        + AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral("?"), QStringLiteral("?"))
        + QStringLiteral(" ORDER BY a.DatoFra, a.Id");
    // Binds the participant Id and then the date twice, in the order of the placeholders: the two
    // "?" passed to periodeSql follow the participant's.
    if (!SqlParametre(QVariantList {m_deltakerId, dag, dag}).kjor(q, sql)) {
        SkrivLogg(QStringLiteral("!FEIL! - Avtalene ble ikke lest: ") + q.lastError().text(), 1);
        return ider;
    }
    while (q.next())
        ider << q.value(0).toInt();
    return ider;
}

int Loggskjema::opprett(const Malvalg &velgMal, const Avtalevalg &velgAvtale)
{
    const int malId = velgMal ? velgMal(m_deltakerId) : 0;
    if (malId <= 0)
        return 0;
    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    QSqlQuery mal(db);
    if (!SqlParametre(QVariantList {malId}).kjor(mal, QStringLiteral("SELECT Navn, Innhold FROM d_MalInnhold WHERE Id = ?"))
        || !mal.next()) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke malen."));
        return 0;
    }
    const QString navn = mal.value(0).toString().trimmed().left(60);
    const QByteArray innhold = mal.value(1).toByteArray();
    // Releases the template's result before the other queries run on the same connection.
    mal.finish();
    // A template stored by an older version has no merge fields we can find.
    if (!innhold.isEmpty() && !Dokumentformat::erEgetFormat(innhold)) {
        meldingstjeneste().visFeil(EldreMal);
        return 0;
    }
    Dokument dokument = Dokumentformat::last(innhold);

    const QList<int> avtaler = aktiveAvtaler();
    int avtaleId = 0;
    // With no active agreement, avtaleId stays 0, so the merge below is keyed by the participant.
    if (avtaler.size() == 1) {
        avtaleId = avtaler.first();
    } else if (avtaler.size() > 1) {
        avtaleId = velgAvtale ? velgAvtale(m_deltakerId) : 0;
        // Cancelling the agreement choice returns before anything is written.
        if (avtaleId <= 0)
            return 0;
    }

    const Flettesetning setning = avtaleId > 0 ? FletteSql(db, 1, avtaleId) : FletteSql(db, 2, m_deltakerId);
    const Flettekjoring::Resultat kjort = Flettekjoring::kjor(db, setning);
    if (kjort.ok) {
        Flettegrunnlag grunnlag;
        grunnlag.rad = kjort.rad;
        grunnlag.brukerNavn = m_brukerNavn;
        grunnlag.idag = m_idag.isValid() ? m_idag : QDate::currentDate();
        // A merge that ran but found no row leaves the document unmerged, and no message is shown.
        if (kjort.rad.harRad())
            Dokumentfletting::flett(dokument, grunnlag);
    }

    const int id = m_loggforing.leggTil({{QStringLiteral("Tittel"), navn},
                                         {QStringLiteral("Notat"), Dokumentformat::lagre(dokument)},
                                         {QStringLiteral("ErSkjema"), SqlValue::logical(true)},
                                         {QStringLiteral("Retning"), 2},
                                         {QStringLiteral("TypeId"), 6}});
    // The failure is reported only once the entry exists; when leggTil fails, nothing is shown
    // here.
    if (id > 0 && !kjort.ok) {
        SkrivLogg(QStringLiteral("!FEIL! - Fletting av skjema feilet: ") + kjort.feil, 1);
        meldingstjeneste().visFeil(FletteFeil);
    }
    return id;
}
