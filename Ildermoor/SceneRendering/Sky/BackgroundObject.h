// What the sky box draws in front of its star cube: planets, asteroid belts
// and the sun. Each draws itself with the current camera of the Rendering
// object and the scene's light; the sky box owns them and deletes them
// through this base.
//
// Threads: the thread of the GL context only.
#pragma once

class LightSetup;

class BackgroundObject
{
public:
    virtual ~BackgroundObject() = default;
    virtual void render(const LightSetup& light) = 0;

protected:
    BackgroundObject() = default;
    BackgroundObject(const BackgroundObject&) = default;
    BackgroundObject& operator=(const BackgroundObject&) = default;
};
