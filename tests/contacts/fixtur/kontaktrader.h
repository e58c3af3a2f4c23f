#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Rows for the contact and lookup tests, written with bound values so they
// go into both engines alike. Each returns the new Id, or 0 on failure.
class KontaktRader
{
public:
    explicit KontaktRader(const QSqlDatabase &db) : m_db(db) {}

    struct Kontakt
    {
        QString fornavn;
        QString etternavn;
        QVariant person = true; // a null QVariant: Person left empty
        QString status = QStringLiteral("Aktiv");
        bool slettet = false;
        QVariant eierId;
        QDate fodt;
        QString personNr;
    };

    int kontakt(const Kontakt &k);
    int person(const QString &fornavn, const QString &etternavn);
    int firma(const QString &navn, const QString &orgNr = {});
    int deltaker(QVariant kontaktId, bool aktiv = true, bool slettet = false);
    int avtale(int deltakerId, int ordningId, const QDate &fra, const QDate &til = {}, bool slettet = false);
    int bruker(const QString &brukernavn, int deltakerId, bool sperret);
    int avdeling(const QString &navn, bool slettet = false);
    int gruppe(const QString &tekst, bool slettet = false);
    int medlem(int gruppeId, int kontaktId, bool slettet = false);
    int mal(const QString &navn, int ordningId, bool aktiv = true);

    // The value of a statement's first column in every row; sisteFeil() is
    // set when it failed.
    QList<QVariant> kolonne(const QString &sql, const QVariantMap &verdier = {});
    QString sisteFeil() const { return m_feil; }

private:
    int settInn(const QString &sql, const QVariantList &verdier);

    QSqlDatabase m_db;
    QString m_feil;
};
