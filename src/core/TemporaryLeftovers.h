#pragma once
// What a killed run leaves of the program's temporary files (a whole-file write or a
// copy stopped before its rename) is deleted at the next start, in the folders the
// program writes. Only while this run holds the game folder's lock, so no other
// run's file in progress is taken for a leftover.

namespace bv {

class GameFs;

// Returns how many were deleted.
int removeTemporaryLeftovers(GameFs& fs);

}  // namespace bv
