#pragma once
// The parts of the resource-script parser that know Windows: the symbols a script may name
// without defining them, and the control kinds of the window classes.

#include "platform/afxbase/Resource.h"

#include <map>
#include <string>

namespace kvafx::rc
{
// The styles, keys and ids of the Windows headers, by name.
const std::map<std::string, long long>& builtinSymbols();
// Window classes a CONTROL statement may name, case-insensitively.
ControlKind classKind(const CString& windowClass, DWORD style, bool& known);
} // namespace kvafx::rc
