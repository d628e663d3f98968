#pragma once

// Where this build's checkout and binaries are, for the tests and benchmarks that read the
// project's files or load its modules. Every test and benchmark unit sees these through a forced
// include instead of a compile definition holding the paths, so its object is the same in any
// checkout and the compiler cache shares it between checkouts (a developer's worktrees, CI's
// fresh clone); only the one small unit that defines them names the paths.
const char* QuillarkBuildSourceDir();
const char* QuillarkBuildBinDir();

#define QUILLARK_SOURCE_DIR QuillarkBuildSourceDir()
#define QUILLARK_BIN_DIR QuillarkBuildBinDir()
