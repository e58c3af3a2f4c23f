#pragma once

#include <QList>
#include <QString>

// One column of a report's detail band.
struct Rapportkolonne
{
    QString felt;        // the result column it shows
    QString tittel;      // the caption in the page header
    int bredde = 0;      // relative width; 0 shares the rest evenly
    bool hoyre = false;  // right-aligned (numbers)
    bool sum = false;    // summed in the group footers and the summary
};

// What a report layout draws: the title band, the page header (the header
// template of the orientation, then the column captions repeated on every
// page), groups with their counts and sums, the detail rows, the summary and
// the page footer ("Vekra Tiltak", "Utskriftsdato  " and the page number).
struct Rapportoppsett
{
    QString tittel;
    // The selection memo under the title; empty for none.
    QString utvalgstekst;
    bool liggende = false;
    QList<Rapportkolonne> kolonner;
    // Rows are grouped while this column keeps its value; empty for no groups.
    QString gruppefelt;
    // The group footer: this text followed by the group's row count.
    QString antallTekst = QStringLiteral("Antall: ");
    bool skjulProgramInfo = false;
    bool skjulUtvalg = false;
    QString skrift = QStringLiteral("Arial");
    int skriftStorrelse = 9;
};
