#pragma once
// Rebuilds tables from their classes: orphans removed, the rows copied to a scratch table, the
// table created again from the columns its class declares and the rows written back with
// their IDs. The table is never left with fewer rows than before: it is replaced only after a
// complete copy, and when the write-back fails the copy is put back in its place; a copy that a
// lost connection left behind is put back at the next run.

#include "core/Tabelle.h"

#include <functional>
#include <string>

class CKVTabellen;

class TableReorganizer
{
  public:
    enum Result
    {
        Done = 0,
        Failed = 1,         // the table keeps its rows and columns; the run goes on
        ConnectionLost = 2, // the run stops at this table
    };

    // "Tabelle <name><step>" per step of a table.
    std::function<void(const std::string& name, const std::string& line)> onLine;
    // The rows read from the table and from the scratch copy: a range, then positions.
    std::function<void(unsigned range)> onReadRange, onCopyRange;
    std::function<void(unsigned pos)> onReadPos, onCopyPos;

    int ReorganizeTable(const std::string& name, CTabelle* table);
    // Every table of the registry; the number of tables that failed. Stops at a lost
    // connection; then lostTable names the table.
    int ReorganizeAll(CKVTabellen& tables);
    std::string lostTable;

  private:
    void line(const std::string& name, const char* step);
    int fail(const std::string& name, CTabelle& table);
    bool restore(CTabelle& table, CTabelle& scratch);
    void recoverLeftCopy(CTabelle& scratch);
};
