#pragma once
// Reads what a damaged SQLite table still gives, for the salvage of a damaged file: the
// rows by rowid, going on past pages that do not read, each rowid handed over once.
#include <cstdint>
#include <functional>

struct sqlite3_stmt;

namespace platform {

// `statement` selects the rowid first, then anything else, of the rows after ?1 in order
// of rowid ("SELECT rowid, ... WHERE rowid > ?1 ORDER BY rowid"). `row` is called for each
// rowid the first time it is read, with the statement on that row. A page that does not
// read stops a pass; the next one starts past it with ever longer jumps, so a hole of any
// size costs a few dozen tries. At most `maxSteps` rows are read in all, however often a
// broken tree hands the same rows out again.
void ScanReadableRows(sqlite3_stmt* statement, int64_t maxSteps,
                      const std::function<void(sqlite3_stmt*)>& row);

}  // namespace platform
