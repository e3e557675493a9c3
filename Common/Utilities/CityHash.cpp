#include "CityHash.h"

#include <bit>
#include <cstring>
#include <utility>

// The structure follows the published algorithm closely on purpose: every
// constant, rotation and order of operations is part of the result.

namespace city
{
namespace
{

// Large odd constants of the 64-bit functions.
constexpr uint64_t k0 = 0xc3a5c85c97cb3127ULL;
constexpr uint64_t k1 = 0xb492b66fbe98f273ULL;
constexpr uint64_t k2 = 0x9ae16a3b2f90404fULL;

// Multipliers of the 32-bit function, shared with the Murmur3 mixer.
constexpr uint32_t c1 = 0xcc9e2d51;
constexpr uint32_t c2 = 0x1b873593;

// Multiplier of the 128-to-64-bit fold.
constexpr uint64_t kMul = 0x9ddfea08eb382d69ULL;

using WordPair = std::pair<uint64_t, uint64_t>;

uint64_t fetch64(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

uint32_t fetch32(const char* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof(word));
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    return word;
}

uint32_t byteSwap32(uint32_t value)
{
    return __builtin_bswap32(value);
}

uint64_t byteSwap64(uint64_t value)
{
    return __builtin_bswap64(value);
}

// Right rotations; std::rotr is defined for a shift of 0 as well.
uint32_t rotate32(uint32_t value, int shift)
{
    return std::rotr(value, shift);
}

uint64_t rotate64(uint64_t value, int shift)
{
    return std::rotr(value, shift);
}

// ---- 32-bit hash ----------------------------------------------------------

// The Murmur3 finaliser: every input bit affects every output bit.
uint32_t fmix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

// Combines the word a into the running value h.
uint32_t mur(uint32_t a, uint32_t h)
{
    a *= c1;
    a = rotate32(a, 17);
    a *= c2;
    h ^= a;
    h = rotate32(h, 19);
    return h * 5 + 0xe6546b64;
}

uint32_t hash32Len0to4(const char* s, std::size_t length)
{
    uint32_t b = 0;
    uint32_t c = 9;
    for (std::size_t i = 0; i < length; ++i)
    {
        // The bytes enter as signed values, widened with their sign.
        const signed char v = static_cast<signed char>(s[i]);
        b = b * c1 + static_cast<uint32_t>(v);
        c ^= b;
    }
    return fmix(mur(b, mur(static_cast<uint32_t>(length), c)));
}

uint32_t hash32Len5to12(const char* s, std::size_t length)
{
    uint32_t a = static_cast<uint32_t>(length);
    uint32_t b = a * 5;
    uint32_t c = 9;
    const uint32_t d = b;
    a += fetch32(s);
    b += fetch32(s + length - 4);
    c += fetch32(s + ((length >> 1) & 4));
    return fmix(mur(c, mur(b, mur(a, d))));
}

uint32_t hash32Len13to24(const char* s, std::size_t length)
{
    const uint32_t a = fetch32(s - 4 + (length >> 1));
    const uint32_t b = fetch32(s + 4);
    const uint32_t c = fetch32(s + length - 8);
    const uint32_t d = fetch32(s + (length >> 1));
    const uint32_t e = fetch32(s);
    const uint32_t f = fetch32(s + length - 4);
    const uint32_t h = static_cast<uint32_t>(length);
    return fmix(mur(f, mur(e, mur(d, mur(c, mur(b, mur(a, h)))))));
}

// The word at p scrambled by the Murmur3 body step.
uint32_t scrambled32(const char* p)
{
    return rotate32(fetch32(p) * c1, 17) * c2;
}

// One Murmur3 body step without the word scramble.
uint32_t mix32(uint32_t h, uint32_t word, int shift)
{
    h ^= word;
    h = rotate32(h, shift);
    return h * 5 + 0xe6546b64;
}

uint32_t hash32LenAbove24(const char* s, std::size_t length)
{
    uint32_t h = static_cast<uint32_t>(length);
    uint32_t g = c1 * h;
    uint32_t f = g;

    // The last 20 bytes first.
    h = mix32(h, scrambled32(s + length - 4), 19);
    h = mix32(h, scrambled32(s + length - 16), 19);
    g = mix32(g, scrambled32(s + length - 8), 19);
    g = mix32(g, scrambled32(s + length - 12), 19);
    f += scrambled32(s + length - 20);
    f = rotate32(f, 19);
    f = f * 5 + 0xe6546b64;

    // Then the input from the start in blocks of 20 bytes.
    std::size_t iterations = (length - 1) / 20;
    do
    {
        const uint32_t a0 = scrambled32(s);
        const uint32_t a1 = fetch32(s + 4);
        const uint32_t a2 = scrambled32(s + 8);
        const uint32_t a3 = scrambled32(s + 12);
        const uint32_t a4 = fetch32(s + 16);
        h = mix32(h, a0, 18);
        f += a1;
        f = rotate32(f, 19);
        f = f * c1;
        g += a2;
        g = rotate32(g, 18);
        g = g * 5 + 0xe6546b64;
        h = mix32(h, a3 + a1, 19);
        g ^= a4;
        g = byteSwap32(g) * 5;
        h += a4 * 5;
        h = byteSwap32(h);
        f += a0;
        // Rotate the three lanes: f takes g's value, h takes f's and g takes h's.
        std::swap(f, h);
        std::swap(f, g);
        s += 20;
    } while (--iterations != 0);

    g = rotate32(g, 11) * c1;
    g = rotate32(g, 17) * c1;
    f = rotate32(f, 11) * c1;
    f = rotate32(f, 17) * c1;
    h = rotate32(h + g, 19);
    h = h * 5 + 0xe6546b64;
    h = rotate32(h, 17) * c1;
    h = rotate32(h + f, 19);
    h = h * 5 + 0xe6546b64;
    h = rotate32(h, 17) * c1;
    return h;
}

// ---- 64-bit hash ----------------------------------------------------------

uint64_t shiftMix(uint64_t value)
{
    return value ^ (value >> 47);
}

uint64_t hashLen16(uint64_t u, uint64_t v, uint64_t mul)
{
    uint64_t a = (u ^ v) * mul;
    a ^= a >> 47;
    uint64_t b = (v ^ a) * mul;
    b ^= b >> 47;
    b *= mul;
    return b;
}

uint64_t hashLen16(uint64_t u, uint64_t v)
{
    return hashLen16(u, v, kMul);
}

[[gnu::always_inline]] inline uint64_t hashLen0to16(const char* s, std::size_t length)
{
    if (length >= 8)
    {
        const uint64_t mul = k2 + length * 2;
        const uint64_t a = fetch64(s) + k2;
        const uint64_t b = fetch64(s + length - 8);
        const uint64_t c = rotate64(b, 37) * mul + a;
        const uint64_t d = (rotate64(a, 25) + b) * mul;
        return hashLen16(c, d, mul);
    }
    if (length >= 4)
    {
        const uint64_t mul = k2 + length * 2;
        const uint64_t a = fetch32(s);
        return hashLen16(length + (a << 3), fetch32(s + length - 4), mul);
    }
    if (length > 0)
    {
        const uint8_t a = static_cast<uint8_t>(s[0]);
        const uint8_t b = static_cast<uint8_t>(s[length >> 1]);
        const uint8_t c = static_cast<uint8_t>(s[length - 1]);
        const uint32_t y = static_cast<uint32_t>(a) + (static_cast<uint32_t>(b) << 8);
        const uint32_t z = static_cast<uint32_t>(length) + (static_cast<uint32_t>(c) << 2);
        return shiftMix(y * k2 ^ z * k0) * k2;
    }
    return k2;
}

uint64_t hashLen17to32(const char* s, std::size_t length)
{
    const uint64_t mul = k2 + length * 2;
    const uint64_t a = fetch64(s) * k1;
    const uint64_t b = fetch64(s + 8);
    const uint64_t c = fetch64(s + length - 8) * mul;
    const uint64_t d = fetch64(s + length - 16) * k2;
    return hashLen16(rotate64(a + b, 43) + rotate64(c, 30) + d, a + rotate64(b + k2, 18) + c, mul);
}

uint64_t hashLen33to64(const char* s, std::size_t length)
{
    const uint64_t mul = k2 + length * 2;
    uint64_t a = fetch64(s) * k2;
    uint64_t b = fetch64(s + 8);
    const uint64_t c = fetch64(s + length - 24);
    const uint64_t d = fetch64(s + length - 32);
    const uint64_t e = fetch64(s + 16) * k2;
    const uint64_t f = fetch64(s + 24) * 9;
    const uint64_t g = fetch64(s + length - 8);
    const uint64_t h = fetch64(s + length - 16) * mul;
    const uint64_t u = rotate64(a + g, 43) + (rotate64(b, 30) + c) * 9;
    const uint64_t v = ((a + g) ^ d) + f + 1;
    const uint64_t w = byteSwap64((u + v) * mul) + h;
    const uint64_t x = rotate64(e + f, 42) + c;
    const uint64_t y = (byteSwap64((v + w) * mul) + g) * mul;
    const uint64_t z = e + f + c;
    a = byteSwap64((x + z) * mul + y) + b;
    b = shiftMix((z + a) * mul + d + h) * mul;
    return b + x;
}

// A quick 16-byte hash of four words and two seeds.
WordPair weakHashLen32WithSeeds(uint64_t w, uint64_t x, uint64_t y, uint64_t z, uint64_t a, uint64_t b)
{
    a += w;
    b = rotate64(b + a + z, 21);
    const uint64_t c = a;
    a += x;
    a += y;
    b += rotate64(a, 44);
    return {a + z, b + c};
}

// The same over the 32 bytes at s.
WordPair weakHashLen32WithSeeds(const char* s, uint64_t a, uint64_t b)
{
    return weakHashLen32WithSeeds(fetch64(s), fetch64(s + 8), fetch64(s + 16), fetch64(s + 24), a, b);
}

// The 56 bytes of state that the long-input loops of the 64- and 128-bit
// hashes carry from one 64-byte block to the next.
struct LongState
{
    uint64_t x;
    uint64_t y;
    uint64_t z;
    WordPair v;
    WordPair w;

