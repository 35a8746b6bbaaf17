#pragma once
// An Access file, read only: a file's table is read record by record as texts. mdbtools does
// the reading; nothing here writes an Access file.

#include "platform/dao/Recordset.h"

#include <functional>
#include <memory>
#include <string>

namespace kvdao
{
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
