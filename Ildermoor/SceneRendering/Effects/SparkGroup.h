// Moving, slowing sparks drawn as short streaks of point sprites: sparks in
// world space (entity index -1) and sparks in the frame of an entity, which
// follow that entity's motion and rotation.
//
// Records: an ordered map from entity index to that entity's sparks; an
// entry stays once made, also when its list runs empty. Neither adder limits
// the number of sparks; only the stream bounds what is drawn.
//
// Update (dt seconds): the streak time c = clamp(3 dt, 0.01, 0.02); then per
// entity index in ascending order each spark advances (Spark::update) and a
// spark whose age has reached its lifetime goes (the last one of the list
// takes its place); when the scene holds an entity of that index with a
// cp::Position, the sparks' positions and directions are taken through its
// transform, else they count as world coordinates. A spark of fade f
// (lifeFade), speed v and size z becomes the streak of s = v * c with
// n = int(s / z * 2 + 1) points position - direction * (s / n) * k, each of
// the spark's size, colour (red f, green f, blue f, f), texture coordinate
// (0, 0). Writing stops when the stream is full (PointRowWriter).
//
// Drawing: point sprites of a VertexStream<ParticleVertex> of 100000
// vertices, fragment shader "spark", texture path "data/textures/star2.bmp",
// blend mode Additive.
//
// The scene is not owned and must outlive the group; without one every
// spark counts as a world spark. GL objects: the stream's, made by the
// constructor; destroy the group while the context lives. Errors: render
// throws std::runtime_error without a reachable Rendering.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Ildermoor/Rendering/Drawing/PointSpriteRenderer.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "ParticleGroup.h"
#include "Spark.h"

#include <map>
#include <vector>

class Color;
class IClientScene;
class Matrix;
class PointRowWriter;

class SparkGroup final : public ParticleGroup
{
public:
    static constexpr unsigned capacity = 100000;
    // The list of the sparks in world space.
    static constexpr int worldSparks = -1;
    // The damping of the sparks of the first adder.
    static constexpr float worldDamping = 0.1f;

    explicit SparkGroup(IClientScene* scene);

    // A spark in world space with damping 0.1.
    void addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color);
    // A spark in the frame of the entity of that index (-1: world space).
    void addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color,
                  float damping, int entityIndex);

    void update(float dt) override;
    // Additive blending, then the stream; nothing is drawn while no vertex is used.
    void render() override;

    // clamp(3 dt, 0.01, 0.02): how many seconds of its flight a streak shows.
    static float streakTime(float dt);

    const std::map<int, std::vector<Spark>>& getSparks() const { return sparks; }
    VertexStream<ParticleVertex>& getStream() { return stream; }
    const PointSpriteRenderer& getRenderer() const { return renderer; }

private:
    IClientScene* scene;
    std::map<int, std::vector<Spark>> sparks;
    VertexStream<ParticleVertex> stream{capacity};
    PointSpriteRenderer renderer{"spark", "data/textures/star2.bmp"};

    static void advance(std::vector<Spark>& list, float dt);
    // The transform of the entity of that index, or null when the sparks are
    // in world space or the entity or its position is gone.
    const Matrix* transformOf(int entityIndex) const;
    static void writeStreak(PointRowWriter& writer, const Spark& spark, const Matrix* transform, float streak);
};
