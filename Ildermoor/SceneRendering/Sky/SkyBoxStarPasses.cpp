// The star passes of the sky box: star points and large star billboards.
#include "SkyBoxRenderer.h"
#include "StarColor.h"

#include "Ildermoor/Rendering/Drawing/BillboardRenderer.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "Utilities/Random.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace
{

// Where the galaxy's disc stars lie around its centre: three shapes, each a
// radius range in the disc's plane and a height range across it.
struct StarDiscShape
{
    float radiusRange;
    float heightRange;
};

const StarDiscShape wideFlatDisc{25.0f, 2.5f};
const StarDiscShape middleDisc{15.0f, 5.0f};
const StarDiscShape roundCore{7.5f, 7.5f};
// Half a turn to either side of zero, so the drawn angles cover the full circle.
const float starDiscAngleRange = 3.14159f;
const float starPointsFarPlane = 1000.0f;
const float starBillboardMinimumBrightness = 0.75f;

// Assuming test(p) succeeds with chance p, the first test gives middleDisc half the stars and the
// second splits the rest, a quarter each for wideFlatDisc and roundCore. The function takes one or
// two tests from the generator, so the shape drawn for one star shifts all the values that follow
// it.
StarDiscShape drawStarDiscShape(Random& random)
{
    if (random.test(0.5f))
        return middleDisc;
    if (random.test(0.5f))
        return wideFlatDisc;
    return roundCore;
}

// The disc lies in the x-z plane around the origin, with y as its height. The radius is drawn
// evenly rather than by area, so the stars crowd towards the centre. Each draw has its own
// statement, which fixes the order in which the generator is used; as arguments of one call they
// could be evaluated in a different order.
glm::vec3 drawStarDiscPosition(Random& random)
{
    const StarDiscShape shape = drawStarDiscShape(random);
    // A negative radius is the same point as the positive one half a turn further on, so the sign
    // leaves no gap in the disc.
    const float r = random.getFloat(-shape.radiusRange, shape.radiusRange);
    const float angle = random.getFloat(-starDiscAngleRange, starDiscAngleRange);
    const float y = random.getFloat(-shape.heightRange, shape.heightRange);
    return glm::vec3(r * std::sin(angle), y, r * std::cos(angle));
}

// Size, brightness and colour of a star, drawn in this order; the colour's
// brightness divided by dimming.
void drawStarLight(Random& random, ParticleVertex& star, float minimumSize, float maximumSize, float minimumBrightness,
                   float maximumBrightness, float dimming)
{
    star.size = minimumSize + random.getFloat(maximumSize - minimumSize);
    // Drawn before the colour in a statement of its own, because pickStarColor takes the same
    // generator and C++ leaves the order of calls within a product open.
    const float brightness = random.getFloat(minimumBrightness, maximumBrightness);
    // A brightness of 0.8 with a dimming of 20 scales the colour by 0.04. Alpha stays 1, so the
    // dimming shows in the colour channels alone.
    star.color = glm::vec4(pickStarColor(random).toVec3() * brightness / dimming, 1.0f);
}

} // namespace

// The first half of the vector holds disc stars and the rest stars close around galaxyPosition; an
// odd count gives the extra star to the second group, so 5 makes 2 and 3. A negative count is
// raised to 0 before the conversion to size_t, where it would become a huge size.
std::vector<ParticleVertex> SkyBoxRenderer::makeStarParticles(Random& random, int count, float minimumSize,
                                                              float maximumSize, float minimumBrightness,
                                                              float maximumBrightness, const glm::vec3& galaxyPosition)
{
    std::vector<ParticleVertex> stars(std::size_t(std::max(count, 0)));
    const std::size_t discStars = stars.size() / 2;
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        ParticleVertex& star = stars[i];
        if (i < discStars)
        {
            // Disc positions are relative to the origin, while the dimming is measured from
            // galaxyPosition: far stars come out fainter.
            star.position = drawStarDiscPosition(random);
            drawStarLight(random, star, minimumSize, maximumSize, minimumBrightness, maximumBrightness,
                          glm::distance(galaxyPosition, star.position));
        }
        else
        {
            // Only the direction as seen from galaxyPosition matters for these stars, so they take
            // a dimming of 1 and keep their drawn brightness.
            star.position = galaxyPosition + random.getDirection();
            drawStarLight(random, star, minimumSize, maximumSize, minimumBrightness, maximumBrightness, 1.0f);
        }
    }
    return stars;
}

