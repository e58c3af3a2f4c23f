#pragma once

#include "database/bulkinsert.h"
#include "demodeltaker.h"
#include "demodokumenter.h"
#include "demovedlegg.h"

#include <QDateTime>
#include <QString>

#include <memory>

class DemoContext;

// What happens in a participant's case over time: journal entries within
// each agreement's period, a task for the responsible counsellor now and
// then, absence notices over the last two years (holidays also ahead), and
// a company shift plan for the agreements of the last two years. Entries
// carry notes, some are merged forms, a few have files linked; organisations
// and their persons have journals of their own.
class DemoCaseEvents
{
public:
    explicit DemoCaseEvents(DemoContext &context);

    void skriv(const DemoDeltaker &d);
    bool finish(QString *error);

private:
    void logg(const DemoDeltaker &d, const DemoAvtale &a);
    void oppgave(const DemoDeltaker &d);
    void fravaer(const DemoDeltaker &d, const DemoAvtale &a);
    void turnus(const DemoDeltaker &d, const DemoAvtale &a);
    // Now and then a follow-up plan merged for the participant.
    void skjema(const DemoDeltaker &d, const DemoAvtale &a);
    // The journals of organisations (about one of their persons) and of
    // those persons.
    void kontaktjournal();
    // A moment between 08:00 and 15:55 on `dag`, or on the Friday before when `dag` is a weekend day.
    QDateTime arbeidstid(const QDate &dag);

    DemoContext &c;
    std::unique_ptr<BulkInsert> m_logg;
    std::unique_ptr<BulkInsert> m_fravaer;
    std::unique_ptr<BulkInsert> m_turnus;
    DemoDokumenter m_dokumenter;
    DemoVedlegg m_vedlegg;
};
