#pragma once
// The rows of a grid's statement, read whole: the grid asks for them by position and never
// talks to the server. Each call names the table that reads, the grid's bound table or its own
// reader, so the rows are freed through a table that is still there.

#include "core/Tabelle.h"

#include <string>

class CGridZeilen
{
  public:
    CGridZeilen() = default;
    CGridZeilen(const CGridZeilen&) = delete;
    CGridZeilen& operator=(const CGridZeilen&) = delete;

    // Runs the statement through the table; the rows before must be freed first.
    void Laden(CTabelle& tabelle, const std::string& sql) { m_pResult = tabelle.Query(sql.c_str()); }
    // Frees the rows through the table; none are left.
    void Freigeben(CTabelle& tabelle);
    bool Geladen() const { return m_pResult != nullptr; }
    // The number of rows (0 without any).
    int Anzahl() const;
    // Starts reading from the first row again.
    void VonVorn();
    // The next row, fetched through the table.
    MYSQL_ROW Naechste(CTabelle& tabelle) { return tabelle.FetchRow(m_pResult); }
    // Row n (from 0), fetched through the table.
    MYSQL_ROW Zeile(CTabelle& tabelle, int n) { return tabelle.FetchRow(m_pResult, unsigned(n)); }

  private:
    MYSQL_RES* m_pResult = nullptr;
};
