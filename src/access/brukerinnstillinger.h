#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct TBrukerInfo;

// A user's own settings (the dialog "Endre innstillinger for: ..."): how
// merge fields show, the automatic emptying of the recycle bin, and the
// text editor's automatic save, which the dialog keeps as stored.
struct Brukerinnstillinger
{
    bool FletteKlammer = false;
    bool FletteFarge = false;
    bool SlettSoppel = false;
    int SlettSoppelDager = 0;
    bool LagreEditor = false;
    int LagreEditorMinutt = 0;

    // The stored row; nothing (logged) when it cannot be read.
    static std::optional<Brukerinnstillinger> les(const QSqlDatabase &db, int brukerId);
    // Writes the row; false (logged) on failure.
    bool lagre(const QSqlDatabase &db, int brukerId) const;
    // Into the logged-in user's record, where the running program reads them.
    void kopierTil(TBrukerInfo &bruker) const;
    static Brukerinnstillinger fra(const TBrukerInfo &bruker);
};
