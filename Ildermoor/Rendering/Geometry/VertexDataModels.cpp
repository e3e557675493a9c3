// The fixed models: small figures assembled from cubes, each part a cube of
// its own size, colour and offset.

#include "VertexData.h"

#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <glm/vec3.hpp>
#include <initializer_list>

namespace
{

// Held by value, so a parts list stays valid while buildModel clears and refills the data, even if
// a caller's colour refers to one of its vertices.
struct ModelPart
{
    glm::vec3 size;
    glm::vec3 offset;
    Color color;
};

// A cube part with its own tangents, as the parts of every model are made.
VertexData modelCube(const glm::vec3& size)
{
    VertexData cube;
    // Texture scale 1 makes texture coordinates equal to the offset from the part's own centre in
    // unscaled model units. Later moves and scaling leave them alone.
    cube.createCube(size.x, size.y, size.z, 1.0f);
    return cube;
}

// Replaces the content by the parts in order, then scales every position by
// the model's own factor and then by the caller's scale.
void buildModel(VertexData& data, std::initializer_list<ModelPart> parts, float modelFactor, float scale)
{
    data.clear();
    for (const ModelPart& part : parts)
    {
        VertexData cube = modelCube(part.size);
        // Colour and offset go on before the append, while the cube is still separate; afterwards
        // setColor and translate would hit the earlier parts too.
        cube.setColor(part.color);
        cube.translate(part.offset);
        data.append(cube);
    }
    // Both factors are uniform and touch positions only, so normals and tangents keep their
    // length.
    data.scale(modelFactor);
    data.scale(scale);
}

const glm::vec3 modelBarSize(1.2f, 0.4f, 0.4f);
// Half a turn each way, for the bars of the pile.
constexpr float barPileAngleLimit = 3.14159f;
constexpr float barPileOffsetLimit = 0.25f;

} // namespace

// Sizes and offsets are in units before the factor 0.4: the last part's top lies at 1.3 + 0.15 =
// 1.45, which ends up at 0.58 times scale.
void VertexData::createFigureModel(float scale, const Color& color)
{
    const Color capColor(0.4f, 0.2f, 0.0f);
    buildModel(*this,
               {
                   {{1.0f, 1.3f, 1.0f}, {0, 0, 0}, color},
                   {{0.8f, 1.1f, 1.2f}, {0, 0, 0}, color},
                   {{1.2f, 1.1f, 0.8f}, {0, 0, 0}, color},
                   {{0.5f, 0.5f, 0.5f}, {0, 0.9f, 0}, color},
                   {{0.8f, 0.4f, 0.8f}, {0, 1.1f, 0}, color},
                   {{0.7f, 0.3f, 0.7f}, {0, 1.3f, 0}, capColor},
               },
               0.4f, scale);
}

// The parts overlap on purpose of layering: rods reach 0.3 + 0.25 = 0.55 from the axis against the
// core's 0.5, and bands reach 0.625 in Y but 0.4 in Z, so they show above and below.
void VertexData::createBundleModel(float scale)
{
    const Color core(80, 80, 80);
    const Color rod(128, 128, 128);
    const Color band(224, 0, 0);
    buildModel(*this,
               {
                   {{2.0f, 1.0f, 1.0f}, {0, 0, 0}, core},
                   {{2.2f, 0.5f, 0.5f}, {0, 0.3f, 0.3f}, rod},
                   {{2.2f, 0.5f, 0.5f}, {0, -0.3f, 0.3f}, rod},
                   {{2.2f, 0.5f, 0.5f}, {0, 0.3f, -0.3f}, rod},
                   {{2.2f, 0.5f, 0.5f}, {0, -0.3f, -0.3f}, rod},
                   {{0.05f, 1.25f, 0.8f}, {0.6f, 0, 0}, band},
                   {{0.05f, 1.25f, 0.8f}, {0.8f, 0, 0}, band},
                   {{0.05f, 1.25f, 0.8f}, {-0.6f, 0, 0}, band},
                   {{0.05f, 1.25f, 0.8f}, {-0.8f, 0, 0}, band},
               },
               0.4f, scale);
}

// The first three parts join end to end along X, from -3.25 to 3.25, 5.25 and 7.75, so the model
// is not centred on the origin.
void VertexData::createCuboidModel(float scale)
{
    const Color body(32, 32, 32);
    const Color light(255, 255, 32);
    const Color panel(176, 176, 176);
    const Color red(187, 32, 32);
    const Color blue(32, 32, 187);
    buildModel(*this,
               {
                   {{6.5f, 0.5f, 5.5f}, {0, 0, 0}, body},
                   {{2.0f, 0.3f, 4.5f}, {4.25f, 0, 0}, body},
                   {{2.5f, 0.5f, 5.5f}, {6.5f, 0, 0}, body},
                   {{3.5f, 0.3f, 1.0f}, {-0.5f, 0, -3.25f}, body},
                   {{2.0f, 0.7f, 0.5f}, {7.25f, 0, -1.0f}, light},
                   {{2.0f, 0.7f, 0.5f}, {7.25f, 0, 0.0f}, light},
                   {{2.0f, 0.7f, 0.5f}, {7.25f, 0, 1.0f}, light},
                   {{2.0f, 0.7f, 0.5f}, {7.25f, 0, 2.0f}, light},
                   {{4.5f, 0.6f, 3.0f}, {-0.5f, 0, 0.75f}, panel},
                   {{4.5f, 0.6f, 0.5f}, {-0.5f, 0, -1.0f}, red},
                   {{4.5f, 0.6f, 0.5f}, {-0.5f, 0, -2.0f}, blue},
               },
               0.2f, scale);
}

void VertexData::createBarStackModel(float scale, Color color)
{
    const Color white(1.0f, 1.0f, 1.0f);
    buildModel(*this,
               {
                   {modelBarSize, {0, 0, 0.3f}, white},
                   {modelBarSize, {0, 0, -0.3f}, white},
                   {modelBarSize, {0, 0.3f, 0}, white},
               },
               1.0f, scale);
    // Overwrites the white given to the parts above.
    setColor(color);
}

// For a count of 0 or less the loop is skipped and the data ends up empty.
void VertexData::createBarPileModel(float scale, int count, Color color)
{
    clear();
    Random& random = threadRandom();
    for (int i = 0; i < count; ++i)
    {
        VertexData bar = modelCube(modelBarSize);
        const glm::vec3 angles = random.getVector(-barPileAngleLimit, barPileAngleLimit);
        // Turned before it is moved, so the bar spins about its own centre. Its tangents already
        // exist and turn with it; calculateTangents projects along fixed axes and would not suit a
        // turned bar.
        bar.transform(rotateYawPitchRoll(Matrix(), angles.x, angles.y, angles.z));
        bar.translate(random.getVector(-barPileOffsetLimit, barPileOffsetLimit));
        append(bar);
    }
    // The parameter hides the method of the same name, hence the explicit this.
    this->scale(scale);
    setColor(color);
}
