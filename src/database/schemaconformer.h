#pragma once

class UpgradeBlocks;
struct TableDef;

// Ends every upgrade step: brings the tables the step touched, and those
// the schema description says changed at the step's version, into their
// described form, and re-creates the views of that version. What the steps
// leave to it on our engines (new types, widths, column order) it does
// silently; what a step should have done itself and did not (a missing
// table, column or index, an unknown column, a table that should be gone)
// it repairs where it safely can and reports as a deviation.
class SchemaConformer
{
public:
    explicit SchemaConformer(UpgradeBlocks &blocks) : m_blocks(blocks) {}

    void conform();

    // Same columns (names, types, widths, keys, former names) and indexes.
    static bool sameShape(const TableDef &a, const TableDef &b);

private:

    UpgradeBlocks &m_blocks;
};
