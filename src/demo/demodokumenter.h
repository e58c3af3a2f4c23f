#pragma once

#include "documents/dokument.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class DemoContext;
class DemoRandom;

// The demo's documents, written in the program's own format through its
// writer: the note of a journal entry (a few texts per title), the follow-up
// form merged for a participant, and the templates (letterhead "Brevmal" for
// the log types that print in it, the two report headers, the provider's own
// text templates, common and per scheme).
class DemoDokumenter
{
public:
    DemoDokumenter();

    // One of the notes written for entries titled `tittel`.
    QByteArray notat(const QString &tittel, DemoRandom &trekk);

    static QString skjemaTittel() { return QStringLiteral("Oppfølgingsplan"); }
    // The follow-up plan merged for a participant, as "Nytt skjema" stores it.
    struct Skjemadata
    {
        QString navn;
        QString fodselsdato;
        QString tiltak;
        QString ansvarlig;
        QString avdeling;
        QDate fra;
    };
    QByteArray skjema(const Skjemadata &data) const;

    // Log types whose entries print in the letterhead.
    static QList<int> brevmalTyper() { return {3, 6, 10, 11}; }
    // Letterhead, report headers and text templates.
    static bool skrivMaler(DemoContext &c, QString *error);

private:
    QHash<QString, QList<QByteArray>> m_notater;
    Dokument m_skjemamal;
};
