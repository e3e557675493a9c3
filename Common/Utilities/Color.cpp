/*
 * Converts colours between bytes, packed integers, floats and hue/saturation/value, and does
 * arithmetic on them channel by channel. The compound operators pass a small per-channel function
 * to forEachChannel and bring its float result back to a byte through toChannel; the binary
 * operators reuse them on a copy of the left operand. Changes of brightness and saturation go out
 * through toHSV and return through ColorHSV. The only shared state is the name map.
 */
#include "Color.h"

#include "ColorHSV.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{

// One step of a channel as a float.
constexpr float k = 1.0f / 255.0f;

// The byte rule: round half up to the nearest 1/255, clamp to 0..1, and let
// not-a-number give the full channel.
uint8_t toChannel(float value)
{
    // 0.5 becomes 127.5 + 0.5 = 128, hence byte 128.
    const float scaled = value * 255.0f + 0.5f;
    // The negated test is also true for not-a-number. Both range checks must precede the cast,
    // since converting an out-of-range float to a byte is undefined.
    if (!(scaled < 255.0f))
        return 255;
    if (scaled > 0.0f)
        return uint8_t(scaled);
    return 0;
}

float toFloat(uint8_t channel)
{
    return float(channel) * k;
}

// Applies a channel operation to all four channels, alpha included.
template <typename Operation> void forEachChannel(Color& color, const Color& other, Operation operation)
{
    // Each channel is read before it is written and depends on no other channel, so both arguments
    // may be the same object, as in c -= c.
    color.a = operation(color.a, other.a);
    color.r = operation(color.r, other.r);
    color.g = operation(color.g, other.g);
    color.b = operation(color.b, other.b);
}

// The one-operand form passes the colour as its own second operand and ignores that value.
template <typename Operation> void forEachChannel(Color& color, Operation operation)
{
    forEachChannel(color, color, [&](uint8_t channel, uint8_t) { return operation(channel); });
}

} // namespace

// Narrowing to a byte drops the higher channels: for 0x80FF4020, argb >> 16 is 0x80FF and red
// keeps 0xFF.
Color::Color(uint32_t argb) : a(argb >> 24), r(argb >> 16), g(argb >> 8), b(argb)
{
}

Color::Color(int alpha, int red, int green, int blue) : a(alpha), r(red), g(green), b(blue)
{
}

// The argument type picks the scale: Color(1, 1, 1) is almost black, Color(1.0f, 1.0f, 1.0f) is
// white.
Color::Color(int red, int green, int blue) : Color(255, red, green, blue)
{
}

Color::Color(float alpha, float red, float green, float blue)
    : a(toChannel(alpha)), r(toChannel(red)), g(toChannel(green)), b(toChannel(blue))
{
}

Color::Color(float red, float green, float blue) : Color(1.0f, red, green, blue)
{
}

Color::Color(const glm::vec3& rgb) : Color(1.0f, rgb.x, rgb.y, rgb.z)
{
}

Color::Color(const glm::vec4& rgba) : Color(rgba.w, rgba.x, rgba.y, rgba.z)
{
}

