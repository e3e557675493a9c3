// Byte forms of the small value types of the game model that components
// store (rarities, trading goods), beside the other value encodings.
//
// Rarity: one byte, the low eight bits of the number. Reading sign-extends the
// byte, so Petty (0xFF) reads back as -1; the number is not range-checked.
//
// TradingGood: name, plural, description and icon, each a uint32 length and
// the bytes, then price and size as float32: 24 bytes for the default good.
//
// A failed read leaves the target unchanged. No state: any thread, one
// stream per thread.
#pragma once

#include "Utilities/Rarity.h"
#include "Utilities/TradingGood.h"
#include "Persistence/IInDataStream.h"
#include "Persistence/IOutDataStream.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Rarity& rarity);
IInDataStream& operator>>(IInDataStream& stream, Rarity& rarity);

IOutDataStream& operator<<(IOutDataStream& stream, const TradingGood& good);
IInDataStream& operator>>(IInDataStream& stream, TradingGood& good);
