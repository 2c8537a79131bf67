/*
 * Runs the caller's statement again and again from a moving lower bound, which rises with the rows
 * read and by a doubling jump after a failed pass.
 */
#include "platform/prefs/SalvageScan.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <set>

namespace platform {

void ScanReadableRows(sqlite3_stmt* statement, int64_t maxSteps,
                      const std::function<void(sqlite3_stmt*)>& row) {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    int64_t after = 0;
    int64_t jump = 1;
    int64_t steps = 0;  // rows read, whatever became of them
    std::set<int64_t> taken;
    for (int tries = 0; tries < 256 && steps < maxSteps; ++tries) {
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, after);
        int code = SQLITE_DONE;
        while (steps < maxSteps && (code = sqlite3_step(statement)) == SQLITE_ROW) {
            ++steps;
            const int64_t rowid = sqlite3_column_int64(statement, 0);
            // A repeat still uses up a step but leaves the jump as it is, so old rows coming back
            // cannot slow the way out of a hole.
            if (!taken.insert(rowid).second) continue;  // handed out again
            after = std::max(after, rowid);
            jump = 1;
            row(statement);
        }
        if (code == SQLITE_DONE || code == SQLITE_ROW || after > kLargest - jump) break;
        // With 10 as the last rowid read, failing passes restart after 11, 13, 17, then 25.
        after += jump;
        if (jump <= kLargest / 2) jump *= 2;
    }
}

}  // namespace platform
