#pragma once
// Rows of one table gathered from its members and sent as one multi-row INSERT: a bulk job
// sends a statement per few hundred rows instead of one per row.

#include <string>
#include <vector>

class CTabelle;

class CInsertBatch
{
  public:
    explicit CInsertBatch(CTabelle& table, bool withID = false);

    // Adds the table's members as a row; false, told to the user as a single insert tells
    // it, when a text does not fit its column (the row is left out).
    bool Add();
    size_t Count() const { return m_Rows.size(); }
    // Enough rows for one statement: the caller sends them before adding more.
    bool Full() const;
    // Sends the rows in one statement. The first new ID (the rows have the IDs that follow it;
    // rows with their own IDs give 1); 0 when the server refused the statement, which then
    // wrote none of the rows.
    unsigned Send();
    // Records the rows of a Send that answered `firstID` for the table's undo, as single inserts
    // record theirs (rows without IDs of their own only).
    void RecordInserted(unsigned firstID);
    // Sends the rows, appends the IDs they got to `ids` (when given), records them for the
    // undo when asked, and clears them; true when there was nothing to send, false when the
    // server refused the statement.
    bool Flush(std::vector<unsigned>* ids = nullptr, bool recordInserted = false);
    // Add, after a Flush (with these arguments) when the rows gathered fill a statement; false
    // when either fails.
    bool AddFlushing(std::vector<unsigned>* ids = nullptr, bool recordInserted = false);
    // Sends row `index` alone, as after a refused Send to learn which rows the server takes.
    bool SendRow(size_t index);
    void Clear();

  private:
    CTabelle& m_Table;
    bool m_bWithID;
    std::string m_strHead; // "INSERT INTO t (columns) VALUES "
    std::vector<std::string> m_Rows;
    size_t m_nBytes = 0;
};
