// The two stored forms of a weapon's shot, written and read as part of the
// weapon's own forms.
//
// Stream form (little-endian): component mask (8 bytes, bits 0-15 used),
// count (uint32), count pairs of type (int32) and value (4 bytes), position
// (vec3), spent (bool), direction (vec3), craft, faction (int32); then the
// kind's fields in declaration order, colours as int32 0xAARRGGBB. A
// projectile's fields: target, time, max time, velocity, shape, size, step,
// color; a beam's: length, updated, shape, size, width, aura width, animation
// speed and acceleration, inner and outer colour. Reading rebuilds the
// mask from the pairs; a type above 15 or repeated throws std::runtime_error
// "invalid shot component type: <type>".
//
// Table form, at the table's current row: "s_components" (16 characters,
// "0" or "1", first for type 15, last for type 0), one column per present
// component under its name (int or float by kind), "s_position",
// "s_direction", "s_craft", "s_faction", then the kind's "s_..." columns. The
// spent flag, a projectile's step and a beam's updated flag are not kept.
// Missing columns read 0, the zero vector, opaque black or the component's
// default; a mask character other than "0" and "1" throws
// std::invalid_argument and leaves the shot as it was.
#pragma once

class Beam;
class DataTable;
class IInDataStream;
class IOutDataStream;
class Projectile;

void writeShot(IOutDataStream& stream, const Projectile& shot);
void writeShot(IOutDataStream& stream, const Beam& shot);
IInDataStream& operator>>(IInDataStream& stream, Projectile& shot);
IInDataStream& operator>>(IInDataStream& stream, Beam& shot);

void saveShotTable(DataTable& table, const Projectile& shot);
void saveShotTable(DataTable& table, const Beam& shot);
void loadShotTable(const DataTable& table, Projectile& shot);
void loadShotTable(const DataTable& table, Beam& shot);
