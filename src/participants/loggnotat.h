#pragma once

#include "loggforing.h"

#include "documents/dokument.h"
#include "foundation/datasett.h"

#include <memory>

// The note (Notat) of one journal entry, read and written only through the
// document format. A locked entry of another user is not read at all. A
// note that is not in a readable format is shown read-only and never
// written back. A save that finds the note changed on another workstation
// since it was read does not overwrite it: the user's text becomes a new
// entry "Kopi av: " + title, and the user is told.
class Loggnotat
{
public:
    enum class Utfall { Lagret, Uendret, LagretSomKopi, Feilet };

    Loggnotat(const QString &forbindelse, Loggforing &loggforing, int brukerId);

    // False for an entry not found or locked for this user (nothing read).
    bool apne(int loggId);
    int loggId() const { return m_loggId; }
    bool sperret() const { return m_sperret; }
    bool erSkjema() const;
    // The title as read; the grid edits it (Logglistemodell).
    QString tittel() const;

    Dokument &dokument() { return m_dokument; }
    // A note that is not readable, or a locked one: the editor shows it read-only.
    bool skrivebeskyttet() const { return m_sperret || !m_dokument.lesbar(); }

    // Writes the document when changed.
    Utfall lagre();
    // The Id of the copy the last conflict made (0: none).
    int kopiId() const { return m_kopiId; }

private:
    QString m_forbindelse;
    Loggforing &m_loggforing;
    int m_brukerId = 0;
    int m_loggId = 0;
    bool m_sperret = false;
    int m_kopiId = 0;
    std::unique_ptr<Datasett> m_rad;
    Dokument m_dokument;
};
