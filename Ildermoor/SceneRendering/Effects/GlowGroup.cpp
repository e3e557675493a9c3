/*
 * Keeps a list of glows that live for one drawn frame and copies it into a vertex stream. The
 * update first drops the glows already shown, then marks and writes the rest, which render draws
 * additively.
 */
#include "GlowGroup.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"

#include <cstddef>

void GlowGroup::addGlow(const glm::vec3& position, float size, const Color& color)
{
    // This bound also keeps the vertex loop in update inside the stream.
    if (glows.size() >= stream.size())
        return;
    glows.emplace_back(position, size, color);
}

void GlowGroup::update(float)
{
    std::size_t i = 0;
    while (i < glows.size())
    {
        if (!glows[i].drawn)
        {
            glows[i++].drawn = true;
            continue;
        }
        // The last glow fills the gap and i stays put, so the moved glow is tested too; order is
        // not kept.
        glows[i] = glows.back();
        glows.pop_back();
    }

    std::vector<ParticleVertex>& vertices = stream.lock();
    for (std::size_t k = 0; k < glows.size(); ++k)
    {
        vertices[k].position = glows[k].position;
        vertices[k].size = glows[k].size;
        vertices[k].color = glm::vec4(glows[k].color, 1.0f);
        vertices[k].texcoord = glm::vec2(0.0f);
    }
    stream.unlock(unsigned(glows.size()));
}

void GlowGroup::render()
{
    if (glows.empty())
        return;
    requireRendering("GlowGroup").setBlendMode(Rendering::BlendMode::Additive);
    renderer.render(stream);
}
