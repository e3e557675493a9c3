/*
 * Writes projectiles and beams to a binary stream and reads them back: first the part common to
 * all shots, then the kind's own fields. No tags separate the fields, so each reading chain must
 * name them in the same order and types as its writing chain. Nothing written tells the two kinds
 * apart either; the caller chooses the overload.
 */
#include "Beam.h"
#include "Projectile.h"
#include "ShotPersistence.h"

#include "Persistence/ColorEncoding.h"
#include "Persistence/ValueEncoding.h"

#include <stdexcept>
#include <string>

namespace shotStreamForm
{
void writeCommon(IOutDataStream& stream, const Shot& shot)
{
    stream << uint64_t(shot.getComponentMask()) << uint32_t(shot.getComponents().size());
    // Floats travel through the integer member as their raw bits: 1.0f goes out as 0x3F800000.
    for (const Shot::Component& entry : shot.getComponents())
        stream << int32_t(entry.type) << entry.value.integer;
    stream << shot.position << shot.spent << shot.direction << shot.craft << shot.faction;
}

// Rebuilds the list through component(), which sets the mask bits as it adds entries. If a pair is
// rejected, the shot's old components are already gone and the pairs read before it remain.
void readComponents(IInDataStream& stream, Shot& shot)
{
    uint64_t mask = 0;
    uint32_t count = 0;
    // The mask has to be read even though it is not used, to bring the stream to the count.
    stream >> mask >> count;
    // The mask follows from the pairs; a damaged one is not trusted.
    shot.clearComponents();
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t type = 0;
        ShotComponentValue value{};
        stream >> type >> value.integer;
        const auto kind = static_cast<ShotComponentType>(type);
        // The range test comes before component(), which shifts by the type; a shift by a negative
        // number or by 32 and more is undefined.
        if (type < 0 || type >= shotComponentKinds || shot.hasComponent(kind))
            throw std::runtime_error("invalid shot component type: " + std::to_string(type));
        shot.component(kind) = value;
    }
}

// The components come first, so when they throw, the position and the fields after it keep their
// old values.
void readCommon(IInDataStream& stream, Shot& shot)
{
    readComponents(stream, shot);
    stream >> shot.position >> shot.spent >> shot.direction >> shot.craft >> shot.faction;
}
} // namespace shotStreamForm

void writeShot(IOutDataStream& stream, const Projectile& shot)
{
    shotStreamForm::writeCommon(stream, shot);
    stream << shot.target << shot.time << shot.maxTime << shot.velocity << shot.shape << shot.size << shot.step
           << shot.color;
}

void writeShot(IOutDataStream& stream, const Beam& shot)
{
    shotStreamForm::writeCommon(stream, shot);
    stream << shot.length << shot.updated << shot.shape << shot.size << shot.width << shot.auraWidth
           << shot.animationSpeed << shot.animationAcceleration << shot.innerColor << shot.outerColor;
}

IInDataStream& operator>>(IInDataStream& stream, Projectile& shot)
{
    shotStreamForm::readCommon(stream, shot);
    return stream >> shot.target >> shot.time >> shot.maxTime >> shot.velocity >> shot.shape >> shot.size >>
           shot.step >> shot.color;
}

IInDataStream& operator>>(IInDataStream& stream, Beam& shot)
{
    shotStreamForm::readCommon(stream, shot);
    return stream >> shot.length >> shot.updated >> shot.shape >> shot.size >> shot.width >> shot.auraWidth >>
           shot.animationSpeed >> shot.animationAcceleration >> shot.innerColor >> shot.outerColor;
}
