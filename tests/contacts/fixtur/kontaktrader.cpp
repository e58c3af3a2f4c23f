/*
 * Implements KontaktRader's row builders. Each one forms a single INSERT with positional values
 * and hands it to settInn, which adds RETURNING Id and gives back the new key or 0. On failure
 * settInn keeps the driver's error text in m_feil for sisteFeil(). kolonne instead runs any
 * statement with named binds and collects its first column from every row.
 */
#include "contacts/fixtur/kontaktrader.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

// m_feil is set on failure but not cleared on success, so sisteFeil() can still show an earlier
// insert's error; only kolonne clears it.
int KontaktRader::settInn(const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql + QStringLiteral(" RETURNING Id"))) {
        m_feil = q.lastError().text();
        return 0;
    }
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        m_feil = q.lastError().text();
        return 0;
    }
    return q.value(0).toInt();
}

// A null fornavn, status or person becomes a typed null, so the column is stored as NULL rather
// than as an empty string or false. Deleted is always written as a logical, and an eierId left
// unset is stored as a NULL int.
int KontaktRader::kontakt(const Kontakt &k)
{
    return settInn(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status, Deleted, EierId, "
                                  "Fodselsdato, PersonNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {k.fornavn.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(k.fornavn), k.etternavn,
                    k.person.isNull() ? QVariant(QMetaType::fromType<bool>()) : SqlValue::logical(k.person.toBool()),
                    k.status.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(k.status),
                    SqlValue::logical(k.slettet),
                    k.eierId.isNull() ? QVariant(QMetaType::fromType<int>()) : k.eierId, SqlValue::date(k.fodt),
                    k.personNr});
}

// Uses the Kontakt defaults: Person true, Status "Aktiv" and not deleted.
int KontaktRader::person(const QString &fornavn, const QString &etternavn)
{
    Kontakt k;
    k.fornavn = fornavn;
    k.etternavn = etternavn;
    return kontakt(k);
}

// The organisation's name goes in Etternavn and orgNr in PersonNr. fornavn stays a null QString,
// so Fornavn is stored as NULL.
int KontaktRader::firma(const QString &navn, const QString &orgNr)
{
    Kontakt k;
    k.etternavn = navn;
    k.person = false;
    k.personNr = orgNr;
    return kontakt(k);
}

// kontaktId is a QVariant so that a null one writes a NULL KontaktId, giving a participant with no
// contact.
int KontaktRader::deltaker(QVariant kontaktId, bool aktiv, bool slettet)
{
    return settInn(QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv, Deleted) VALUES (?, ?, ?)"),
                   {kontaktId.isNull() ? QVariant(QMetaType::fromType<int>()) : kontaktId, SqlValue::logical(aktiv),
                    SqlValue::logical(slettet)});
}

int KontaktRader::avtale(int deltakerId, int ordningId, const QDate &fra, const QDate &til, bool slettet)
{
    return settInn(QStringLiteral("INSERT INTO d_Avtale (DeltakerId, OrdningId, DatoFra, DatoTil, Deleted) VALUES (?, ?, ?, ?, ?)"),
                   {deltakerId, ordningId, SqlValue::date(fra), SqlValue::date(til), SqlValue::logical(slettet)});
}

// The deltakerId argument is bound to the KontaktId column, and GruppeUtvalg is fixed at 1.
int KontaktRader::bruker(const QString &brukernavn, int deltakerId, bool sperret)
{
    return settInn(QStringLiteral("INSERT INTO d_Bruker (Brukernavn, KontaktId, Sperret, GruppeUtvalg, Deleted) "
                                  "VALUES (?, ?, ?, 1, ?)"),
                   {brukernavn, deltakerId, SqlValue::logical(sperret), SqlValue::logical(false)});
}

int KontaktRader::avdeling(const QString &navn, bool slettet)
{
    return settInn(QStringLiteral("INSERT INTO d_Avdeling (Navn, Deleted) VALUES (?, ?)"), {navn, SqlValue::logical(slettet)});
}

int KontaktRader::gruppe(const QString &tekst, bool slettet)
{
    return settInn(QStringLiteral("INSERT INTO d_Grupper (Tekst, Deleted) VALUES (?, ?)"), {tekst, SqlValue::logical(slettet)});
}

int KontaktRader::medlem(int gruppeId, int kontaktId, bool slettet)
{
    return settInn(QStringLiteral("INSERT INTO d_KontaktGruppe (GruppeId, KontaktId, Deleted) VALUES (?, ?, ?)"),
                   {gruppeId, kontaktId, SqlValue::logical(slettet)});
}

int KontaktRader::mal(const QString &navn, int ordningId, bool aktiv)
{
    return settInn(QStringLiteral("INSERT INTO d_MalInnhold (Navn, OrdningId, Aktiv, Deleted) VALUES (?, ?, ?, ?)"),
                   {navn, ordningId, SqlValue::logical(aktiv), SqlValue::logical(false)});
}

// A failed statement returns an empty list with the error text plus the SQL in sisteFeil(). A
// query that matches no rows also returns empty, but with sisteFeil() cleared, which is how the
// two cases differ.
QList<QVariant> KontaktRader::kolonne(const QString &sql, const QVariantMap &verdier)
{
    m_feil.clear();
    QList<QVariant> ut;
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        m_feil = q.lastError().text() + QStringLiteral(": ") + sql;
        return ut;
    }
    while (q.next())
        ut << q.value(0);
    return ut;
}
