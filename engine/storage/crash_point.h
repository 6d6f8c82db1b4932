#pragma once
// A test hook: the process stops itself with SIGKILL (nothing runs, nothing
// is flushed, as when the system kills it or the power goes) right after a
// chosen durable write, so that a test can stop the game between any two
// writes of a purchase and look at what a restart finds.

namespace engine::storage {

// After `writes` more durable writes the process ends with SIGKILL; 0 disarms.
void CrashAfterDurableWrites(int writes);
// Called once a write is durable: a committed preference transaction, a file
// renamed into place.
void CountDurableWrite();

}  // namespace engine::storage
