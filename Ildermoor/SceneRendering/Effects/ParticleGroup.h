// A producer of short-lived visuals in the client's scene: it keeps its own
// particle records, advances them once per frame, rebuilds its vertex
// streams from them and draws those streams. The client scene owns one group
// of each kind, updates them in a fixed order after the scene effects and
// draws them in the same order; everything else adds particles through the
// scene's adders, never through a group.
//
// A group owns its GL streams, made by its constructor; destroy it while the
// context lives. A group sets its blend mode when it draws and leaves it set.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

class ParticleGroup
{
public:
    virtual ~ParticleGroup() = default;
    ParticleGroup(const ParticleGroup&) = delete;
    ParticleGroup& operator=(const ParticleGroup&) = delete;

    // Advances the group by dt seconds (the frame's averaged time step) and
    // rebuilds its vertex streams.
    virtual void update(float dt) = 0;
    // Draws the streams with the current camera of Rendering.
    virtual void render() = 0;

protected:
    ParticleGroup() = default;
};
