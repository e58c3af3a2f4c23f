#pragma once

#include <QSqlDatabase>

class Redigeringsokt;

// What the main window does on its way out.
class Avslutning
{
public:
    Avslutning(const QSqlDatabase &db, int brukerId, Redigeringsokt *okt);

    // The safe shutdown the heartbeat asks for: ends the shutdown requests
    // addressed to this user (not those for every user); the window then
    // closes, which runs vedLukking.
    void SikkerAvslutting();

    // Closing, whatever the cause: saves the pending edit and marks the user
    // logged out. When the edit cannot be saved the failure is logged and
    // shown; unless `tvungen`, the result is false and nothing else is done,
    // so the window can stay open with the edit kept.
    bool vedLukking(bool tvungen);

private:
    QSqlDatabase m_db;
    int m_brukerId;
    Redigeringsokt *m_okt;
};
