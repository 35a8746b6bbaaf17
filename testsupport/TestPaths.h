// Where the checkout and the build folder lie, for tests that read fixtures or write artefacts.
// Given to every test file (-include) and filled in once per build folder (TestDirs.cpp.in):
// a path on the compiler's command line would differ in every clone and miss the compiler cache.
#pragma once

namespace kvtest
{
const char* SourceDir();
const char* BinaryDir();
// A program or file the build made, given relative to the build folder: the whole path.
const char* BuildPath(const char* relative);
} // namespace kvtest

#define KV_SOURCE_DIR (::kvtest::SourceDir())
#define KV_BINARY_DIR (::kvtest::BinaryDir())
