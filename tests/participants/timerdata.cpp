/*
 * Builds the fixtures for the hours tests. plan, tildeling, melding and rad write rows through
 * kjor, which stops at the first failing statement and keeps its error and SQL text in feil. hent,
 * antall and dager read d_DeltakerTimer back for the checks. After a failure, every later
 * statement is skipped without notice, so feil is the only sign that the setup is incomplete.
 */
#include "timerdata.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

void Timerdata::kjor(const QString &sql, const QVariantList &verdier)
{
    // Once feil holds an error, every later call returns at once, so the first failure stays in
    // feil.
    if (!feil.isEmpty())
        return;
    QSqlQuery q(m_db);
    bool ok = q.prepare(sql);
    // Values bind by position, and the loop stops when prepare failed.
    for (int i = 0; ok && i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    if (!ok || !q.exec())
        feil = q.lastError().text() + QStringLiteral("\n") + sql;
}

void Timerdata::plan(int id, const QList<double> &timer)
{
    // AntUker is the day count rounded up to whole weeks: 10 days gives (10 + 6) / 7 = 2, and 7
    // days gives 1.
    kjor(QStringLiteral("INSERT INTO d_Turnus (Id, Navn, AntUker) VALUES (?, ?, ?)"),
         {id, QStringLiteral("Turnus %1").arg(id), int((timer.size() + 6) / 7)});
    // Days are numbered from 1 in list order, each hour value going through Decimal4 into a money
    // column.
    for (int i = 0; i < timer.size(); ++i)
        kjor(QStringLiteral("INSERT INTO d_TurnusRad (TurnusId, DagNr, Timer) VALUES (?, ?, ?)"),
             {id, i + 1, SqlValue::money(Decimal4::fromDouble(timer.at(i)))});
}

void Timerdata::tildeling(int id, int deltakerId, int turnusId, const QDate &start, const QDate &slutt)
{
    kjor(QStringLiteral("INSERT INTO d_AvtaleTurnus (Id, DeltakerId, TurnusId, StartDato, SluttDato) VALUES (?, ?, ?, ?, ?)"),
         {id, deltakerId, turnusId, SqlValue::date(start), SqlValue::date(slutt)});
}

void Timerdata::melding(int id, int deltakerId, const QDate &fra, const QDate &til, int type, double timer,
                        const QString &beskrivelse)
{
    // The hours here are bound as a plain double, while plan and rad convert through Decimal4.
    kjor(QStringLiteral("INSERT INTO d_FraverMelding (Id, DeltakerId, MeldingDatoFra, MeldingDatoTil, MeldingTypeId, "
                        "MeldingTimer, MeldingBeskrivelse) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {id, deltakerId, SqlValue::date(fra), SqlValue::date(til), type, timer, beskrivelse});
}

void Timerdata::rad(int deltakerId, const QDate &dato, const QVariant &status, double planlagt)
{
    // TimerArbeid is written equal to the planned hours.
    kjor(QStringLiteral("INSERT INTO d_DeltakerTimer (AnsattId, Dato, Status, TimerPlanlagt, TimerArbeid) VALUES (?, ?, ?, ?, ?)"),
         {deltakerId, SqlValue::date(dato), status, SqlValue::money(Decimal4::fromDouble(planlagt)),
          SqlValue::money(Decimal4::fromDouble(planlagt))});
}

std::optional<Timerdata::Rad> Timerdata::hent(int deltakerId, const QDate &dato)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT Status, TimerPlanlagt, TimerArbeid, TimerGyldig, TimerUgyldig, DagerFerie, StatusMerknad "
                             "FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato = ?"));
    q.bindValue(0, deltakerId);
    q.bindValue(1, SqlValue::date(dato));
    if (!q.exec() || !q.next())
        return std::nullopt;
    Rad r;
    // A NULL status leaves status empty, so tests can tell it apart from a stored value.
    if (!q.value(0).isNull())
        r.status = q.value(0).toInt();
    r.planlagt = SqlValue::toMoney(q.value(1));
    r.arbeid = SqlValue::toMoney(q.value(2));
    r.gyldig = SqlValue::toMoney(q.value(3));
    r.ugyldig = SqlValue::toMoney(q.value(4));
    r.dagerFerie = q.value(5).toInt();
    r.merknad = SqlValue::toText(q.value(6));
    return r;
}

int Timerdata::antall(int deltakerId)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE AnsattId = ?"));
    q.bindValue(0, deltakerId);
    // -1 marks a failed query, so it is not confused with a count of 0.
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

int Timerdata::antall(int deltakerId, const QDate &fra, const QDate &til)
{
    QSqlQuery q(m_db);
    // Both date bounds are inclusive.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM d_DeltakerTimer WHERE AnsattId = ? AND Dato >= ? AND Dato <= ?"));
    q.bindValue(0, deltakerId);
    q.bindValue(1, SqlValue::date(fra));
    q.bindValue(2, SqlValue::date(til));
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

QList<QDate> Timerdata::dager(int deltakerId, int status)
{
    QSqlQuery q(m_db);
    // COALESCE makes a NULL status count as 1, so asking for status 1 also returns rows that have
    // no status.
    q.prepare(QStringLiteral("SELECT Dato FROM d_DeltakerTimer WHERE AnsattId = ? AND COALESCE(Status, 1) = ? ORDER BY Dato"));
    q.bindValue(0, deltakerId);
    q.bindValue(1, status);
    QList<QDate> ut;
    if (q.exec())
        while (q.next())
            ut << SqlValue::toDate(q.value(0));
    return ut;
}
