#pragma once
// The table base of every record class: a table describes its columns once (CFeldListe) and
// gets from that its schema, its row reading and writing, and an undo list.

#include "core/Datenbank.h"
#include "core/Datum.h"
#include "core/Feld.h"
#include "core/Money.h"
#include "core/Number.h"
#include "platform/afxbase/String.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class CQuery;

class CIndex
{
  public:
    std::string m_strName;
    std::string m_strFelder;
    int m_nFlag = 0;
};

class CTabelle
{
  public:
    unsigned int ID = 0;
    unsigned int IDParent = 0;
    std::string m_strDatabase;
    std::string m_strTable;
    MYSQL* m_pMySQL = nullptr;
    CFeldListe m_Felder;
    std::vector<CIndex> m_Indexe;
    int m_nStatus = 0;
    CDatenbank* m_pDatenbank = nullptr;

    CTabelle();
    CTabelle(const CTabelle& other);
    CTabelle& operator=(const CTabelle& other);
    // Virtual, so a registry may own table objects through the base.
    virtual ~CTabelle();

    // The overridable operations, in this order.
    virtual void Blank();
    virtual void SetID(unsigned id);
    virtual int Export();
    virtual int Save();
    virtual int QuickSave();
    virtual int DeleteUnuseables();
    virtual int Insert();
    virtual int Update(const char* condition = "");
    virtual int Delete(const char* condition = "");
    virtual unsigned QuickInsert(bool keepID = false);
    virtual int QuickUpdate();
    virtual int QuickDelete(const char* condition = "");
    // The store of an editor on a desk among others. Writes to the loaded row only the columns
    // whose members differ from the row as this desk last read or wrote it, with undo record,
    // and only while the row still holds, in those columns, what this desk read: then reads the
    // row back, so what another desk wrote into other columns meanwhile is in the members.
    // When another desk changed one of those columns meanwhile, nothing is written, the user is
    // told and the members hold the row as it is now; when it deleted the row, nothing is
    // written and the user is told (once per row). 1 when written (or nothing differed), else 0.
    virtual int UpdateChanged();
    // The same with the row as read given by `gelesen` (a copy of the record taken when it was
    // read or last written), which then holds the row as it is now, too.
    int UpdateChanged(CTabelle& gelesen);
    // The same for a process with nobody to tell (the shop's server): a deleted row or a column
    // another desk changed meanwhile is not written and not shown, only the result says so; after
    // the change OthersChangedRow() is true and the members hold the row as it is now.
    int UpdateChangedSilently();
    // Whether the last UpdateChanged brought values into the members that this desk had not
    // (another desk's, read back with the store or after a refusal): a form that shows the
    // record is to be filled again, or its old values would be stored as changes.
    bool OthersChangedRow() const { return m_bOthersChanged; }
    // An editor's save: UpdateChanged for a loaded row, Insert for a new one.
    virtual int SaveChanged();
    // Whether the loaded row is still there: 1 yes, 0 gone, -1 the read failed.
    int RowExists();
    // Tells the user once per row that another desk deleted the loaded row, so nothing of this
    // desk is written to it.
    void TellRowDeleted();

    // Names and database
    const char* GetFullTableName();
    const std::string& GetTableName() const { return m_strTable; }
    void SetTableName(const std::string& name) { m_strTable = name; }
    void SetDatabase(CDatenbank* database);
    CDatenbank* GetDatabase();
    // A flag of kUniqueIndex makes the key unique; Exists gives an existing table the key once
    // its rows allow it, else lists the rows that share a key to the user and deletes none.
    void AddIndex(const std::string& name, const std::string& columns, int flag = 0);
    static constexpr int kUniqueIndex = 1;
    // Tables that live only for the session of a connection (scratch tables shared between
    // users): created as TEMPORARY and created again after a reconnect.
    void SetTemporary(bool temporary) { m_bTemporary = temporary; }
    bool IsTemporary() const { return m_bTemporary; }
    int GetStatus() const { return m_nStatus; }

    // Statements. Query texts of NewQuery are printf formats; a bound CQuery receives the result.
    MYSQL_RES* NewQuery(const char* format, ...) __attribute__((format(printf, 2, 3)));
    MYSQL_RES* Query(const char* sql);
    const std::string& GetQuerystring() const { return m_strQuery; }
    // Runs a statement that needs no result (none is kept).
    int Execute(const std::string& sql);

