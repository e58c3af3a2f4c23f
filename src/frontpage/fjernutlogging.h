#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// "Logg ut bruker": a request in d_SystemAvslutt that the chosen user's
// program close, which its heartbeat obeys within about half a minute.
// Refused while any request for that user is still pending, and for a user
// whose program is not running (InnloggetStatus), so no request is left
// waiting to end the user's next session.
class FjernUtlogging
{
public:
    enum class Utfall { LagtTil, AlleredeAktiv, IkkeInnlogget, Feil };

    FjernUtlogging(const QSqlDatabase &db, int egenBrukerId, const QString &egetNavn);

    Utfall loggUt(int brukerId, const QDateTime &naa) const;
    // What the user is told.
    static QString melding(Utfall utfall);

private:
    QSqlDatabase m_db;
    int m_egenBrukerId;
    QString m_egetNavn;
};
