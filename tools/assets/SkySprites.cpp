#include "SkySprites.h"

#include "Image.h"
#include "ImageFormat.h"
#include "TileableNoise.h"

#include "Utilities/Random.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <regex>

namespace
{

// Pixel centre in -1 to 1 across the image.
float unit(int coordinate, int size)
{
    return (float(coordinate) + 0.5f) / float(size) * 2.0f - 1.0f;
}

// Brightness as both colour and alpha: white light for additive blending.
glm::vec4 light(float intensity)
{
    const float a = std::clamp(intensity, 0.0f, 1.0f);
    return glm::vec4(a, a, a, a);
}

Image particle(const ImageFormat& format)
{
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float r = std::hypot(unit(x, format.width), unit(y, format.height));
            image.at(x, y) = light(std::max(0.0f, 1.0f - r) * std::exp(-r * r * 4.0f) * 1.2f);
        }
    return image;
}

// A star: a bright core, a halo and spikes; each variant has its own number
// of spikes and its own spread.
Image star(const ImageFormat& format, int variant)
{
    const int spikes = 4 + 2 * variant;
    const float halo = 6.0f - float(variant);
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float u = unit(x, format.width);
            const float v = unit(y, format.height);
            const float r = std::hypot(u, v);
            const float angle = std::atan2(v, u);
            const float spike =
                std::pow(std::fabs(std::cos(angle * float(spikes) * 0.5f)), 40.0f) * std::max(0.0f, 1.0f - r);
            const float core = std::exp(-r * r * 60.0f) + std::exp(-r * r * halo) * 0.35f;
            image.at(x, y) = light((core + spike * 0.8f) * std::max(0.0f, 1.0f - r * r));
        }
    return image;
}

// A cloud of noise inside a soft round mask, with its own seed per variant.
Image puff(const ImageFormat& format, const std::string& name, const glm::vec3& tintA, const glm::vec3& tintB,
           int cells, float sharpness)
{
    const TileableNoise noise(Seed(name).value);
    Random random{Seed(name)};
    const float stretch = random.getFloat(0.7f, 1.3f);
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float u = unit(x, format.width) * stretch;
            const float v = unit(y, format.height) / stretch;
            const float mask = std::clamp(1.0f - std::hypot(u, v), 0.0f, 1.0f);
            const float cloud =
                noise.fractal(float(x) / float(format.width), float(y) / float(format.height), cells, 5, 0.55f);
            const float density = std::pow(std::clamp(cloud * 1.6f - 0.3f, 0.0f, 1.0f), sharpness) * mask * mask;
            // Nebulas and fog are alpha blended: the colour stays whole and
            // the alpha carries the density.
            const glm::vec3 tint = glm::mix(tintA, tintB, cloud);
            image.at(x, y) = glm::vec4(tint, std::clamp(density * 1.6f, 0.0f, 1.0f));
        }
    return image;
}

Image nebula(const ImageFormat& format, int variant)
{
    // Pale colours: the sky's shader tints them by the sector's nebula colour.
    const glm::vec3 tints[] = {
        {1.0f, 0.85f, 0.8f}, {0.8f, 0.9f, 1.0f}, {0.9f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.85f}, {0.9f, 0.85f, 1.0f}};
    const std::string name = "bg" + std::to_string(variant);
    return puff(format, name, glm::vec3(1.0f), tints[variant % 5], 3 + variant % 3, 1.5f);
}

// Fog puffs serve alpha-blended dust and fog and additively blended
// explosions alike: the density is in the colour as well as in the alpha
// (premultiplied), so that a puff added to the scene lights only its cloud,
// not its whole square.
Image fog(const ImageFormat& format, int variant)
{
    Image image = puff(format, "fog" + std::to_string(variant), glm::vec3(0.85f), glm::vec3(1.0f), 4, 0.8f);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            glm::vec4& pixel = image.at(x, y);
            pixel = glm::vec4(glm::vec3(pixel) * pixel.a, pixel.a);
        }
    return image;
}

Image clouds(const ImageFormat& format)
{
    // The noise spans the whole image on both axes, so the cover wraps round
    // the planet; bands follow the planet's rotation.
    const TileableNoise noise(Seed("clouds").value);
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const float u = float(x) / float(format.width);
            const float v = float(y) / float(format.height);
            const float swirl = noise.fractal(u, v, 4, 3) * 0.15f;
            const float cover = noise.fractal(u + swirl, v * 0.5f + swirl, 8, 6, 0.55f);
            const float polar = std::sin(v * 3.14159265f);
            const float intensity = std::clamp((cover - 0.45f) * 3.0f, 0.0f, 1.0f) * (0.4f + 0.6f * polar);
            image.at(x, y) = glm::vec4(glm::vec3(intensity), 1.0f);
        }
    return image;
}

Image beam(const ImageFormat& format)
{
    Image image(format.width, format.height);
    for (int y = 0; y < format.height; ++y)
    {
        const float v = unit(y, format.height);
        const float profile = std::exp(-v * v * 30.0f) + 0.4f * std::exp(-v * v * 4.0f);
        for (int x = 0; x < format.width; ++x)
        {
            // A slow ripple along the beam, whole periods so that it repeats.
            const float ripple = 0.9f + 0.1f * std::cos(float(x) / float(format.width) * 6.2831853f * 4.0f);
            image.at(x, y) = light(profile * ripple);
        }
    }
    return image;
}

Image notFound(const ImageFormat& format)
{
    Image image(format.width, format.height);
    const int square = std::max(1, format.width / 8);
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
        {
            const bool odd = ((x / square) + (y / square)) % 2 == 1;
            image.at(x, y) = odd ? glm::vec4(1.0f, 0.0f, 1.0f, 1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    return image;
}

} // namespace

std::optional<Image> SkySprites::draw(const std::string& fileName, const ImageFormat& format) const
{
    static const std::regex numbered("(star|bg|fog)([0-9])\\.(bmp|png)");
    std::smatch match;
    if (std::regex_match(fileName, match, numbered))
    {
        const int variant = std::stoi(match[2]);
        if (match[1] == "star")
            return star(format, variant);
        if (match[1] == "bg")
            return nebula(format, variant);
        return fog(format, variant);
    }
    if (fileName == "particle.bmp")
        return particle(format);
    if (fileName == "clouds.jpg")
        return clouds(format);
    if (fileName == "beam.png")
        return beam(format);
    if (fileName == "notfound.png")
        return notFound(format);
    return std::nullopt;
}
