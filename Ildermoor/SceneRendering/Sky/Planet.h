// The common machinery of the backdrop's planets: a sphere of the planet's
// size with its surface cube, a halo disc for the atmosphere, an optional
// asteroid belt, the slow turn, the drawing of all three in the right order,
// and the two helpers with which every kind of planet paints its cube maps
// on the graphics card. Each kind (terrestrial, rocky, gas giant ...) paints
// its cubes in its constructor and draws itself in render by making its
// planet program ("planet" with a fragment program of its own), setting its
// own uniforms and calling draw.
//
// Units: backdrop units; the sky box places planets a few diameters from the
// origin and draws them with a camera near the origin. size is the diameter.
//
// Meshes (constructor): the sphere of radius size / 2, 100 x 100 divisions,
// as NormalMappedVertex; the halo (haloData): a double-sided ring from
// radius size / 2.01 to 0.55 x size, opaque white inside and transparent
// black outside, followed by a double-sided disc of radius size / 2.01, all
// opaque white; every normal is normalise(normalise(position) + (0, 1, 0)),
// (0, 1, 0) at the centre. Both lie in the XZ plane, facing up.
//
// draw (shader, light), with the depth test off throughout (the order makes
// the occlusion) and the depth-buffer pair given back at the end:
//   1. with a belt: the belt with the camera's near plane moved to the
//      planet's distance, so only the ring behind the planet's centre shows;
//   2. with an atmosphere: renderAtmosphere (light, atmosphereColor);
//   3. when the camera sees the sphere: blend mode None; on the caller's
//      shader "mWorldViewProjection" (world, then view, then projection),
//      "mWorld" (orientation, then position), "mOrientation" (that without
//      its translation), "lightDir", "lightColor" and "ambientColor" (both
//      the light's colour), "eye" (the camera's position), "surfaceTexture";
//      the sphere;
//   4. with a belt: the belt with the far plane at the planet's distance,
//      the ring in front of the planet drawn last.
// The camera is pushed and popped around each belt half.
//
// renderAtmosphere draws the halo disc additively with "basic3D" and
// "atmosphere" ("mWorldViewProjection", "mWorld", "lightDir",
// "atmosphereColor"), turned to face the camera and scaled so that its rim
// meets the planet's outline as the camera sees it (haloTransform). It draws
// nothing when the camera does not see the sphere of 0.525 x size around the
// planet, nor when the camera stands on or inside the planet's sphere, where
// no outline exists.
//
// GL names owned: the two meshes, the surface cube and (through the belt) the
// belt's; destroy planets while the context lives. Errors: std::runtime_error
// without a reachable Rendering; a null target cube of the painting helpers
// std::invalid_argument, both before any GL call; shader build failures go to
// the Shader error handler, and drawing goes on without the program.
//
// Threads: the thread of the GL context only.
#pragma once

#include "BackgroundObject.h"

#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

class AsteroidBelt;
class CubeTexture;
class Mesh;
class Shader;
class VertexData;

class Planet : public BackgroundObject
{
public:
    static constexpr int sphereDivisions = 100;
    static constexpr int haloDivisions = 100;
    // Radians per second about the planet's own up axis.
    static constexpr float turnRate = 0.003f;

    explicit Planet(float size);
    ~Planet() override;
    Planet(const Planet&) = delete;
    Planet& operator=(const Planet&) = delete;

    // Turns the planet by turnRate x dt about (0, 1, 0); the new turn is
    // applied first, then the earlier orientation.
    virtual void update(float dt);
    virtual void draw(Shader& shader, const LightSetup& light);
    // Paints all six faces of the target through the shader, which sees a
    // sphere of radius 3 (30 x 30 divisions, NormalMappedVertex) from its
    // centre with each face's cube camera: the shader writes what lies in
    // each direction. Sets "texCube0", "texCube1", "texCube2" (any may be
    // null), "mDisplace1" (yaw, pitch and roll all displacement) and
    // "mDisplace2" (all minus displacement), and per face
    // "mWorldViewProjection" (view, then projection) and "mWorld" (identity).
    // Culling and depth test are off while painting and on afterwards; the
    // render target is given back; the blend mode is the caller's.
    virtual void renderToCubeMap(CubeTexture* texCube0, CubeTexture* texCube1, CubeTexture* texCube2,
                                 float displacement, CubeTexture* target, Shader& shader);

    void setPosition(const glm::vec3& position);
    void renderAtmosphere(const LightSetup& light, const Color& color);
    // Clears the target to transparent black, then paints the cloud cover of
    // "data/textures/clouds.jpg" onto its six faces ("basic3D" with
    // "planetclouds", "diffuseTexture") through a sphere of radius 1 (50 x 50
    // divisions) seen from its centre; culling and the depth test off
    // meanwhile, then as they were; the render target is given back.
    void renderClouds(CubeTexture* target);

    // Takes the belt over; it is drawn by draw and deleted with the planet.
    void setBelt(std::unique_ptr<AsteroidBelt> newBelt);

    // The halo disc's placement for a camera at the given point: up axis
    // k x n, look axis k x normalise(-n.z, 0, n.x), right axis
    // k x normalise(-n.x n.y, n.x^2 + n.z^2, -n.z n.y), translation the
    // planet's position, where n = normalise(camera - planet), R = size / 2,
    // g = the camera's distance, a = sqrt(g^2 - R^2) x R / g the radius of
    // the visible outline and k = a g / (g - sqrt(R^2 - a^2)) / R. A camera
    // straight above or below the planet gives zero look and right axes.
    // Nothing for a camera at or inside the planet's radius (g <= R).
    static std::optional<Matrix> haloTransform(const glm::vec3& cameraPosition, const glm::vec3& planetPosition,
                                               float size);
    static VertexData haloData(float size);

    float getSize() const { return size; }
    const Matrix& getPosition() const { return position; }
    const Matrix& getOrientation() const { return orientation; }
    AsteroidBelt* getBelt() const { return belt.get(); }
    bool getHasAtmosphere() const { return hasAtmosphere; }
    const Color& getAtmosphereColor() const { return atmosphereColor; }
    CubeTexture* getSurfaceTexture() const { return surfaceTexture.get(); }

protected:
    Matrix position;
    Matrix orientation;
    float size;
    std::unique_ptr<AsteroidBelt> belt;
    std::unique_ptr<Mesh> sphereMesh;
    std::unique_ptr<Mesh> atmosphereMesh;
    // Painted by the kind.
    std::unique_ptr<CubeTexture> surfaceTexture;
    bool hasAtmosphere = false;
    Color atmosphereColor; // opaque black

private:
    // The belt with the camera's near plane (far false) or far plane (far
    // true) at the planet's distance.
    void renderBeltHalf(const LightSetup& light, bool far);
    void drawSphere(Shader& shader, const LightSetup& light);
};
