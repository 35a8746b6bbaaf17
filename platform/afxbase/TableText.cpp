/*
 * Parses one table record from a byte stream in a single forward pass, without seeking or putting
 * anything back. Read finds the record start and then pulls field after field through two helpers,
 * one for text and one that turns such text into a number. Both answer with an empty optional when
 * a field is cut or too long, and Read returns at once on that, since the position of every later
 * field depends on the earlier ones. No status is reported: a caller can judge the result only by
 * what the members hold.
 */
#include "platform/afxbase/TableText.h"

#include <cstdlib>
#include <optional>

namespace
{
// The text up to the next field end (consumed); none when the stream ends first or the field
// is longer than max.
std::optional<std::string> readField(std::istream& is, size_t max)
{
    std::string field;
    int c;
    // The int result is compared with the end marker before it is narrowed to char, so a data byte
    // 0xFF is not mistaken for the end of the stream.
    while ((c = is.get()) != std::char_traits<char>::eof())
    {
        if (char(c) == TableText::kFieldEnd)
            return field;
        // Tested only after the field-end check, so a field of exactly max bytes still passes.
        // With max 1, "1" and its end byte give "1", while "10" fails at the "0", which has been
        // consumed by then.
        if (field.size() == max)
            return std::nullopt;
        field += char(c);
    }
    return std::nullopt;
}

// Fails only where readField fails. The content is not checked: strtoll turns an empty or
// non-numeric field into 0, reads "12ab" as 12 and clamps values beyond the long long range.
std::optional<long long> readNumber(std::istream& is, size_t max)
{
    auto f = readField(is, max);
    if (!f)
        return std::nullopt;
    return std::strtoll(f->c_str(), nullptr, 10);
}
} // namespace

void TableText::Read(std::istream& is)
{
    int c;
    // Counts the bytes before the record start: up to 1022 are passed over, and one more ends the
    // read with all members untouched.
    size_t skipped = 0;
    while ((c = is.get()) != std::char_traits<char>::eof() && char(c) != kRecordStart)
        if (++skipped > 1022)
            return;
    // The loop above also ends on the record start byte, which is now consumed; only the end of
    // the stream leaves here.
    if (c == std::char_traits<char>::eof())
        return;

    auto tagField = readNumber(is, 19);
    if (!tagField)
        return;
    // The conversion keeps the low 32 bits, so "4294967295" and "-1" both give 0xFFFFFFFF.
    tag = uint32_t(*tagField);
    auto idField = readNumber(is, 10);
    if (!idField)
        return;
    id = int(*idField);
    for (std::string* text : {&name, &caption})
    {
        // Each text goes through a local first, so a failed field leaves the member with its
        // former value.
        auto t = readField(is, 1022);
        if (!t)
            return;
        *text = *t;
    }

    auto columnCount = readNumber(is, 19);
    if (!columnCount)
        return;
    // A count of zero or less skips the loop, and reading goes on with the row count.
    for (long long i = 0; i < *columnCount; ++i)
    {
        // The column is appended before its fields are read, which is what keeps a partly read one
        // in the list. The reference stays valid because columns does not grow again until the
        // next pass.
        Column& col = columns.emplace_back();
        for (int* number : {&col.key1, &col.key2, &col.type})
        {
            auto n = readNumber(is, 1022);
            if (!n)
                return;
            *number = int(*n);
        }
        for (std::string* text : {&col.field, &col.title, &col.picture, &col.format})
        {
            auto t = readField(is, 1022);
            if (!t)
                return;
            *text = *t;
        }
    }

    auto rowCount = readNumber(is, 19);
    if (!rowCount)
        return;
    for (long long i = 0; i < *rowCount; ++i)
    {
        // Appended first for the same reason as a column: a row whose cells break off keeps the
        // cells read so far.
        Row& row = rows.emplace_back();
        auto rowTag = readNumber(is, 10);
        if (!rowTag)
            return;
        row.tag = int(*rowTag);
        auto marked = readNumber(is, 1);
        if (!marked)
            return;
        // The field holds at most one character, so "1" to "9" mark the row, and "0" or an empty
        // field does not.
        row.marked = *marked != 0;
        auto cells = readNumber(is, 9);
        if (!cells)
            return;
        // The cell count comes from the row itself and is not compared with the number of columns,
        // so code that indexes cells by column must check the size of cells.
        for (long long k = 0; k < *cells; ++k)
        {
            auto text = readField(is, 1022);
            if (!text)
                return;
            row.cells.push_back(*text);
        }
    }
}
