// The colour value: four bytes alpha, red, green, blue, stored in that order;
// as an integer 0xAARRGGBB. The default colour is opaque black.
//
// Every conversion from floating point goes through one byte rule: a float v
// becomes the byte v * 255 + 0.5 (single precision) truncated, clamped to
// 0..255, and not-a-number becomes 255. A byte becomes the float byte * k
// with k = 1/255 in single precision.
//
// Colours are plain values and need no locking. The name registry is not
// locked: fill it once, before anyone reads it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <iosfwd>
#include <map>
#include <string>

class Color
{
public:
    uint8_t a = 255;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    Color() = default;
    // 0xAARRGGBB.
    explicit Color(uint32_t argb);
    // Integer channels keep their low 8 bits.
    Color(int alpha, int red, int green, int blue);
    Color(int red, int green, int blue);
    // Float channels (0..1) go through the byte rule.
    Color(float alpha, float red, float green, float blue);
    Color(float red, float green, float blue);
    explicit Color(const glm::vec3& rgb);
    // x, y, z, w are red, green, blue, alpha.
    explicit Color(const glm::vec4& rgba);

    uint32_t toInt() const;
    glm::vec3 toVec3() const;
    // Red, green, blue, alpha.
    glm::vec4 toVec4() const;

    // One channel from a float (0..1) by the byte rule.
    void setAlpha(float value);
    void setRed(float value);
    void setGreen(float value);
    void setBlue(float value);

    // Hue in degrees, 0 <= hue < 360; 0 for greys and black.
    float getHue() const;
    // (max - min) / max of red, green, blue; 0 for black.
    float getSaturation() const;
    // max(red, green, blue) as a float 0..1.
    float getValue() const;
    void toHSV(float& hue, float& saturation, float& value) const;

    // The value raised by amount (negative darkens), clamped to 0..1; alpha 255.
    Color lighter(float amount) const;
    // The saturation raised by amount (negative desaturates), clamped to 0..1; alpha 255.
    Color saturate(float amount) const;
    // Red, green, blue scaled to a unit-length direction; black stays black; alpha 255.
    Color normalized() const;

    // The registry's name of this colour; throws std::out_of_range "map::at" when it has none.
    std::string getName() const;
    // The process-wide colour-name registry. Nothing fills it by itself.
    static std::map<Color, std::string>& getNameMap();

    // Channel-wise arithmetic, alpha included; every result goes through the byte rule.
    Color& operator*=(const Color& other); // the rounded c * o / 255
    Color& operator/=(const Color& other); // a zero channel in other gives 255
    Color& operator+=(const Color& other); // sums clamp to 255
    Color& operator-=(const Color& other); // differences clamp to 0
    Color& operator*=(float factor);
    Color& operator/=(float divisor);
    Color& operator+=(float offset); // offset in 0..1 units
    Color& operator-=(float offset);

    bool operator==(const Color& other) const;
    bool operator!=(const Color& other) const;
    // The 0xAARRGGBB values compared as signed 32-bit integers: alpha 128-255
    // sorts before alpha 0-127, then red, green, blue ascending. The key order
    // of every map keyed by colours.
    bool operator<(const Color& other) const;
    bool operator>(const Color& other) const;
};

static_assert(sizeof(Color) == 4, "a colour is four bytes");

Color operator*(Color color, const Color& other);
Color operator/(Color color, const Color& other);
Color operator+(Color color, const Color& other);
Color operator-(Color color, const Color& other);
Color operator*(Color color, float factor);
Color operator/(Color color, float divisor);
Color operator+(Color color, float offset);
Color operator-(Color color, float offset);

// Channels from integers (low 8 bits each).
Color packColor(int alpha, int red, int green, int blue);
// Channels from floats by the byte rule.
Color ColorARGB(float alpha, float red, float green, float blue);

// "(a255r0g0b0)": each channel as a decimal integer behind its letter.
std::ostream& operator<<(std::ostream& stream, const Color& color);