    // Mixes the 64 bytes at s into the state.
    void mixBlock(const char* s)
    {
        x = rotate64(x + y + v.first + fetch64(s + 8), 37) * k1;
        y = rotate64(y + v.second + fetch64(s + 48), 42) * k1;
        x ^= w.second;
        y += v.first + fetch64(s + 40);
        z = rotate64(z + w.first, 33) * k1;
        v = weakHashLen32WithSeeds(s, v.second * k1, x + w.first);
        w = weakHashLen32WithSeeds(s + 32, z + w.second, y + fetch64(s + 16));
        std::swap(z, x);
    }
};

[[gnu::noinline]] uint64_t hash64LenAbove64(const char* s, std::size_t length)
{
    // The end of the input first, so that the loop needs no tail handling.
    LongState state;
    state.x = fetch64(s + length - 40);
    state.y = fetch64(s + length - 16) + fetch64(s + length - 56);
    state.z = hashLen16(fetch64(s + length - 48) + length, fetch64(s + length - 24));
    state.v = weakHashLen32WithSeeds(s + length - 64, length, state.z);
    state.w = weakHashLen32WithSeeds(s + length - 32, state.y + k1, state.x);
    state.x = state.x * k1 + fetch64(s);

    // Whole 64-byte blocks, the last one possibly overlapping the end hashed above.
    std::size_t remaining = (length - 1) & ~static_cast<std::size_t>(63);
    do
    {
        state.mixBlock(s);
        s += 64;
        remaining -= 64;
    } while (remaining != 0);

    return hashLen16(hashLen16(state.v.first, state.w.first) + shiftMix(state.y) * k1 + state.z,
                     hashLen16(state.v.second, state.w.second) + state.x);
}

// Short keys are the common case: keeping their paths inline in both public
// 64-bit functions spares a call on every hash of a name or a small record.
[[gnu::always_inline]] inline uint64_t hash64(const char* s, std::size_t length)
{
    if (length <= 16)
        return hashLen0to16(s, length);
    if (length <= 32)
        return hashLen17to32(s, length);
    if (length <= 64)
        return hashLen33to64(s, length);
    return hash64LenAbove64(s, length);
}

// ---- 128-bit hash ---------------------------------------------------------

// The 128-bit hash of inputs shorter than 128 bytes.
Uint128 cityMurmur(const char* s, std::size_t length, Uint128 seed)
{
    uint64_t a = seed.low;
    uint64_t b = seed.high;
    uint64_t c = 0;
    uint64_t d = 0;
    if (length <= 16)
    {
        a = shiftMix(a * k1) * k1;
        c = b * k1 + hashLen0to16(s, length);
        d = shiftMix(a + (length >= 8 ? fetch64(s) : c));
    }
    else
    {
        c = hashLen16(fetch64(s + length - 8) + k1, a);
        d = hashLen16(b + length, c + fetch64(s + length - 16));
        a += d;
        // 16-byte steps from the start while more than 16 bytes are left
        // before the end (the last step may read into the final 16 bytes).
        std::ptrdiff_t left = static_cast<std::ptrdiff_t>(length) - 16;
        do
        {
            a ^= shiftMix(fetch64(s) * k1) * k1;
            a *= k1;
            b ^= a;
            c ^= shiftMix(fetch64(s + 8) * k1) * k1;
            c *= k1;
            d ^= c;
            s += 16;
            left -= 16;
        } while (left > 0);
    }
    a = hashLen16(a, c);
    b = hashLen16(d, b);
    return {a ^ b, hashLen16(b, a)};
}

} // namespace

uint32_t CityHash32(const char* bytes, std::size_t length)
{
    if (length <= 4)
        return hash32Len0to4(bytes, length);
    if (length <= 12)
        return hash32Len5to12(bytes, length);
    if (length <= 24)
        return hash32Len13to24(bytes, length);
    return hash32LenAbove24(bytes, length);
}

uint64_t CityHash64(const char* bytes, std::size_t length)
{
    return hash64(bytes, length);
}

uint64_t CityHash64WithSeed(const char* bytes, std::size_t length, uint64_t seed)
{
    return CityHash64WithSeeds(bytes, length, k2, seed);
}

uint64_t CityHash64WithSeeds(const char* bytes, std::size_t length, uint64_t seed0, uint64_t seed1)
{
    return hashLen16(hash64(bytes, length) - seed0, seed1);
}

Uint128 CityHash128WithSeed(const char* s, std::size_t length, Uint128 seed)
{
    if (length < 128)
        return cityMurmur(s, length, seed);

    LongState state;
    state.x = seed.low;
    state.y = seed.high;
    state.z = length * k1;
    state.v.first = rotate64(state.y ^ k1, 49) * k1 + fetch64(s);
    state.v.second = rotate64(state.v.first, 42) * k1 + fetch64(s + 8);
    state.w.first = rotate64(state.y + state.z, 35) * k1 + state.x;
    state.w.second = rotate64(state.x + fetch64(s + 88), 53) * k1;

    // 128 bytes per round, as two 64-byte blocks.
    do
    {
        state.mixBlock(s);
        s += 64;
        state.mixBlock(s);
        s += 64;
        length -= 128;
    } while (length >= 128);

    uint64_t x = state.x;
    uint64_t y = state.y;
    uint64_t z = state.z;
    WordPair v = state.v;
    WordPair w = state.w;
    x += rotate64(v.first + z, 49) * k0;
    y = y * k0 + rotate64(w.second, 37);
    z = z * k0 + rotate64(w.first, 27);
    w.first *= 9;
    v.first *= k0;

    // Up to four 32-byte pieces of the remaining tail, taken from its end.
    for (std::size_t tailDone = 0; tailDone < length;)
    {
        tailDone += 32;
        y = rotate64(x + y, 42) * k0 + v.second;
        w.first += fetch64(s + length - tailDone + 16);
        x = x * k0 + w.first;
        z += w.second + fetch64(s + length - tailDone);
        w.second += v.first;
        v = weakHashLen32WithSeeds(s + length - tailDone, v.first + z, v.second);
        v.first *= k0;
    }

    // Two different folds of the 56 bytes of state give the two halves.
    x = hashLen16(x, v.first);
    y = hashLen16(y + z, w.first);
    return {hashLen16(x + v.second, w.second) + y, hashLen16(x + w.second, y + v.second)};
}

Uint128 CityHash128(const char* bytes, std::size_t length)
{
    if (length >= 16)
        return CityHash128WithSeed(bytes + 16, length - 16, {fetch64(bytes), fetch64(bytes + 8) + k0});
    return CityHash128WithSeed(bytes, length, {k0, k1});
}

} // namespace city
