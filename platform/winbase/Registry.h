#pragma once
// The registry of the old platform, kept as files: a key such as
// "Software\Quillmark\korvane desk\Dlg" is the file "korvane desk/Dlg.reg" under
// $XDG_CONFIG_HOME/Quillmark/ (~/.config when unset); keys outside Software\Quillmark live
// under "HKCU/". Each write replaces the key's file atomically, so a crash leaves the old
// or the new file, never half of one, and holds the lock file "<file>.lock" beside it, so
// writers in several processes never lose each other's values.

#include "platform/afxbase/String.h"

#include <map>
#include <optional>
#include <string>

namespace kvwin
{
struct RegistryValue
{
    bool isDword = false;
    DWORD dword = 0;
    CString text;
};

class Registry
{
  public:
    // The folder all keys live in.
    static std::string Root();
    // The file that holds a key's values; empty when the key names none or is too long for
    // the file system (a write to it is refused with a message).
    static std::string KeyFile(const CString& key);

    static std::optional<RegistryValue> Get(const CString& key, const CString& name);
    static std::map<CString, RegistryValue> Values(const CString& key);
    static bool SetString(const CString& key, const CString& name, const CString& value);
    static bool SetDword(const CString& key, const CString& name, DWORD value);
    static bool DeleteValue(const CString& key, const CString& name);
    static bool DeleteKey(const CString& key);
};
} // namespace kvwin
