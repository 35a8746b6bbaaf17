#pragma once
// The private per-user folder for temporary files (reports, PDFs before they are opened): they
// hold birth dates, income and tax data, so nobody else may read them or plant links there.

#include <string>

// The folder, made on first use: "$XDG_RUNTIME_DIR/korvane" when that runtime folder is ours,
// else a fresh mkdtemp folder "korvane-XXXXXX" under $TMPDIR or /tmp that records the process
// that made it. Mode 0700, owned by us, no symbolic link; a folder that fails these checks is
// not used. Empty when none can be had.
std::string PrivateTempDir();

// A fresh folder holds documents handed to the desktop's viewer, so it outlives its process;
// at start the fresh folders of ours whose process no longer runs are removed. Folders that
// name no owner are kept. Returns how many were removed.
int RemoveOrphanedTempDirs();

// Forgets the folder chosen, so the next call looks again (tests change the environment).
void ResetPrivateTempDir();

// Creates `path` for writing with an exclusive, no-follow open (mode 0600); returns the file
// descriptor or -1 with errno set. With `replace`, an existing entry is unlinked first, so a
// link or someone else's file there is never written through.
int CreatePrivateFile(const std::string& path, bool replace);
