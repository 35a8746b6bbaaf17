#pragma once
// The table text form: a record start byte, then fields that each end with a field-end byte:
// tag, ID, name, caption, the column count and per column two keys, type, field, title, picture
// and format; the row count and per row tag, mark, cell count and cells. The program's tables
// travel in it, and the update service lists its files in it, so it is read here, below both.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct TableText
{
    static constexpr char kRecordStart = 0x04;
    static constexpr char kFieldEnd = 0x03;

    struct Column
    {
        int key1 = 0;
        int key2 = 0;
        int type = 0;
        std::string field, title, picture, format;
    };
    struct Row
    {
        int tag = 0;
        bool marked = false;
        std::vector<std::string> cells;
    };

    uint32_t tag = 0;
    int id = 0;
    std::string name, caption;
    std::vector<Column> columns;
    std::vector<Row> rows;

    // Bounded: text before the record start (up to 1 KB) is skipped; a field longer than its
    // limit or a cut text ends reading. Only what was read is overwritten, and a column or row
    // cut short is kept with what it got.
    void Read(std::istream& is);
};
