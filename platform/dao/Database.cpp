/*
 * Opens an Access file with mdbtools and copies a whole table into a MemoryRecordset, so the
 * records outlive the table definition they came from. Open must succeed before OpenTable is
 * called. If a source is installed, both go to it and no file is touched.
 */
#include "platform/dao/Database.h"

#include "platform/dao/MemoryRecordset.h"

#include <mdbtools.h>

#include <algorithm>

namespace kvdao
{
namespace
{
// A static inside the function is built on first use, so SetSource works even during static
// initialisation.
Database::Source& source()
{
    static Database::Source installed;
    return installed;
}
} // namespace

// Owns the mdbtools handle, so the early returns in Open close it too.
struct Database::File
{
    MdbHandle* mdb = nullptr;
    ~File()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

Database::Database() = default;
// Defined here because the unique_ptr can only destroy File where the struct is complete.
Database::~Database() = default;

void Database::SetSource(Source s)
{
    source() = std::move(s);
}

bool Database::Open(const std::string& path, std::string& error)
{
    // The earlier file is dropped first, so after a failed Open the object is closed and does not
    // still show the old file.
    Close();
    if (source())
    {
        m_strPath = path;
        m_bOpen = true;
        return true;
    }
    auto file = std::make_unique<File>();
    file->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!file->mdb)
    {
        error = "Die Datei fehlt oder ist keine Access-Datei.";
        return false;
    }
    if (!mdb_read_catalog(file->mdb, MDB_TABLE))
    {
        error = "Das Inhaltsverzeichnis der Datei kann nicht gelesen werden.";
        return false;
    }
    // The year with four digits: a birthday of 2005 stays in 2005.
    mdb_set_date_fmt(file->mdb, "%m %d %Y");
    m_pFile = std::move(file);
    m_strPath = path;
    m_bOpen = true;
    return true;
}

void Database::Close()
{
    m_pFile.reset();
    m_bOpen = false;
}

bool Database::IsOpen() const
{
    return m_bOpen;
}

std::unique_ptr<Recordset> Database::OpenTable(const std::string& table, std::string& error)
{
    if (!m_bOpen)
    {
        error = "Die Datei ist nicht geöffnet.";
        return nullptr;
    }
    if (source())
    {
        auto rs = source()(m_strPath, table);
        if (!rs)
            error = "Die Tabelle " + table + " fehlt.";
        return rs;
    }
    // mdbtools takes the table name as a writable char pointer, hence the copy with its own zero
    // byte.
    std::vector<char> name(table.begin(), table.end());
    name.push_back('\0');
    MdbTableDef* def = mdb_read_table_by_name(m_pFile->mdb, name.data(), MDB_TABLE);
    if (!def)
    {
        error = "Die Tabelle " + table + " fehlt.";
        return nullptr;
    }
    mdb_read_columns(def);
    mdb_rewind_table(def);
    const unsigned n = def->num_cols;
    std::vector<std::string> columns;
    // mdb_fetch_row writes into these buffers for each record, so they must not move or be resized
    // once bound.
    std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(n, 0);
    for (unsigned i = 0; i < n; ++i)
    {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        columns.emplace_back(col->name);
        // mdbtools counts bound columns from 1.
        mdb_bind_column(def, int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    // Long binary and memo columns beyond the bind size are cut; the import reads short texts.
    std::vector<MemoryRecordset::Row> rows;
    while (mdb_fetch_row(def))
    {
        MemoryRecordset::Row row;
        // An empty or NULL column gets no entry in the row, which GetField later reports as
        // nothing.
        for (unsigned i = 0; i < n; ++i)
            if (lengths[i] > 0)
                row[columns[i]] = std::string(buffers[i].data(), size_t(std::min(lengths[i], MDB_BIND_SIZE)));
        rows.push_back(std::move(row));
    }
    mdb_free_tabledef(def);
    return std::make_unique<MemoryRecordset>(std::move(columns), std::move(rows));
}
} // namespace kvdao
