#pragma once
// Named text values, one row per name, in the table "setting".

#include "core/Tabelle.h"

class CSetting : public CTabelle
{
  public:
    CSetting();

    // Reads the row of the name into the record; its key, 0 when there is none.
    unsigned Find(const CString& name);
    // The value stored under the name, or the default when there is none.
    CString Get(const CString& name, const CString& defaultValue);
    // Stores the value under the name: the row of the name is changed in place, else added.
    void Set(const CString& name, const CString& value);

    CString Name;
    CString Value;
};
