#pragma once

#include "database/bulkinsert.h"
#include "demodeltaker.h"
#include "demokontaktwriter.h"

#include <QString>

#include <memory>

class DemoCaseEvents;
class DemoContext;

// The participants: person, participant row, one to three agreements over
// time (the last one running, ended, starting later or on the waiting
// list), responsible staff, the case officer and a next of kin as related
// contacts, background lines, now and then an adaptation, the agreement
// history and assisting firms; then the case events of each.
class DemoParticipants
{
public:
    explicit DemoParticipants(DemoContext &context);
    ~DemoParticipants();

    bool write(int antall, QString *error);

private:
    DemoDeltaker lagDeltaker();
    QList<DemoAvtale> planleggAvtaler(const DemoPerson &person, int avdeling);
    int velgOrdning(bool ogsaInaktive);
    int velgAnsatt(int avdeling, bool ogsaTidligere);
    // Fills in the participant's contact key.
    void skrivDeltaker(DemoDeltaker &d);
    void skrivAvtale(const DemoDeltaker &d, const DemoAvtale &a, int nav, int saksbehandler, int lege);
    void skrivRelasjoner(const DemoDeltaker &d, int nav, int saksbehandler);
    void skrivBakgrunn(const DemoDeltaker &d);
    bool finish(QString *error);

    DemoContext &c;
    std::unique_ptr<DemoCaseEvents> m_hendelser;
    DemoKontaktWriter m_kontakter;
    std::unique_ptr<BulkInsert> m_deltaker;
    std::unique_ptr<BulkInsert> m_avtale;
    std::unique_ptr<BulkInsert> m_ansvarlig;
    std::unique_ptr<BulkInsert> m_relasjon;
    std::unique_ptr<BulkInsert> m_bakgrunn;
    std::unique_ptr<BulkInsert> m_diagnose;
    std::unique_ptr<BulkInsert> m_historikk;
    std::unique_ptr<BulkInsert> m_bistand;
};
