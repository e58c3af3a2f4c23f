/*
 * Works on d_Avtale for the agreement page. kopikilder lists the agreements a copy may come from,
 * and kopiliste reads the ticked kopifelter columns of one of them. opprett inserts a new
 * agreement with those values over its defaults; it accepts only kopifelter columns, because
 * column names are put into the SQL text. slett loads the agreement through the slettedatasett
 * description and hands it to FlyttTilSoppel. Failed queries are logged with their statement
 * through loggFeil.
 */
#include "avtaler.h"

#include "shell/flytttilsoppel.h"

#include "foundation/datasett.h"
#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Avtaler {

namespace {

// Linear check against the fixed list; opprett uses it before any field name goes into the INSERT
// column list.
bool erKopifelt(const QString &kolonne)
{
    for (const Kopifelt &f : kopifelter()) {
        if (f.kolonne == kolonne)
            return true;
    }
    return false;
}

void loggFeil(const QSqlQuery &q)
{
    SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + q.lastQuery() + QStringLiteral("\n") + q.lastError().text(), 0);
}

}

const QList<Kopifelt> &kopifelter()
{
    // A function-local static built on the first call. Its order sets the order of kopiliste's
    // SELECT and of its result.
    static const QList<Kopifelt> felter {
        {QStringLiteral("StillingId"), QStringLiteral("Stilling")},
        {QStringLiteral("ArbOmrade"), QStringLiteral("Arbeidsområde")},
        {QStringLiteral("ArbeidsOppgaver"), QStringLiteral("Arbeidsoppgave")},
        {QStringLiteral("Lonn"), QStringLiteral("Lønnstrinn")},
        {QStringLiteral("TimerPrUke"), QStringLiteral("Timegruppe")},
        {QStringLiteral("SaksbehandlerAetatId"), QStringLiteral("Saksbehandler")},
        {QStringLiteral("NAVId"), QStringLiteral("NAV-avdeling")},
        {QStringLiteral("SluttArsak"), QStringLiteral("Sluttårsak")},
        {QStringLiteral("ArbDest"), QStringLiteral("Yrkesfordeling")},
        {QStringLiteral("Formal"), QStringLiteral("Formål")},
        {QStringLiteral("Kommentar"), QStringLiteral("Kommentar")},
        {QStringLiteral("AvdelingId"), QStringLiteral("Avdeling")},
        {QStringLiteral("Kontakt2Id"), QStringLiteral("Arbeidsleder")},
        {QStringLiteral("Kontakt1Id"), QStringLiteral("Ansvarlig")},
    };
    return felter;
}

bool harAvtaler(const QSqlDatabase &db, int deltakerId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM d_Avtale a WHERE a.DeltakerId = :id AND (a.Deleted IS NULL OR a.Deleted = FALSE)"));
    q.bindValue(QStringLiteral(":id"), deltakerId);
    // A failed count is logged and reads as "no agreements".
    if (!q.exec() || !q.next()) {
        loggFeil(q);
        return false;
    }
    return q.value(0).toInt() > 0;
}

QList<std::pair<int, QString>> kopikilder(const QSqlDatabase &db, int deltakerId)
{
    QList<std::pair<int, QString>> kilder;
    QSqlQuery q(db);
    // The inner join leaves out agreements without a scheme; equal start dates are ordered by the
    // higher id first.
    q.prepare(QStringLiteral("SELECT a.Id, TRIM(o.Navn) FROM d_Avtale a JOIN d_Ordning o ON o.Id = a.OrdningId "
                             "WHERE a.DeltakerId = :id AND (a.Deleted IS NULL OR a.Deleted = FALSE) "
                             "ORDER BY a.DatoFra DESC, a.Id DESC"));
    q.bindValue(QStringLiteral(":id"), deltakerId);
    // On failure the list is empty, the same as for a participant with no agreements.
    if (!q.exec()) {
        loggFeil(q);
        return kilder;
    }
    while (q.next())
        kilder.append({q.value(0).toInt(), q.value(1).toString()});
    return kilder;
}

