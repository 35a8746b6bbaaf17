#pragma once
// Access files, read only: a file's table is read record by record as texts. mdbtools does the
// reading; nothing here writes an Access file.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvdao
{
// The records of one table, the current one read field by field.
class Recordset
{
  public:
    virtual ~Recordset() = default;
    virtual bool IsEOF() const = 0;
    virtual void MoveNext() = 0;
    virtual const std::vector<std::string>& Columns() const = 0;
    bool HasField(const std::string& name) const;
    // The current record's field as text; nothing for NULL or empty. A date reads
    // "MM DD YYYY".
    virtual std::optional<std::string> GetField(const std::string& name) const = 0;
};

// Records held in memory.
class MemoryRecordset : public Recordset
{
  public:
    using Row = std::map<std::string, std::string>;
    MemoryRecordset(std::vector<std::string> columns, std::vector<Row> rows);

    bool IsEOF() const override { return m_nPos >= m_Rows.size(); }
    void MoveNext() override { ++m_nPos; }
    const std::vector<std::string>& Columns() const override { return m_Columns; }
    std::optional<std::string> GetField(const std::string& name) const override;

  private:
    std::vector<std::string> m_Columns;
    std::vector<Row> m_Rows;
    size_t m_nPos = 0;
};

// An Access file opened for reading.
class Database
{
  public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False with the reason in error when the file cannot be read as an Access file.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const;
    // The whole table; null with the reason in error when there is no such table.
    std::unique_ptr<Recordset> OpenTable(const std::string& table, std::string& error);

    // Replaces the files (tests, where no tool can write an Access file): each path opens as
    // the tables the source gives; null as the source's answer means the table is missing.
    using Source = std::function<std::unique_ptr<Recordset>(const std::string& path, const std::string& table)>;
    static void SetSource(Source source);

  private:
    struct File;
    std::unique_ptr<File> m_pFile;
    std::string m_strPath;
    bool m_bOpen = false;
};
} // namespace kvdao
