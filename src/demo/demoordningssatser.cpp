/*
 * Writes rates and places for every scheme in c.ordninger over three years, from two years back to
 * this year, drawing from a generator separate from c.random. Each rate row covers 1 January to 31
 * December. Place rows record a starting count and then yearly changes.
 */
#include "demoordningssatser.h"

#include "democontext.h"

#include "foundation/sqlvalue.h"

namespace {

// Municipality numbers: the provider's own first, neighbours after.
const QStringList Kommuner {QStringLiteral("0301"), QStringLiteral("3201"), QStringLiteral("3203"),
                            QStringLiteral("3301")};
// Written to the Enhet column of every rate row.
constexpr int Maned = 2;

}

DemoOrdningssatser::DemoOrdningssatser(DemoContext &context, quint64 seed)
    : c(context), m_random(seed ^ 0x736174736572ULL)
{
}

bool DemoOrdningssatser::write(QString *error)
{
    auto satser = c.writer(QStringLiteral("d_OrdningSats"),
                           {"Id", "OrdningId", "FraDato", "TilDato", "Enhet", "StatBelop", "KommBelop"});
    auto plasser = c.writer(QStringLiteral("d_OrdningPlass"), {"Id", "OrdningId", "KommuneNr", "FraDato", "Endring"});
    const int forsteAr = c.idag.year() - 2;
    for (const DemoOrdning &o : std::as_const(c.ordninger)) {
        int stat = m_random.between(60, 200) * 100;
        const bool kommunal = m_random.percent(35);
        for (int ar = forsteAr; ar <= c.idag.year(); ++ar) {
            // A yearly rise of two to four per cent, in whole hundreds.
            if (ar > forsteAr)
                stat += stat * m_random.between(2, 4) / 100 / 100 * 100;
            // Integer division cuts the rise down to whole hundreds: 10000 at 3 % gives 300, so
            // 10300. The municipal share is a quarter, also cut to hundreds (10300 gives 2500);
            // other schemes store 0, not NULL.
            satser->add({c.ids.next(QStringLiteral("d_OrdningSats")), o.id, SqlValue::date(QDate(ar, 1, 1)),
                         SqlValue::date(QDate(ar, 12, 31)), Maned, stat,
                         kommunal ? QVariant(stat / 4 / 100 * 100) : QVariant(0)});
        }
        plasser->add({c.ids.next(QStringLiteral("d_OrdningPlass")), o.id, Kommuner.first(),
                      SqlValue::date(QDate(forsteAr, 1, 1)), double(m_random.between(5, 40))});
        for (int ar = forsteAr + 1; ar <= c.idag.year(); ++ar) {
            const int endring = m_random.between(-3, 5);
            // A drawn change of zero writes no row.
            if (endring != 0)
                plasser->add({c.ids.next(QStringLiteral("d_OrdningPlass")), o.id, Kommuner.first(),
                              SqlValue::date(QDate(ar, 1, 1)), double(endring)});
            // The index starts at 1, so an extra allotment always goes to a neighbouring
            // municipality, never the first one.
            if (m_random.percent(25))
                plasser->add({c.ids.next(QStringLiteral("d_OrdningPlass")), o.id,
                              Kommuner.at(1 + m_random.below(int(Kommuner.size()) - 1)),
                              SqlValue::date(QDate(ar, m_random.between(2, 11), 1)), double(m_random.between(1, 4))});
        }
    }
    return c.finish(*satser, error) && c.finish(*plasser, error);
}
