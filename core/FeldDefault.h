#pragma once
// The default every column of ours states: the zero of its type ("DEFAULT '0'", "DEFAULT
// '0000-00-00'", ...), as CFeld::Definition writes it.

#include "core/Feld.h"

#include <string>

std::string ColumnDefault(const CFeld& f);
