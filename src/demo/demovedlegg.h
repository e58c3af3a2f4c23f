#pragma once

#include "database/bulkinsert.h"

#include <QString>

#include <memory>

class DemoContext;

// Files linked to journal entries: small text files written to "Vedlegg" in
// the data folder, linked in turn relative to the data folder (Type 1, Hint
// "/Vedlegg/<file>") and by their absolute path. Without a data folder (a
// database on a server) no files are made.
class DemoVedlegg
{
public:
    explicit DemoVedlegg(DemoContext &context);

    bool aktiv() const { return !m_mappe.isEmpty() && m_antall < Hoyst; }
    void leggTil(int loggId, const QString &tittel);
    bool finish(QString *error);

private:
    static constexpr int Hoyst = 120;

    DemoContext &c;
    QString m_mappe;
    std::unique_ptr<BulkInsert> m_rader;
    int m_antall = 0;
    QString m_feil;
};
