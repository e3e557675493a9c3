// The fifty block types, registered before main starts.
//
// Ids are not contiguous and there is no type 0: blocks with an id not listed
// here read as "Hull". The order of registration is kept as it always was
// (50, 52, 51 ...) so that a duplicate id would keep the same winner.
#include "BlockTypeRegistrar.h"

namespace
{

// Columns: id, name, shape, category, then the factors volume, mass,
// durability, value, resource, money, volume money, and shaded, intangible.
// clang-format off
const BlockTypeRegistrar type1(1, "Hull", 0, 0, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
// Nothing refers to these objects by name; they exist for what their constructors do, so removing
// one removes its type from the table. This row differs from "Hull" only in its category, and both
// ids have an energy requirement in addBlockTypeStatistics.
const BlockTypeRegistrar type2(2, "Blank Hull", 0, 1, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type3(3, "Engine", 0, 2, 1.0f, 15.0f, 2.0f, 2.5f, 5.0f, 15.0f, 0.0f, true, false);
// The money factor is 0, so stone has a resource value, 0.25 * 3 = 0.75 per unit of volume, but no
// money value.
const BlockTypeRegistrar type4(4, "Stone", 0, 3, 1.0f, 120.0f, 6.0f, 0.25f, 3.0f, 0.0f, 0.0f, true, false);
const BlockTypeRegistrar type5(5, "Cargo Bay", 0, 5, 1.0f, 10.0f, 4.0f, 2.5f, 5.0f, 15.0f, 0.0f, true, false);
// Id 6 has category 4 while id 5 has category 5: ids and categories are separate numberings and
// must not be swapped for one another.
const BlockTypeRegistrar type6(6, "Crew Quarters", 0, 4, 1.0f, 20.0f, 4.0f, 2.25f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type7(7, "Thruster", 0, 6, 1.0f, 15.0f, 0.5f, 2.5f, 5.0f, 15.0f, 0.0f, true, false);
// Compared with "Hull", armour has 15 instead of 4 durability for 50 instead of 30 mass, and its
// value leans towards resources (8 against 5) and away from money (5 against 15).
const BlockTypeRegistrar type8(8, "Armor", 0, 7, 1.0f, 50.0f, 15.0f, 1.0f, 8.0f, 5.0f, 0.0f, true, false);
// With a volume factor of 0.01, a box of 100 units counts as 1 unit of effective volume, which
// gives a mass of 2 and a durability of 0.5 before the material's factors.
const BlockTypeRegistrar type9(9, "Framework", 0, 18, 0.01f, 2.0f, 0.5f, 0.15f, 5.0f, 5.0f, 0.0f, true, false);
// The only row with shape 2. The factor 0.2 lowers mass and durability, but not the hangar space,
// which addBlockTypeStatistics takes from the box size.
const BlockTypeRegistrar type10(10, "Hangar", 2, 14, 0.2f, 10.0f, 3.0f, 4.5f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type11(11, "Dock", 1, 19, 1.0f, 10.0f, 2.0f, 4.5f, 5.0f, 15.0f, 0.0f, true, false);
// The volume money comes on top of the value factors: 10 units of effective volume add 6500. In
// this table only ids 50, 52, 53, 54 and 60 have such a surcharge.
const BlockTypeRegistrar type50(50, "Shield Generator", 0, 8, 1.0f, 40.0f, 0.5f, 20.0f, 5.0f, 15.0f, 650.0f, true, false);
const BlockTypeRegistrar type52(52, "Generator", 0, 9, 1.0f, 40.0f, 0.5f, 10.0f, 5.0f, 15.0f, 450.0f, true, false);
const BlockTypeRegistrar type51(51, "Energy Container", 0, 10, 1.0f, 30.0f, 1.0f, 3.5f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type53(53, "Integrity Field Generator", 0, 11, 1.0f, 40.0f, 0.5f, 5.0f, 5.0f, 15.0f, 250.0f, true, false);
const BlockTypeRegistrar type54(54, "Computer Core", 0, 12, 1.0f, 40.0f, 0.5f, 5.0f, 5.0f, 15.0f, 1000.0f, true, false);
const BlockTypeRegistrar type60(60, "Solar Panel", 0, 13, 1.0f, 5.0f, 4.0f, 1.0f, 5.0f, 15.0f, 50.0f, true, false);
// Lights share category 1 with "Blank Hull" and the plain edge and corners, so the category alone
// does not identify a light.
const BlockTypeRegistrar type61(61, "Light", 1, 1, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
// Shape numbers are not Box::Type values: 3 is an edge here but TetraCorner there. The volume
// factor stays 1.0 for edges and corners, so it does not account for the part of the box they
// leave empty; Box::volume does that.
const BlockTypeRegistrar type100(100, "Edge", 3, 1, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type101(101, "Corner", 4, 1, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
// Ids 101 to 103 share one name and differ only in shape, so a name cannot serve as a key.
const BlockTypeRegistrar type102(102, "Corner", 5, 1, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type103(103, "Corner", 6, 1, 1.0f, 30.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, true, false);
// Ids 104 to 107 repeat the factors of "Armor", id 8; a change to one has to be made in all five
// rows to keep them alike.
const BlockTypeRegistrar type104(104, "Edge Armor", 3, 7, 1.0f, 50.0f, 15.0f, 1.0f, 8.0f, 5.0f, 0.0f, true, false);
const BlockTypeRegistrar type105(105, "Corner Armor", 4, 7, 1.0f, 50.0f, 15.0f, 1.0f, 8.0f, 5.0f, 0.0f, true, false);
const BlockTypeRegistrar type106(106, "Corner Armor", 5, 7, 1.0f, 50.0f, 15.0f, 1.0f, 8.0f, 5.0f, 0.0f, true, false);
const BlockTypeRegistrar type107(107, "Corner Armor", 6, 7, 1.0f, 50.0f, 15.0f, 1.0f, 8.0f, 5.0f, 0.0f, true, false);
// The glow rows are unshaded but not intangible, so the two flags have to be tested separately.
const BlockTypeRegistrar type150(150, "Glow", 0, 15, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, false, false);
const BlockTypeRegistrar type151(151, "Glow Edge", 3, 15, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, false, false);
const BlockTypeRegistrar type152(152, "Glow Corner", 4, 15, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, false, false);
const BlockTypeRegistrar type153(153, "Glow Corner", 5, 15, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, false, false);
const BlockTypeRegistrar type154(154, "Glow Corner", 6, 15, 1.0f, 10.0f, 4.0f, 1.0f, 5.0f, 15.0f, 0.0f, false, false);
// Glass has a resource factor of 0, so its base value of 1 per unit turns into 15 of money and no
// resources.
const BlockTypeRegistrar type170(170, "Glass", 0, 16, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type171(171, "Glass Edge", 3, 16, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type172(172, "Glass Corner", 4, 16, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type173(173, "Glass Corner", 5, 16, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type174(174, "Glass Corner", 6, 16, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
// Reflectors have the same factors and flags as glass; only the category, 17 instead of 16, tells
// the two families apart.
const BlockTypeRegistrar type180(180, "Reflector", 0, 17, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type181(181, "Reflector Edge", 3, 17, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type182(182, "Reflector Corner", 4, 17, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type183(183, "Reflector Corner", 5, 17, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
const BlockTypeRegistrar type184(184, "Reflector Corner", 6, 17, 1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 15.0f, 0.0f, true, false);
// The stone shapes follow the reflectors by id but belong to category 3 with id 4, so a range of
// ids does not stand for a family.
const BlockTypeRegistrar type185(185, "Stone Edge", 3, 3, 1.0f, 120.0f, 6.0f, 0.25f, 3.0f, 0.0f, 0.0f, true, false);
const BlockTypeRegistrar type186(186, "Stone Corner", 4, 3, 1.0f, 120.0f, 6.0f, 0.25f, 3.0f, 0.0f, 0.0f, true, false);
const BlockTypeRegistrar type187(187, "Stone Corner", 5, 3, 1.0f, 120.0f, 6.0f, 0.25f, 3.0f, 0.0f, 0.0f, true, false);
const BlockTypeRegistrar type188(188, "Stone Corner", 6, 3, 1.0f, 120.0f, 6.0f, 0.25f, 3.0f, 0.0f, 0.0f, true, false);
// Holograms are the only intangible rows. Their volume factor of 0 gives them no effective volume,
// mass or durability, so dividing by any of these needs a check for zero. They still have a value:
// 0.25 * 1 = 0.25 of money per unit of volume.
const BlockTypeRegistrar type190(190, "Hologram", 0, 20, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0.0f, false, true);
const BlockTypeRegistrar type191(191, "Hologram Edge", 3, 20, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0.0f, false, true);
const BlockTypeRegistrar type192(192, "Hologram Corner", 4, 20, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0.0f, false, true);
const BlockTypeRegistrar type193(193, "Hologram Corner", 5, 20, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0.0f, false, true);
const BlockTypeRegistrar type194(194, "Hologram Corner", 6, 20, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 1.0f, 0.0f, false, true);
// clang-format on

} // namespace
