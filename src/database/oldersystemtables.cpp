// Older forms of the system tables ("s_"). Most were replaced whole at
// upgrades; what changed between versions is mainly which indexes they had.
#include "olderforms.h"
#include "schemahistory.h"

// Marks which current system-table indexes appeared at v5 or v533 and which tables appeared at
// v51, and adds index forms that existed only before v5. Each table and index named here must
// exist in the current description, or SchemaHistory stops the program.
void addOlderSystemTables(SchemaDescription &s)
{
    SchemaHistory h(s);
    const QString v5 = QStringLiteral("v5");
    const QString v533 = QStringLiteral("v533");

    h.indexesSince("s_Poststed", {"POSTSTED"}, v533);
    h.indexesSince("s_Kommune", {"KOMMUNENAVN"}, v533);
    h.tableSince("s_Land", "v51").indexesSince("s_Land", {"ID", "LAND"}, v533);
    // The older Id index is kept apart from the current ID index: it ends at v5, where the current
    // one begins, so no version sees both.
    h.indexesSince("s_Ar", {"ID", "MANED"}, v5).olderIndex("s_Ar", SchemaHistory::index("ID", "Id", false, {}, v5));
    h.indexesSince("s_SluttArsak", {"ID", "SLUTTARSAK"}, v533)
        .olderIndex("s_SluttArsak", SchemaHistory::index("ID", "Id", false, {}, v5));
    h.tableSince("s_ArbDest", "v51").tableSince("s_ArbOmrade", "v51");
    // s_Union had two indexes before v5, KODE and TEKST; from v5 only the current KODE index
    // remains.
    h.indexesSince("s_Union", {"KODE"}, v5)
        .olderIndex("s_Union", SchemaHistory::index("KODE", "Kode", false, {}, v5))
        .olderIndex("s_Union", SchemaHistory::index("TEKST", "Tekst", false, {}, v5));
    h.indexesSince("s_Skjema", {"LSTTILGANG"}, v533);
    h.indexesSince("s_LoggType", {"TEKST"}, v533);
    h.indexesSince("s_Hjelp", {"SKJULE"}, v533);
    h.indexesSince("s_Rapport", {"SYNLIG"}, v533);
    h.olderIndex("s_FletteFelt", SchemaHistory::index("FLETTENAVN", "FletteNavn", false, {}, v5))
        .olderIndex("s_FletteFelt", SchemaHistory::index("TEMAID", "TemaId", false, {}, v5));
}