    // Results
    MYSQL_ROW FetchRow(MYSQL_RES* res);
    MYSQL_ROW FetchRow(MYSQL_RES* res, unsigned row);
    MYSQL_FIELD* FetchField(MYSQL_RES* res);
    void DataSeek(MYSQL_RES* res, unsigned row);
    void FreeResult(MYSQL_RES* res);
    unsigned GetRowCount(MYSQL_RES* res);
    int GetData(MYSQL_ROW row);
    std::string GetField(MYSQL_ROW row, const char* column);
    int GetIntField(MYSQL_ROW row, const char* column);
    long GetLongField(MYSQL_ROW row, const char* column);
    double GetDoubleField(MYSQL_ROW row, const char* column);
    CMoney GetMoneyField(MYSQL_ROW row, const char* column);
    CDatum GetDatumField(MYSQL_ROW row, const char* column);
    // The number of rows of the table.
    CNumber GetCount();
    // For a statement "SELECT COUNT(*) ...": 1 when it counts rows, 0 when none, -1 when it
    // failed (a failed read is no answer).
    int CountRows(const std::string& sql);
    const CFeld* GetFeld(const std::string& name) const { return m_Felder.Find(name); }

    int Seek(int id);
    int Exists(int create = 0);
    // The CREATE TABLE text of the registered columns.
    std::string GetCreateStatement();
    void CopyFields(const CTabelle& other);

    // Undo. Each statement undone in one transaction per connection: all of it, or nothing and
    // the entries stay. False when it was not undone. A changed row gets back only the columns
    // that still hold what this desk wrote, and a row another desk deleted stays deleted: what
    // was left so is told to the user, and the undo counts as done.
    bool UndoChanges(bool unused = false);
    void ClearUndoList();
    bool HasUndoData() const { return !m_Undo.empty(); }
    // A point in the undo entries of all tables: a dialog takes one when it opens, so that its
    // cancel undoes its own changes and none made before.
    static uint64_t UndoMark();
    // Forgets the entries made after the mark (their changes were rolled back).
    void DropUndoSince(uint64_t mark);
    size_t GetUndoCount() const { return m_Undo.size(); }
    void DropUndoAfter(size_t count)
    {
        if (count < m_Undo.size())
            m_Undo.resize(count);
    }
    // Undoes the changes of several tables made after the mark, in the reverse order they were
    // made in; entries from before the mark stay.
    static bool UndoChanges(std::vector<CTabelle*> tables, uint64_t mark = 0);

    // The German message for the first text longer than its column (characters for VARCHAR,
    // bytes for TEXT); empty when every text fits.
    std::string TextWidthError();
    // Whether every text fits; else the message is shown and nothing may be written.
    bool TextsFit();

    // Literal and value conversion of one column (used by the row writers and readers).
    std::string Literal(const CFeld& feld);
    void ReadValue(const CFeld& feld, const char* data, unsigned long length);
    static void ClearValue(const CFeld& feld);
    // The literal of a column's value as the server sent it (null data: a NULL), so that values
    // read and values about to be written compare in one form.
    std::string LiteralOfText(const CFeld& feld, const char* data, unsigned long length);
    static void CopyValue(const CFeld& to, const CFeld& from);

  protected:
    // The connection whose escaping the literals use.
    MYSQL* connection()
    {
        return m_pMySQL ? m_pMySQL : (GetDatabase() ? GetDatabase()->GetMySQL() : nullptr);
    }
    // Runs a statement on the table's database without touching a bound cursor.
    MYSQL_RES* RunSql(const std::string& sql);
    // `verb` is "INSERT INTO " or "INSERT IGNORE INTO " (a row whose unique key is taken is left out).
    std::string InsertStatement(bool withID, const char* verb = "INSERT INTO ");
    // Inserts the record unless a unique key already holds a row with its values, as when two
    // desks add the same key at once: the new ID (recorded for undo); 0 with m_nStatus 1 when
    // the key was taken (nothing written, no message); 0 with m_nStatus 0 when the insert failed
    // (the user was told).
    unsigned InsertUnlessKeyTaken();
    std::string UpdateStatement(const char* condition);
    // Writes that run their own statements record their inserted rows here for UndoChanges.
    void RecordInserted(unsigned id);
    // For a copy of another record's row into this one (a derived record's row copy): the row
    // as `other` read it goes with its values, so a later UpdateChanged writes only what changed
    // since and leaves what another desk stored meanwhile. A column of `kept`, whose value the
    // copy left as it was, is never written on that account: it keeps what this record read of
    // the same row, else it counts as read with the value it holds. Nothing changes when `other`
    // is of another table or holds no row as read.
    void TakeReadRow(const CTabelle& other, std::initializer_list<const char*> kept);
    // Tables of a database that may be missing (the bookkeeping data set) never fall back to
    // the main database.
    bool m_bNoDefaultDatabase = false;

