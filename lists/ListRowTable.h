#pragma once
// The row object of a list over a table whose record class comes with its own module: the
// list needs the table's name for its statements and its ID for selecting and deleting.

#include "core/Tabelle.h"

class CListRowTable : public CTabelle
{
  public:
    explicit CListRowTable(const char* table)
    {
        m_strTable = table;
        m_Felder.Add("ID", &ID, 'i', 0);
    }
};
