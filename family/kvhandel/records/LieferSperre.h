#pragma once
// The name of the lock under which deliveries choose their order positions and items and book
// them, so that two desks never deliver the same piece.

#include "family/kvhandel/records/Ware.h"

#include <string>

std::string LieferSperre(CWare& ware);
