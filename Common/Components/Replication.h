// The replication hooks through which components announce changes of their
// state. This program runs the game in one process and replicates nothing,
// so the bodies are empty; they stay as the one place where a change record
// leaves a component.
//
// Threads: those of the calling component; no lock.
#pragma once

class Coordinates;
class DataStream;

namespace cp
{

class BaseComponent;
class HyperspaceEngine;

// Right after a change of replicated state. important is true for changes of
// identity or structure (name, crew, plan replaced) and false for values that
// change at a high rate (control input, durability).
void sendComponentUpdate(BaseComponent* component, bool important);

// After an incremental change; record holds one update record of the
// component: its record tag, then the change.
void sendComponentMessage(BaseComponent* component, const DataStream& record, bool important);

// Whether anything reads the records: components on hot paths build their
// records only then, since a record nobody reads is an allocation per change.
bool isReplicationObserved();

// After a jump of the engine's craft toward the target sector has started.
void sendHyperspaceJump(HyperspaceEngine& engine, const Coordinates& target);

} // namespace cp
