#pragma once
// One safe component of a file name made from user text (a report named after a property).

#include <string>

// "/", "\\", NUL and control characters become "_"; leading dots and blanks go, so the name
// can neither climb out of its folder nor hide; an empty result is "_".
std::string CleanForFilename(const std::string& text);
