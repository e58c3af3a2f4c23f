/*
 * Copies one task to a list of users inside a single transaction. kopier reads the source row's
 * owner, history and the Kolonner columns, then asks Loggregler whether the user may copy it. It
 * rewrites the source's history with a copy heading and one line per recipient. It then inserts
 * one row per recipient with the same values and history, and duplicates the attachment rows for
 * each new Id. Any failing step returns through feil, which logs the error, tells the user and
 * yields nullopt.
 */
#include "oppgavekopiering.h"

#include "oppgaveregler.h"

#include "participants/loggregler.h"

#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"
#include "foundation/tekstrutiner.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// What a copy takes over from the task as it is.
const QStringList Kolonner {QStringLiteral("FirmaId"),  QStringLiteral("PersonId"),    QStringLiteral("ProsjektId"),
                            QStringLiteral("AktivitetId"), QStringLiteral("DeltakerId"), QStringLiteral("SakId"),
                            QStringLiteral("KategoriId"), QStringLiteral("KontaktId"),  QStringLiteral("TypeId"),
                            QStringLiteral("Retning"),  QStringLiteral("Flagg"),       QStringLiteral("Privat"),
                            QStringLiteral("Tittel"),   QStringLiteral("Notat"),       QStringLiteral("DatoFrist")};

const QString Feiltekst = QStringLiteral("Oppgaven ble ikke kopiert. Ingenting er lagret.");

// Returning nullopt_t lets kopier return feil(...) directly as an empty optional.
std::nullopt_t feil(const QString &grunn)
{
    SkrivLogg(QStringLiteral("!FEIL! - Oppgaven ble ikke kopiert: ") + grunn, 1);
    meldingstjeneste().visFeil(Feiltekst + QStringLiteral("\n") + grunn);
    return std::nullopt;
}

}

Oppgavekopiering::Oppgavekopiering(const QString &forbindelse, const Bruker &bruker)
    : m_forbindelse(forbindelse), m_bruker(bruker)
{
}

QDateTime Oppgavekopiering::naa() const
{
    return m_klokke ? m_klokke() : QDateTime::currentDateTime();
}

std::optional<QList<int>> Oppgavekopiering::kopier(int oppgaveId,
                                                   const QList<Oppgavemottakere::Mottaker> &mottakere)
{
    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv())
        return feil(transaksjon.feil());

    QSqlQuery kilde(db);
    // BrukerId and Historikk come first, at positions 0 and 1, and the rest are read by name from
    // the record. A query error is told by its text, and no row by "Oppgaven finnes ikke.".
    if (!SqlParametre(QVariantList {oppgaveId})
             .kjor(kilde, QStringLiteral("SELECT BrukerId, Historikk, ") + Kolonner.join(QStringLiteral(", "))
                              + QStringLiteral(" FROM d_Logg WHERE Id = ? AND Oppgave = TRUE"))
        || !kilde.next())
        return feil(kilde.lastError().isValid() ? kilde.lastError().text() : QStringLiteral("Oppgaven finnes ikke."));
    const QSqlRecord rad = kilde.record();
    // Only Id, owner and the Privat lock are needed for the copy rule.
    const Loggregler::Post post {oppgaveId, kilde.value(0).toInt(),
                                 SqlValue::toLogical(rad.value(QStringLiteral("Privat")))};
    if (!Loggregler::kanKopiere(post, m_bruker.id))
        return feil(Loggregler::KopiMelding);
    QVariantList verdier;
    // The values keep the order of Kolonner, which is also the column order of the INSERT below.
    for (const QString &k : Kolonner)
        verdier << rad.value(k);
    const QString tittel = rad.value(QStringLiteral("Tittel")).toString();
    const QString gammel = rad.value(QStringLiteral("Historikk")).toString();
    // finish frees the select before further statements run on the same connection.
    kilde.finish();

    const QDateTime naa = this->naa();
    QString linjer;
    // Each recipient's line is added to the ones before it, and all carry the same time.
    for (const Oppgavemottakere::Mottaker &m : mottakere)
        linjer = HistorikkLinje(linjer, Oppgaveregler::KopiTil + m.kortNavn, m_bruker.navn, naa);
    // The heading goes onto the old history and the recipient lines follow after a newline. With
    // no recipients the history therefore ends in a newline with nothing after it.
    const QString historikk = HistorikkLinje(gammel, Oppgaveregler::kopioverskrift(tittel, oppgaveId), m_bruker.navn, naa)
        + QLatin1Char('\n') + linjer;

    QSqlQuery u(db);
    // The source's history is rewritten before any copy exists. It shares the transaction, so a
    // later failure returns before fullfor and it is never committed.
    if (!SqlParametre(QVariantList {historikk, oppgaveId})
             .kjor(u, QStringLiteral("UPDATE d_Logg SET Historikk = ? WHERE Id = ?")))
        return feil(u.lastError().text());

    QStringList plasser;
    // There is one placeholder per copied column; the nine fixed columns add theirs after them.
    for (int i = 0; i < Kolonner.size(); ++i)
        plasser << QStringLiteral("?");
    const QString settInn = QStringLiteral("INSERT INTO d_Logg (") + Kolonner.join(QStringLiteral(", "))
        + QStringLiteral(", BrukerId, FraBrukerId, Oppgave, Lest, Utfort, Historikk, DatoReg, DatoEndret, "
                         "DatoBehandles) VALUES (")
        + plasser.join(QStringLiteral(", ")) + QStringLiteral(", ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING Id");
    const QVariant ts = SqlValue::timestamp(naa);
    const QVariant nei = SqlValue::logical(false);

    QSqlQuery v(db);
    // The attachment rows are read once, in Id order, and reused for every copy.
    if (!SqlParametre(QVariantList {oppgaveId})
             .kjor(v, QStringLiteral("SELECT Tittel, Sti, Hint, Type FROM d_Logg_Vedlegg WHERE LoggId = ? ORDER BY Id")))
        return feil(v.lastError().text());
    QList<QVariantList> lenker;
    while (v.next())
        lenker << QVariantList {v.value(0), v.value(1), v.value(2), v.value(3)};
    v.finish();

    QList<int> nye;
    for (const Oppgavemottakere::Mottaker &m : mottakere) {
        QVariantList rad = verdier;
        // The fixed values in order are the recipient as owner, the copying user as sender,
        // Oppgave true, Lest and Utfort false, the shared history, and one timestamp for all three
        // dates.
        rad << m.id << m_bruker.id << SqlValue::logical(true) << nei << nei << historikk << ts << ts << ts;
        QSqlQuery q(db);
        if (!SqlParametre(rad).kjor(q, settInn) || !q.next())
            return feil(q.lastError().text());
        const int ny = q.value(0).toInt();
        q.finish();
        for (const QVariantList &lenke : std::as_const(lenker)) {
            QSqlQuery l(db);
            // The new row's Id is put in front of each link, giving the five values of the insert.
            if (!SqlParametre(QVariantList {ny} + lenke)
                     .kjor(l, QStringLiteral("INSERT INTO d_Logg_Vedlegg (LoggId, Tittel, Sti, Hint, Type) VALUES (?, ?, ?, ?, ?)")))
                return feil(l.lastError().text());
        }
        // The Ids are collected in recipient order. An empty recipient list gives an empty list,
        // and the source history is still committed.
        nye << ny;
    }
    if (!transaksjon.fullfor())
        return feil(transaksjon.feil());
    return nye;
}