  private:
    friend class CQuery;
    friend class CInsertBatch;

    struct SavedRows
    {
        std::string columns;             // "(a,b,c)"
        std::vector<std::string> values; // "(...)" per row
    };
    // One column of one row as this desk changed it: the server's text before (nullopt: NULL)
    // and the literal written.
    struct ColumnChange
    {
        size_t feld = 0;
        std::optional<std::string> old;
        std::string written;
    };
    struct RowChange
    {
        unsigned id = 0;
        std::vector<ColumnChange> columns;
    };
    struct UndoEntry
    {
        uint64_t sequence = 0;
        bool inserted = false; // true: the row with id was inserted
        unsigned id = 0;
        // Rows deleted here, brought back whole.
        SavedRows rows;
        // Columns of rows changed here, given back one by one.
        std::vector<RowChange> changes;
    };
    // A column's value as this desk last read (the server's text) or wrote it (a literal).
    struct SeenValue
    {
        bool known = false;
        bool literal = false;
        bool null = false;
        std::string text;
    };
    // What an undo had to leave as it is, told once the undo committed.
    struct UndoLeft
    {
        std::string table;
        unsigned id = 0;
        bool deleted = false;
        std::vector<std::string> columns;
    };

    bool SaveRows(const std::string& condition, SavedRows& rows);
    void RecordChanged(SavedRows rows);
    void RecordChangedColumns(std::vector<RowChange> changes);
    // Before a write of every column to the rows of the condition: the columns it will change.
    bool SaveChangedRows(const std::string& condition, std::vector<RowChange>& changes);
    bool UndoEntryRun(const UndoEntry& entry, std::vector<UndoLeft>& left);
    bool UndoRowChange(const RowChange& change, std::vector<UndoLeft>& left);
    static void tellUndoLeft(const std::vector<UndoLeft>& left);
    // The literal of column i as last read or written, or nullopt when not known for the row.
    std::optional<std::string> ReadLiteral(size_t i);
    std::vector<std::optional<std::string>> LiteralsAsRead();
    // `current` is set when the members hold the row as it is now.
    // `tell` false: what another desk did is left to the caller.
    int WriteChanged(const std::vector<std::optional<std::string>>& before, bool& current, bool tell = true);
    // Reads the loaded row into the members and the values as read; false when it is gone.
    bool ReadBack();
    void NoteWritten();
    std::string Condition(const char* condition);
    void EnsureTemporary();
    void EnsureUniqueIndexes(const std::string& fullName);
    // The row's column positions in a result, cached per result.
    const std::vector<int>& ColumnMap(MYSQL_RES* res);
    MYSQL_RES* ResultOf(MYSQL_ROW row);

    std::vector<UndoEntry> m_Undo;
    // The row as this desk last read or wrote it, by column.
    unsigned m_nGelesenID = 0;
    std::vector<SeenValue> m_Gelesen;
    unsigned m_nGeloeschtGemeldet = 0;
    bool m_bOthersChanged = false;
    char m_szFullName[300] = {};
    CQuery* m_pQuery = nullptr;
    std::string m_strQuery;
    bool m_bTemporary = false;
    unsigned m_nTempGeneration = 0;
    MYSQL* m_pTempConnection = nullptr;
    MYSQL_RES* m_pLastResult = nullptr;
    MYSQL_RES* m_pMapResult = nullptr;
    MYSQL_FIELD* m_pMapFields = nullptr;
    std::vector<int> m_ColumnMap;
    // Index of "ID" in the column list, found with the column map once per result.
    int m_nIdFeld = -1;
    // The INSERT column list, without and with ID, and the column count it was built for.
    struct InsertColumns
    {
        size_t count = 0;
        std::string text;
    };
    InsertColumns m_InsertColumns[2];
};
