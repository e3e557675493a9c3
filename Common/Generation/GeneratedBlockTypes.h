// The block type ids (the block type table's keys) that the plan generator
// converts blocks to and from.
#pragma once

namespace generated_block
{

enum TypeId : int
{
    Hull = 1,
    BlankHull = 2,
    Engine = 3,
    CargoBay = 5,
    CrewQuarters = 6,
    Thruster = 7,
    Armor = 8,
    Dock = 11,
    Generator = 52,
};

} // namespace generated_block