std::optional<QList<TTiltakInfo>> kopiliste(const QSqlDatabase &db, int avtaleId, const QStringList &avkryssede)
{
    QStringList kolonner;
    for (const Kopifelt &f : kopifelter())
        kolonner << f.kolonne;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(" FROM d_Avtale WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), avtaleId);
    if (!q.exec()) {
        loggFeil(q);
        return std::nullopt;
    }
    // An unknown agreement id gives nullopt without a log line.
    if (!q.next())
        return std::nullopt;
    QList<TTiltakInfo> liste;
    // Index i is both the column's place in kolonner and in the result row. Ticked names outside
    // kopifelter are ignored. Example: ticks {"Formal", "Lonn"} give Lonn then Formal, in
    // kopifelter's order.
    for (int i = 0; i < kolonner.size(); ++i) {
        if (avkryssede.contains(kolonner.at(i)))
            liste.append({kolonner.at(i), q.value(i)});
    }
    return liste;
}

std::optional<int> opprett(const QSqlDatabase &db, int deltakerId, const QDate &dag, const QList<TTiltakInfo> &kopi,
                           QString *feil)
{
    // Defaults: start and salary date are dag and the department is 0. DatoTil is not listed, so
    // the agreement is open-ended.
    QStringList kolonner {QStringLiteral("DeltakerId"), QStringLiteral("DatoFra"), QStringLiteral("LonnFraDato"),
                          QStringLiteral("AvdelingId")};
    QVariantList verdier {deltakerId, SqlValue::date(dag), SqlValue::date(dag), 0};
    for (const TTiltakInfo &info : kopi) {
        if (!erKopifelt(info.FieldName)) {
            if (feil)
                *feil = QStringLiteral("Ukjent felt i kopien: ") + info.FieldName;
            return std::nullopt;
        }
        // A copied column already in the list replaces its value instead of adding a second
        // column. Example: copying AvdelingId 5 turns the default 0 into 5. A repeated field in
        // kopi overwrites its earlier value.
        const qsizetype i = kolonner.indexOf(info.FieldName);
        if (i >= 0) {
            verdier[i] = info.FieldData;
        } else {
            kolonner << info.FieldName;
            verdier << info.FieldData;
        }
    }
    // Placeholders :v0, :v1, … match kolonner and verdier by index.
    QStringList plasser;
    for (int i = 0; i < kolonner.size(); ++i)
        plasser << QStringLiteral(":v") + QString::number(i);
    QSqlQuery q(db);
    // RETURNING Id yields the new id in the single result row. A missing row is treated as a
    // failure.
    q.prepare(QStringLiteral("INSERT INTO d_Avtale (") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + plasser.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING Id"));
    for (int i = 0; i < kolonner.size(); ++i)
        q.bindValue(plasser.at(i), verdier.at(i));
    if (!q.exec() || !q.next()) {
        loggFeil(q);
        if (feil)
            *feil = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toInt();
}

QString periodefeil(const QDate &fra, const QDate &til)
{
    // The check applies only when both dates are set, and equal dates pass. Example: fra
    // 10.05.2024 and til 09.05.2024 give the message naming 10.05.2024.
    if (fra.isValid() && til.isValid() && til < fra)
        return QStringLiteral("Til-datoen kan ikke være før fra-datoen (%1). Velg en til-dato som er samme dag eller senere.")
            .arg(fra.toString(QStringLiteral("dd.MM.yyyy")));
    return {};
}

bool slett(const QString &forbindelse, int avtaleId, const QString &deltakerNavn, const QString &slettetAv,
           const QDate &dag)
{
    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett avtale(forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    // When the row cannot be fetched, FlyttTilSoppel is still called, labelled "avtalen" with an
    // empty origin, and its result is returned.
    if (!avtale.hent(avtaleId))
        return FlyttTilSoppel(avtale, QStringLiteral("avtalen"), {}, slettetAv, dag);

    QString kode;
    QSqlQuery q(QSqlDatabase::database(forbindelse, false));
    q.prepare(QStringLiteral("SELECT TRIM(Kode) FROM d_Ordning WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), avtale.verdi(QStringLiteral("OrdningId")));
    // A failed code lookup leaves kode empty and falls back to "Tiltaksordning" like an agreement
    // without a scheme.
    if (q.exec() && q.next())
        kode = q.value(0).toString();
    // An agreement without a scheme still needs a name in the recycle bin.
    if (kode.isEmpty())
        kode = QStringLiteral("Tiltaksordning");
    return FlyttTilSoppel(avtale, kode, QStringLiteral("Tiltak på ") + deltakerNavn, slettetAv, dag);
}

Datasettbeskrivelse slettedatasett()
{
    // OrdningId is listed so slett can look up the scheme code, followed by the recycle-bin
    // columns Soppel provides.
    QList<Datasettkolonne> kolonner {{QStringLiteral("OrdningId"), QStringLiteral("Ordning")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Avtale"), kolonner);
}

}
