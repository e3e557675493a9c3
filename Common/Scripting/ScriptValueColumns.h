// One ScriptValue in one row of a DataTable: a kind column and one value
// column, named from a common prefix P:
//   P + "type"    char          the kind: 0 int, 1 unsigned int, 2 double,
//                               3 string, 4 user object or nil
//   P + "typei"   int           kind 0
//   P + "typeui"  unsigned int  kind 1
//   P + "typed"   double        kind 2
//   P + "types"   std::string   kind 3
// A user object cannot be kept: it is written as kind 4 and read back as nil.
// Writing touches only the kind column and the value's own column (created
// when missing); the other cells of the row keep what they hold.
//
// The table's current row moves to the row; one thread at a time per table.
#pragma once

#include "Persistence/DataTable.h"
#include "ScriptValue.h"

#include <iosfwd>
#include <string>

void writeScriptValue(const ScriptValue& value, DataTable::Row& row, const std::string& prefix);
// A missing kind column reads as kind 0, a missing value column as 0 or the
// empty text. A kind above 4 leaves the value as it was. A column of another
// element type throws std::bad_cast.
void readScriptValue(ScriptValue& value, const DataTable::Row& row, const std::string& prefix);

// Text form: nil as "nil", numbers as the stream writes them, a string between
// double quotes (not escaped), a user object as nothing (its type must be
// registered, else std::out_of_range "map::at").
std::ostream& operator<<(std::ostream& stream, const ScriptValue& value);
