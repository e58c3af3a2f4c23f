#pragma once

#include <QStringList>

// Names for demo people, places and firms: common Norwegian first names of
// both genders (with the newer Norwegians' names too), surnames, street
// names and trades, each list ordered roughly from the most common.
namespace DemoNames {

const QStringList &kvinner();
const QStringList &menn();
const QStringList &etternavn();
const QStringList &gater();
// Trades for the names of firms ("Hansen Bygg AS").
const QStringList &bransjer();

}
