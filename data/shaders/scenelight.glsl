// The scene's light and fog that every lit fragment stage of the scene
// shares: the sun, the sky's cubes, the ambient light and the sector's fog,
// and the fog laid over a finished colour.
//
// lightDir is the direction in which the sunlight travels; eye is the
// camera's world position. The three cube textures may be absent (black).
uniform vec3 lightDir;
uniform vec3 lightColor;
uniform samplerCube skyTexture;
uniform samplerCube ambientTexture;
uniform samplerCube fogTexture;
uniform float ambient;
uniform vec3 fogColor;
uniform float maxFoggyness;
uniform float maxViewDistance;
uniform vec3 eye;

// The sector's fog over a finished colour at a world position, by its
// distance from the eye.
vec3 foggedAt(vec3 shaded, vec3 position)
{
    vec3 fromEye = position - eye;
    float range = length(fromEye);
    float amount = maxViewDistance > 0.0 ? clamp(range / maxViewDistance, 0.0, 1.0) * maxFoggyness : 0.0;
    vec3 fog = fogColor + TEXTURE_CUBE(fogTexture, fromEye).rgb;
    return mix(shaded, fog, amount);
}
