#pragma once

#include <QDate>
#include <QString>

// What "Skriv ut" asks for: the screen shown, the current row of the query
// that screen prints from, and who prints.
struct Utskriftsforesporsel
{
    // The screen's name: "skjDeltaker", "skjEditor" and "skjOppgave" print a
    // journal entry, "skjDokumentmal" and "skjTekstmal" a template.
    QString skjemaNavn;
    // The current row's Id (d_Logg, d_MalDokument or d_MalInnhold); 0 or
    // less when the query has no rows.
    qint64 radId = 0;
    // In the header template of the entry's log type; else on the plain page.
    bool medTopptekst = true;

    // The logged-in user: Id for private entries, FulltNavn for "BRUKER".
    int brukerId = 0;
    QString brukerNavn;
    // Today, for "Dato".
    QDate idag;
};
