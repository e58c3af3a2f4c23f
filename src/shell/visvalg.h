#pragma once

#include <QString>

// How a screen is opened. The defaults are the usual call: recorded in the
// history, access checked for the user's own department and records.
struct VisValg
{
    // Record the step in the history (forms and other screens only).
    bool LagHistorikk = true;
    // A jump to a related record: Escape may come back.
    bool Retur = false;
    // Control to focus, empty for none.
    QString FokusKontroll;
    // "name=number": a form shows that page of the named page control, a
    // list applies that saved selection.
    QString Side;
    // Refuse the screen without the Vis right. Only screens every user must
    // reach (the front page, the editor of an entry already shown) are
    // opened without; history steps and bookmarks are always checked.
    bool SjekkTilgang = true;
    // Department and owner for the rights lookup: -1 all, -2 the user's own.
    // A form opened on a record of a participant, agreement or contact is
    // judged by the record's own instead (Posttilgang).
    int Avdeling = -2;
    int Eier = -2;
    // "name=value": a list preselects the value in the named choice box.
    QString VelgerVerdi;

    // The module buttons' and history steps' form: not recorded again.
    static VisValg utenHistorikk()
    {
        VisValg v;
        v.LagHistorikk = false;
        return v;
    }

    // A jump from the form shown to a related record (participant to
    // contact, contact to participant, agreement to person, group to
    // member): Escape on the record reached comes back.
    static VisValg hopp()
    {
        VisValg v;
        v.Retur = true;
        return v;
    }
};
