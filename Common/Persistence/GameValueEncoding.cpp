#include "GameValueEncoding.h"

#include "Persistence/ValueEncoding.h"

#include <utility>

IOutDataStream& operator<<(IOutDataStream& stream, const Rarity& rarity)
{
    return stream << static_cast<signed char>(rarity.value);
}

IInDataStream& operator>>(IInDataStream& stream, Rarity& rarity)
{
    signed char byte = 0;
    stream >> byte;
    rarity = Rarity(int32_t(byte));
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const TradingGood& good)
{
    return stream << good.name << good.plural << good.description << good.icon << good.price << good.size;
}

IInDataStream& operator>>(IInDataStream& stream, TradingGood& good)
{
    TradingGood read;
    stream >> read.name >> read.plural >> read.description >> read.icon >> read.price >> read.size;
    good = std::move(read);
    return stream;
}