uint32_t Color::toInt() const
{
    // Widened to unsigned first, because a byte promotes to signed int and an alpha of 128 or more
    // would shift into the sign bit.
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

glm::vec3 Color::toVec3() const
{
    return glm::vec3(toFloat(r), toFloat(g), toFloat(b));
}

glm::vec4 Color::toVec4() const
{
    return glm::vec4(toFloat(r), toFloat(g), toFloat(b), toFloat(a));
}

void Color::setAlpha(float value)
{
    a = toChannel(value);
}

void Color::setRed(float value)
{
    r = toChannel(value);
}

void Color::setGreen(float value)
{
    g = toChannel(value);
}

void Color::setBlue(float value)
{
    b = toChannel(value);
}

float Color::getHue() const
{
    float hue, saturation, value;
    toHSV(hue, saturation, value);
    return hue;
}

float Color::getSaturation() const
{
    float hue, saturation, value;
    toHSV(hue, saturation, value);
    return saturation;
}

float Color::getValue() const
{
    float hue, saturation, value;
    toHSV(hue, saturation, value);
    return value;
}

void Color::toHSV(float& hue, float& saturation, float& value) const
{
    // Channels stay on the 0..255 scale, as it cancels out in the ratios for saturation and hue;
    // only value needs k. The floats hold bytes exactly, so the equality tests against max below
    // are reliable.
    const float red = r, green = g, blue = b;
    const float max = std::max({red, green, blue});
    const float min = std::min({red, green, blue});
    const float chroma = max - min;

    value = max * k;
    saturation = max > 0.0f ? chroma / max : 0.0f;
    hue = 0.0f;
    // Greys have zero chroma and must skip the divisions below; they keep hue 0.
    if (max > 0.0f && saturation > 0.0f)
    {
        if (red == max)
        {
            // Red as maximum spans both sides of 0 degrees: (255, 0, 128) gives about -30.1, which
            // wraps to 329.9. On a tie the first branch wins with the same hue, 60 for yellow
            // either way.
            hue = (green - blue) / chroma * 60.0f;
            if (hue < 0.0f)
                hue += 360.0f;
        }
        else if (green == max)
        {
            hue = (blue - red) / chroma * 60.0f + 120.0f;
        }
        else
        {
            hue = (red - green) / chroma * 60.0f + 240.0f;
        }
    }
}

Color Color::lighter(float amount) const
{
    float hue, saturation, value;
    toHSV(hue, saturation, value);
    // ColorHSV uses whole degrees only, so even an amount of 0 may alter a channel slightly.
    return ColorHSV(hue, saturation, std::clamp(value + amount, 0.0f, 1.0f));
}

Color Color::saturate(float amount) const
{
    float hue, saturation, value;
    toHSV(hue, saturation, value);
    // Greys carry hue 0, so raising their saturation tints them red: (128, 128, 128) with 0.5
    // becomes (128, 64, 64).
    return ColorHSV(hue, std::clamp(saturation + amount, 0.0f, 1.0f), value);
}

Color Color::normalized() const
{
    const glm::vec3 rgb = toVec3();
    const float squaredLength = rgb.x * rgb.x + rgb.y * rgb.y + rgb.z * rgb.z;
    // Without this exit black would compute 0 / 0, and the byte rule would turn the not-a-number
    // into white.
    if (squaredLength == 0.0f)
        return Color(0, 0, 0);
    const float length = std::sqrt(squaredLength);
    // (3, 4, 0) has the direction (0.6, 0.8, 0) and becomes (153, 204, 0).
    return Color(rgb.x / length, rgb.y / length, rgb.z / length);
}

std::string Color::getName() const
{
    // The lookup never inserts, and alpha is part of the key, so the same red, green and blue
    // under another alpha is a different entry.
    return getNameMap().at(*this);
}

std::map<Color, std::string>& Color::getNameMap()
{
    // Built on the first call, so code running during static initialisation can already use it.
    static std::map<Color, std::string> names;
    return names;
}

Color& Color::operator*=(const Color& other)
{
    // Each byte needs its own factor k: 128 * 128 * k * k is about 0.252, which gives 64.
    const float kSquared = k * k;
    forEachChannel(*this, other, [=](uint8_t c, uint8_t o) { return toChannel(float(c) * kSquared * float(o)); });
    return *this;
}

Color& Color::operator/=(const Color& other)
{
    // The zero test comes first, so 0 / 0 also gives 255; 64 / 128 gives 0.5, hence 128.
    forEachChannel(*this, other,
                   [](uint8_t c, uint8_t o) { return o == 0 ? uint8_t(255) : toChannel(toFloat(c) / toFloat(o)); });
    return *this;
}

Color& Color::operator+=(const Color& other)
{
    // Bytes add as int, so 200 + 100 reaches the clamp as 300 instead of wrapping to 44.
    forEachChannel(*this, other, [](uint8_t c, uint8_t o) { return toChannel(float(c + o) * k); });
    return *this;
}

Color& Color::operator-=(const Color& other)
{
    forEachChannel(*this, other, [](uint8_t c, uint8_t o) { return toChannel(float(c - o) * k); });
    return *this;
}

Color& Color::operator*=(float factor)
{
    // Alpha is scaled too, so halving an opaque colour also makes it half transparent.
    const float scale = factor * k;
    forEachChannel(*this, [=](uint8_t c) { return toChannel(float(c) * scale); });
    return *this;
}

Color& Color::operator/=(float divisor)
{
    // A divisor of 0.0f makes the scale infinite; every channel then ends at 255, zero channels by
    // way of not-a-number.
    const float scale = (1.0f / divisor) * k;
    forEachChannel(*this, [=](uint8_t c) { return toChannel(float(c) * scale); });
    return *this;
}

Color& Color::operator+=(float offset)
{
    forEachChannel(*this, [=](uint8_t c) { return toChannel(toFloat(c) + offset); });
    return *this;
}

Color& Color::operator-=(float offset)
{
    forEachChannel(*this, [=](uint8_t c) { return toChannel(toFloat(c) - offset); });
    return *this;
}

bool Color::operator==(const Color& other) const
{
    // Compares the same packed value as operator<, so two colours are equal exactly when neither
    // sorts before the other.
    return toInt() == other.toInt();
}

bool Color::operator!=(const Color& other) const
{
    return !(*this == other);
}

bool Color::operator<(const Color& other) const
{
    // The cast puts 0x80000000 (negative) before 0x7FFFFFFF; changing it would reorder iteration
    // of maps keyed by colour.
    return int32_t(toInt()) < int32_t(other.toInt());
}

bool Color::operator>(const Color& other) const
{
    return other < *this;
}

// The by-value left operand serves as the working copy, so the caller's colour stays unchanged.
Color operator*(Color color, const Color& other)
{
    return color *= other;
}

Color operator/(Color color, const Color& other)
{
    return color /= other;
}

Color operator+(Color color, const Color& other)
{
    return color += other;
}

Color operator-(Color color, const Color& other)
{
    return color -= other;
}

Color operator*(Color color, float factor)
{
    return color *= factor;
}

Color operator/(Color color, float divisor)
{
    return color /= divisor;
}

Color operator+(Color color, float offset)
{
    return color += offset;
}

Color operator-(Color color, float offset)
{
    return color -= offset;
}

Color packColor(int alpha, int red, int green, int blue)
{
    return Color(alpha, red, green, blue);
}

Color ColorARGB(float alpha, float red, float green, float blue)
{
    return Color(alpha, red, green, blue);
}

std::ostream& operator<<(std::ostream& stream, const Color& color)
{
    // Built apart from the stream, so its number flags cannot turn the channels into hexadecimal.
    return stream << "(a" + std::to_string(color.a) + "r" + std::to_string(color.r) + "g" + std::to_string(color.g) +
                         "b" + std::to_string(color.b) + ")";
}
