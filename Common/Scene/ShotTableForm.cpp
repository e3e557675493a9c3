/*
 * Converts projectiles and beams to and from the named columns of a DataTable. Both kinds go
 * through the same common part, which carries the components, the placement, the craft and the
 * faction; the overload then adds the columns of its own kind. Loading reads back the column names
 * that saving wrote, so a name changed on one side must change on the other. The components travel
 * as a text of '0' and '1' that tells which are present, plus one value column for each one
 * present.
 */
#include "Beam.h"
#include "Projectile.h"
#include "ShotPersistence.h"

#include "Persistence/DataTable.h"

#include <bitset>
#include <string>

namespace shotTableForm
{
void saveComponents(DataTable& table, const Shot& shot)
{
    std::string mask(shotComponentKinds, '0');
    // std::bitset takes the leftmost character as its highest bit, so a type is written counting
    // from the right: with four kinds, type 0 alone gives "0001" and type 2 alone "0100".
    for (const Shot::Component& entry : shot.getComponents())
        mask[std::size_t(shotComponentKinds - 1 - int(entry.type))] = '1';
    table.set("s_components", mask);
    for (const Shot::Component& entry : shot.getComponents())
    {
        const std::string name = shotComponentName(int(entry.type));
        if (isIntegerShotComponent(int(entry.type)))
            table.set(name, int(entry.value.integer));
        else
            table.set(name, entry.value.number);
    }
}

void saveCommon(DataTable& table, const Shot& shot)
{
    saveComponents(table, shot);
    table.set("s_position", shot.position);
    table.set("s_direction", shot.direction);
    // The int casts match the int fallbacks with which loadCommon reads these two columns.
    table.set("s_craft", int(shot.craft));
    table.set("s_faction", int(shot.faction));
}

ShotComponentValue columnValue(const DataTable& table, int type)
{
    const ShotComponentValue fallback = shotComponentDefault(type);
    ShotComponentValue value{};
    if (isIntegerShotComponent(type))
        value.integer = table.get(shotComponentName(type), int(fallback.integer));
    else
        value.number = table.get(shotComponentName(type), fallback.number);
    return value;
}

// Everything is read before the shot changes, so a bad mask text or column
// leaves the shot as it was.
std::vector<Shot::Component> loadComponents(const DataTable& table)
{
    // The bitset constructor throws std::invalid_argument for a character other than '0' or '1'. A
    // text shorter than the number of kinds fills the low bits, and characters beyond that number
    // are ignored.
    const std::bitset<shotComponentKinds> mask(table.get("s_components", std::string()), 0, shotComponentKinds);
    std::vector<Shot::Component> read;
    // Only columns whose bit is set are read; the list comes out in ascending type.
    for (int type = 0; type < shotComponentKinds; ++type)
        if (mask.test(std::size_t(type)))
            read.push_back(Shot::Component{ShotComponentType(type), columnValue(table, type)});
    return read;
}

void loadCommon(const DataTable& table, Shot& shot, const std::vector<Shot::Component>& read)
{
    // Without the clearing, a component that the shot already had but the mask lacks would survive
    // the load.
    shot.clearComponents();
    for (const Shot::Component& entry : read)
        shot.component(entry.type) = entry.value;
    shot.position = table.get("s_position", glm::vec3(0.0f));
    shot.direction = table.get("s_direction", glm::vec3(0.0f));
    shot.craft = table.get("s_craft", 0);
    shot.faction = table.get("s_faction", 0);
}
} // namespace shotTableForm

void saveShotTable(DataTable& table, const Projectile& shot)
{
    shotTableForm::saveCommon(table, shot);
    table.set("s_target", int(shot.target));
    table.set("s_time", shot.time);
    table.set("s_max_time", shot.maxTime);
    table.set("s_velocity", shot.velocity);
    table.set("s_shape", int(shot.shape));
    table.set("s_size", shot.size);
    table.set("s_color", shot.color);
}

// Nothing written here tells a beam's table from a projectile's, and s_shape and s_size occur in
// both, so the caller must load with the overload that matches the shot saved.
void saveShotTable(DataTable& table, const Beam& shot)
{
    shotTableForm::saveCommon(table, shot);
    table.set("s_length", shot.length);
    table.set("s_shape", int(shot.shape));
    table.set("s_size", shot.size);
    table.set("s_width", shot.width);
    table.set("s_aura_width", shot.auraWidth);
    table.set("s_animation_speed", shot.animationSpeed);
    table.set("s_animation_acc", shot.animationAcceleration);
    table.set("s_inner_color", shot.innerColor);
    table.set("s_outer_color", shot.outerColor);
}

void loadShotTable(const DataTable& table, Projectile& shot)
{
    // The argument is evaluated before loadCommon's body runs, so an exception from the mask
    // leaves before the components are cleared.
    shotTableForm::loadCommon(table, shot, shotTableForm::loadComponents(table));
    shot.target = table.get("s_target", 0);
    shot.time = table.get("s_time", 0.0f);
    shot.maxTime = table.get("s_max_time", 0.0f);
    shot.velocity = table.get("s_velocity", 0.0f);
    shot.shape = table.get("s_shape", 0);
    shot.size = table.get("s_size", 0.0f);
    shot.color = table.get("s_color", Color());
}

void loadShotTable(const DataTable& table, Beam& shot)
{
    shotTableForm::loadCommon(table, shot, shotTableForm::loadComponents(table));
    shot.length = table.get("s_length", 0.0f);
    shot.shape = table.get("s_shape", 0);
    shot.size = table.get("s_size", 0.0f);
    shot.width = table.get("s_width", 0.0f);
    shot.auraWidth = table.get("s_aura_width", 0.0f);
    shot.animationSpeed = table.get("s_animation_speed", 0.0f);
    shot.animationAcceleration = table.get("s_animation_acc", 0.0f);
    shot.innerColor = table.get("s_inner_color", Color());
    shot.outerColor = table.get("s_outer_color", Color());
}
