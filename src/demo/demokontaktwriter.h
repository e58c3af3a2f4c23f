#pragma once

#include "database/bulkinsert.h"

#include <QString>

#include <memory>

class DemoContext;
struct DemoPerson;

// Writes persons and organisations into the contact register (d_Kontakt)
// and hands back their keys.
class DemoKontaktWriter
{
public:
    explicit DemoKontaktWriter(DemoContext &context);

    // `tlfArb`: the work number, for people the register knows through their job.
    int person(const DemoPerson &p, const QString &tittel, int firmaId, int eierId, const QString &tlfArb = QString());
    int organisasjon(const QString &navn, const QString &adresse, const QString &postNr, const QString &telefon,
                     const QString &epost, const QString &web, int eierId);
    bool finish(QString *error);

private:
    DemoContext &m_context;
    std::unique_ptr<BulkInsert> m_writer;
};
