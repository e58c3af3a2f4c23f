#pragma once

#include "tasks/oppgaveliste.h"

#include "shell/ui/tskjvelgerbase.h"

class QToolButton;

// The task list ("VOP", "Oppgaver"): the user's own tasks, filtered on
// done ("Ja", "Nei", "Alle") and on a title search ("søk etter
// oppgave..."), under the saved selections of "OppgaveVelger". The title
// column counts the rows ("Oppgaver - 3 funnet"); a flagged task shows on
// light orange, an unread one in bold. A row opens "SOP:Id="; an empty
// list opens "SOP:Id=0".
class TskjOppgaveVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppgaveVelger"); }

    explicit TskjOppgaveVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    Oppgaveliste::Ferdig ferdigfilter() const { return m_ferdig; }
    void settFerdigfilter(Oppgaveliste::Ferdig ferdig);

    // Reads the list again and stays on `id` (or the first row when gone),
    // without opening a form.
    void lesPaNyttPa(int id);
    // Reads the list again from the start and shows its first task in the
    // form ("SOP:Id=0" when empty).
    void lesPaNyttFraStart();

    QToolButton *ferdigknapp(Oppgaveliste::Ferdig ferdig) const;

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;

private:
    Oppgaveliste::Ferdig m_ferdig = Oppgaveliste::Ferdig::Nei;
    QList<std::pair<Oppgaveliste::Ferdig, QToolButton *>> m_ferdigknapper;
};
