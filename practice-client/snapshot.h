// The practice client rebuilt from a saved window tree instead of a
// scenario: the same classes (superclasses of the standard controls where
// the original was one), captions, order, geometry, styles, list and edit
// contents. The tree is static: it answers lookups and reads, and the
// clicks, keys and texts that reach it are recorded in the transcript.
#pragma once

#include <filesystem>
#include <string>

#include "platform/win.h"
#include "snapshot/snapshot_format.h"

namespace practice::replay {

// Builds the snapshot's windows on the calling thread; the first top-level
// window is the frame. 0 with `problem` set, and nothing left behind, when
// the window system refuses a class or a window.
win::Hwnd Build(const snapshot::Snapshot& snapshot, std::string& problem);

// Reads and checks a snapshot file, bounded in size; false with `problem`
// set when it cannot be read or is not a valid snapshot.
bool Load(const std::filesystem::path& path, snapshot::Snapshot& out, std::string& problem);

}  // namespace practice::replay
