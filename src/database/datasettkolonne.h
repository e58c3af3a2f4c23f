#pragma once

#include <QString>

// A column a dataset edits, as a screen or its logic names it: the column's
// name and, where the change log or a screen shows it, the label it goes by.
// Its type and width come from the schema description (Datasettbeskrivelse).
struct Datasettkolonne
{
    Datasettkolonne(const QString &navn, const QString &etikett = {}) : navn(navn), etikett(etikett) {}

    QString navn;
    QString etikett;   // empty: the column's name
};
