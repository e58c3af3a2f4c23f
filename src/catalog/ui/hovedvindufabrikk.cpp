#include "hovedvindufabrikk.h"

#include "skjermkatalog.h"

std::unique_ptr<TskjHoved> lagHovedvindu(const SkjermOkt &okt)
{
    return std::make_unique<TskjHoved>(okt, &registrerSkjermer);
}