void SkyBoxRenderer::renderStarParticles(CubeTexture& target, Random& random, int count, float minimumSize,
                                         float maximumSize, float minimumBrightness, float maximumBrightness)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderStarParticles");
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    // The same position serves the dimming of the stars and the drawing into the faces; two
    // different values would make the brightness fit another viewpoint.
    const glm::vec3 galaxyPosition = getGalaxyPosition();
    const std::vector<ParticleVertex> stars = makeStarParticles(random, count, minimumSize, maximumSize,
                                                                minimumBrightness, maximumBrightness, galaxyPosition);
    // Sized to exactly the number of stars, as std::copy writes that many vertices without
    // checking the room in the stream.
    VertexStream<ParticleVertex> stream(unsigned(stars.size()));
    std::copy(stars.begin(), stars.end(), stream.lock().begin());
    stream.unlock(unsigned(stars.size()));

    Shader shader("stars", "stars");
    shader.setTexture("starTexture", rendering.getTexture("data/textures/particle.bmp"));
    drawIntoFaces(target, galaxyPosition, starPointsFarPlane,
                  [&]
                  {
                      // Read inside the callback, so that each run takes the view and projection
                      // in force at that moment; the shader, its texture and the stream are set up
                      // once outside.
                      shader.setMatrix("mWorldViewProjection",
                                       rendering.getViewMatrix() * rendering.getProjectionMatrix());
                      shader.bind();
                      stream.render(GL_POINTS);
                      shader.unbind();
                  });
}

std::vector<ParticleVertex> SkyBoxRenderer::makeStarBillboardRecords(Random& random, int count, float minimumSize,
                                                                     float maximumSize)
{
    std::vector<ParticleVertex> records(std::size_t(std::max(count, 0)));
    for (ParticleVertex& record : records)
    {
        const float c = random.getFloat(starBillboardMinimumBrightness, 1.0f);
        record.position = normalizeOrZero(random.getVector(-1.0f, 1.0f));
        record.size = random.getFloat(minimumSize, maximumSize);
        // The one value fills alpha as well as the three colour channels, so these stars are grey
        // to white and, unlike the star points, carry their brightness in alpha too.
        record.color = glm::vec4(c);
    }
    return records;
}

// Each texture gets its own count of fresh records, so the number of billboards is count times
// starBillboardTextureCount. All textures draw from the one generator in turn, which makes the
// records of a later texture depend on those before it.
void SkyBoxRenderer::renderStarBillboards(CubeTexture& target, Random& random, int count, float minimumSize,
                                          float maximumSize)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::renderStarBillboards");
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    for (int k = 0; k < starBillboardTextureCount; ++k)
    {
        std::vector<ParticleVertex> records = makeStarBillboardRecords(random, count, minimumSize, maximumSize);
        // Four vertices for each record's quad: 10 records need 40.
        BillboardStream stream(unsigned(records.size() * 4));
        // The quads are built for an eye at the origin, the same point that drawIntoFaces gets
        // below. The visualizer holds a pointer to records, which therefore has to stay alive
        // through this call.
        BillboardVisualizer(&records).fillBillboards(stream, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const BillboardRenderer renderer("backgroundsun", "data/textures/star" + std::to_string(k) + ".bmp");
        drawIntoFaces(target, glm::vec3(0.0f), std::nullopt, [&] { renderer.render(stream); });
    }
}
