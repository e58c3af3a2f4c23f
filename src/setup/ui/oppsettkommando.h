#pragma once

#include "database/datasettbeskrivelse.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class Postkommandoer;
class SkjermKontekst;
class QSqlDatabase;

// The main window's new and delete commands of a setup register with a
// list and a form ("Nytt tiltak", "Slett avdeling"): a new row is written
// and the list opened on it; a delete asks, then moves the row to the
// recycle bin. The shared lookups of the table are re-read after both.
struct Oppsettkommando
{
    QString tabell;
    QString listekode;   // "VOT"
    QString velgerNavn;  // the list's screen name
    QString skjemaNavn;  // the form's screen name
    QString nyTekst;     // "Nytt tiltak"
    QString slettTekst;  // "Slett tiltak"
    QVariantMap nyeVerdier;
    QString navnefelt;   // the name the question and the recycle bin show
    QString sporsmal;    // "Vil du slette tiltaket " (the name and "?" follow)
    QString slettTittel;
    QString soppelSted;
    QStringList oppslag;
    // Why the row may not go; empty: it may.
    std::function<QString(const QSqlDatabase &db, int id)> nektet;

    // The fields a new row and a delete write.
    Datasettbeskrivelse datasettbeskrivelse() const;

    void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst) const;
    int ny(SkjermKontekst &kontekst) const;
    bool slett(SkjermKontekst &kontekst) const;
};
