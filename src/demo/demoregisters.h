#pragma once

#include <QString>

class DemoContext;

// The provider's registers in the demo database: the company row,
// departments, positions, salary steps, access groups with their rules,
// the company's shift plans, the contact groups and an evaluation. Reads the seeded
// schemes, hour groups and relation roles for the later steps.
class DemoRegisters
{
public:
    static bool write(DemoContext &c, int avdelinger, QString *error);
    // After the staff exist: each department's head.
    static bool setLedere(DemoContext &c, QString *error);

private:
    static bool lesSeedData(DemoContext &c, QString *error);
    static bool skrivBedrift(DemoContext &c, QString *error);
    static bool skrivAvdelinger(DemoContext &c, int antall, QString *error);
    static bool skrivLonnstrinn(DemoContext &c, QString *error);
    static bool skrivTilgang(DemoContext &c, QString *error);
    static bool skrivTurnuser(DemoContext &c, QString *error);
    static bool skrivKontaktgrupper(DemoContext &c, QString *error);
    static bool skrivEvaluering(DemoContext &c, QString *error);
};
