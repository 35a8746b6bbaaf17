#pragma once
// An activity filled as CVorgang::InsertUserVorgang writes it, for a multi-row insert.

#include "family/kvdata/windows/Vorgang.h"

#include <string>

void SetUserVorgang(CVorgang& vorgang, UINT idAdr, const std::string& titel);
