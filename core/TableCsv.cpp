// The table as CSV: the one reader of the program's CSV imports and the writer of its exports.
#include "core/CsvField.h"
#include "core/Table.h"
#include "core/Escape.h"
#include "platform/afxbase/CodePage.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

namespace
{
// The UTF-8 form of U+FEFF, three bytes long; decode strips it and CsvFileText puts it in front.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// "-12", "-1.234,56", "-0.5": a spreadsheet takes these as numbers, not as formulas.
bool isNegativeNumber(std::string_view text)
{
    // True while the last character was a digit. A point or comma needs a digit before it and
    // something after it, so "-1.234,56" passes, while "-1,,2", "-5," and a lone "-" do not.
    bool digit = false;
    // Starts behind the minus sign, which the caller has already seen.
    for (size_t i = 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c == '.' || c == ',') && digit && i + 1 < text.size())
            digit = false;
        else
            return false;
    }
    return digit;
}

bool opensFormula(std::string_view text)
{
    if (text.empty())
        return false;
    switch (text[0])
    {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '-':
        return !isNegativeNumber(text);
    case '\'':
        // Looks behind leading apostrophes, so a text that already has one gets another: "'=A1" is
        // written as "''=A1", and taking one off restores it. Left as it stood, it would come back
        // as "=A1".
        return opensFormula(text.substr(1));
    default:
        return false;
    }
}

struct CsvFault
{
    int line;
    std::string text;
};

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The length of the line end at i: CR LF counts as one.
size_t lineEndLength(std::string_view text, size_t i)
{
    // The caller must have found a line end at i; for any other character the result of 1 means
    // nothing.
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

int lineOfOffset(std::string_view text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset; ++i)
        if (isLineEnd(text[i]))
        {
            i += lineEndLength(text, i) - 1;
            ++line;
        }
    return line;
}

// What no line of any CSV text may hold, quoted or not: a NUL (it cuts a text in two) or more
// characters than the limit.
std::optional<CsvFault> checkLines(std::string_view text)
{
    int line = 1;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\0')
            return CsvFault{line, Format("Zeile %d enthält ein Nullzeichen.", line)};
        if (isLineEnd(c))
        {
            i += lineEndLength(text, i) - 1;
            ++line;
            characters = 0;
        }
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > CTable::kCsvLineMax)
            return CsvFault{line, Format("Zeile %d ist länger als %zu Zeichen.", line, CTable::kCsvLineMax)};
    }
    return std::nullopt;
}

// Splits a CSV text into records.
class CsvRecords
{
  public:
    // Keeps a view, not a copy, so the text must outlive this object and stay unchanged.
    CsvRecords(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // Counts lines as written, empty ones included and quotes ignored. The line number moves
    // along, so later messages still give the position in the whole text.
    void SkipLines(int count)
    {
        for (int k = 0; k < count && m_pos < m_text.size(); ++k)
        {
            while (m_pos < m_text.size() && !isLineEnd(m_text[m_pos]))
                ++m_pos;
            if (m_pos < m_text.size())
                passLineEnd();
        }
    }

    // The next record's fields; false at the end of the text or at a fault.
    bool Next(std::vector<std::string>& fields)
    {
        // Empty lines hold no record.
        while (m_pos < m_text.size() && isLineEnd(m_text[m_pos]))
            passLineEnd();
        if (m_pos >= m_text.size())
            return false;
        // Noted before the fields are read, because a quoted field with line ends moves the
        // current line on. A wrong field count is then reported at the line where the record
        // starts.
        m_recordLine = m_line;
        fields.clear();
        for (;;)
        {
            std::string& field = fields.emplace_back();
            if (m_pos < m_text.size() && m_text[m_pos] == '"')
            {
                // The fields read so far stay in the vector, but the record is not complete; the
                // caller tells this from the end of the text by Fault().
                if (!readQuoted(field))
                    return false;
            }
            else
            {
                const size_t start = m_pos;
                // A quote inside an unquoted field is an ordinary character, so a"b is kept as it
                // stands.
                while (m_pos < m_text.size() && m_text[m_pos] != m_separator && !isLineEnd(m_text[m_pos]))
                    ++m_pos;
                field.assign(m_text.substr(start, m_pos - start));
            }
            if (m_pos < m_text.size() && m_text[m_pos] == m_separator)
            {
                // After a separator another field always follows, even at the end of the line:
                // "a;b;" gives "a", "b" and an empty field.
                ++m_pos;
                continue;
            }
            // A last line without a line end is still a complete record.
            if (m_pos < m_text.size())
                passLineEnd();
            return true;
        }
    }

    int RecordLine() const { return m_recordLine; }
    const std::optional<CsvFault>& Fault() const { return m_fault; }

  private:
    void passLineEnd()
    {
        // The position must be at a line end. All steps over line ends go through here, which
        // keeps the line number right.
        m_pos += lineEndLength(m_text, m_pos);
        ++m_line;
    }

    // From the opening quote to the closing one; a doubled quote stands for one, line ends
    // inside stay as they are written.
    bool readQuoted(std::string& field)
    {
        // An unclosed quote shows up at the end of the text, far from its cause, so the message
        // names the line where it was opened.
        const int opened = m_line;
        ++m_pos;
        for (;;)
        {
            const size_t start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"' && !isLineEnd(m_text[m_pos]))
                ++m_pos;
            field.append(m_text.substr(start, m_pos - start));
            if (m_pos >= m_text.size())
            {
                m_fault = CsvFault{
                    opened,
                    Format("In Zeile %d wird ein Anführungszeichen bis zum Dateiende nicht geschlossen.",
                           opened)};
                return false;
            }
            if (isLineEnd(m_text[m_pos]))
            {
                // Copied before passLineEnd moves the position; CR LF goes into the field as both
                // bytes.
                field.append(m_text.substr(m_pos, lineEndLength(m_text, m_pos)));
                passLineEnd();
            }
            else if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"')
            {
                // Adds one quote and steps over two, so "a""b" in the file becomes a"b in the
                // field.
                field += '"';
                m_pos += 2;
            }
            else
                break;
        }
        ++m_pos;
        // After the closing quote the text may end, or a separator or line end may follow. In "a"b
        // the letter b is a fault, since it belongs to no field.
        if (m_pos < m_text.size() && m_text[m_pos] != m_separator && !isLineEnd(m_text[m_pos]))
        {
            m_fault =
                CsvFault{m_line, Format("In Zeile %d folgt auf ein schließendes Anführungszeichen weder "
                                        "ein Trennzeichen noch das Zeilenende.",
                                        m_line)};
            return false;
        }
        return true;
    }

    std::string_view m_text;
    char m_separator;
    size_t m_pos = 0;
    int m_line = 1;
    int m_recordLine = 1;
    std::optional<CsvFault> m_fault;
};

// The bytes as UTF-8 text, or the fault that makes them neither UTF-8 nor code page 1252.
std::optional<CsvFault> decode(std::string_view bytes, std::string& text)
{
    const bool marked = bytes.substr(0, 3) == kByteOrderMark;
    if (marked)
        bytes.remove_prefix(3);
    const size_t broken = BrokenUtf8Offset(bytes);
    // Valid UTF-8 is taken as it is. Broken bytes count as code page 1252 unless a byte order mark
    // or mostly valid UTF-8 speaks against it; then the text is refused rather than misread.
    if (broken == std::string_view::npos || !(marked || MostlyUtf8(bytes)))
    {
        text = broken == std::string_view::npos ? std::string(bytes) : Cp1252ToUtf8(bytes);
        return std::nullopt;
    }
    // The offset counts from behind the byte order mark, which holds no line end, so the line
    // number is still that of the file.
    const int line = lineOfOffset(bytes, broken);
    return CsvFault{line, Format("Zeile %d enthält Zeichen, die kein UTF-8 sind, obwohl die Datei in UTF-8 "
                                 "geschrieben ist.",
                                 line)};
}

} // namespace

std::string CsvField(const std::string& text, const char* separator)
{
    const std::string sep = separator ? separator : "";
    // The first character of the separator alone also calls for quotes, because ParseCsv and
    // ReadCsvFile split at that one character. With "; " as separator, "a;b" is quoted too.
    bool quote =
        text.find_first_of("\"\r\n") != std::string::npos ||
        (!sep.empty() && (text.find(sep) != std::string::npos || text.find(sep[0]) != std::string::npos));
    if (!quote)
        return text;
    std::string out = "\"";
    for (char ch : text)
    {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string SpreadsheetCell(const std::string& text)
{
    return opensFormula(text) ? "'" + text : text;
}

std::string SpreadsheetCellText(const std::string& cell)
{
    // Takes off one apostrophe, and only where SpreadsheetCell would have put it: "'=A1" becomes
    // "=A1", while "'abc" stays. ReadCsv does not call this, so its cells keep the apostrophe.
    return !cell.empty() && cell[0] == '\'' && opensFormula(std::string_view(cell).substr(1)) ? cell.substr(1)
                                                                                              : cell;
}

// The Windows code page where it holds every character and the bytes cannot be taken for
// UTF-8 when read again (nor start like a byte order mark, "ï»¿"); else UTF-8 with a byte order
// mark, so nothing is lost.
std::string CsvFileText(const std::string& utf8)
{
    if (FitsCp1252(utf8))
    {
        std::string bytes = Utf8ToCp1252(utf8);
        // Mirrors the choice in decode, so the two must change together. Equal bytes mean there
        // was nothing to convert. "Ã¼" in code page 1252 is C3 BC, which is valid UTF-8 for "ü"
        // and would come back as that, so such a text is written as UTF-8.
        const bool readsAsWritten =
            bytes == utf8 || (BrokenUtf8Offset(bytes) != std::string_view::npos && !MostlyUtf8(bytes));
        if (readsAsWritten && bytes.compare(0, 3, kByteOrderMark) != 0)
            return bytes;
    }
    return kByteOrderMark + utf8;
}

void CTable::WriteCsv(std::ostream& os, const char* separator, const char* lineEnd)
{
    const char* sep = separator ? separator : "";
    const char* end = lineEnd ? lineEnd : "";
    // Every line gets as many fields as the widest, so a strict reader takes the file back.
    size_t width = m_columns.size();
    // Unmarked rows count for the width as well, even when they are left out below.
    for (auto& row : m_rows)
        width = std::max<size_t>(width, row->GetCellCount());
    // Takes a function from index to text that returns an empty string past the last cell; this is
    // what fills short lines up to the width.
    auto line = [&](auto cellText) {
        if (width == 1 && cellText(0).empty())
            os << "\"\""; // an empty line would be no record
        else
            for (size_t i = 0; i < width; ++i)
                os << (i ? sep : "") << CsvField(SpreadsheetCell(cellText(i)), sep);
        os << end;
    };
    // The first line carries Field, not Title. ReadCsv sets both to the same text.
    line([this](size_t i) { return i < m_columns.size() ? m_columns[i]->Field : std::string(); });
    m_columnPos = 0;
    // With at least one mark only marked rows are written, with none all of them. The count also
    // sets the row cursor back.
    const bool onlyMarked = GetMarkedCount() != 0;
    for (auto& row : m_rows)
    {
        if (onlyMarked && !row->Marked)
            continue;
        line([&row](size_t i) {
            const CVal* cell = row->GetCell(UINT(i));
            return cell ? cell->text : std::string();
        });
    }
}

std::string CTable::CsvFileBytes(const char* separator, const char* lineEnd)
{
    std::ostringstream text;
    WriteCsv(text, separator, lineEnd);
    return CsvFileText(text.str());
}

bool CTable::WriteCsvFile(const char* path, const char* separator, const char* lineEnd)
{
    if (!path || !*path)
        return false;
    // Binary, so the given line end reaches the file unchanged. An existing file is emptied at
    // this point, before anything is written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << CsvFileBytes(separator, lineEnd);
    // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
    // state tested next.
    out.close();
    return bool(out);
}

bool CTable::ReadCsv(std::string_view bytes, const std::string& source, const CsvRules& rules)
{
    Clear();
    m_csvError.clear();
    std::string text;
    std::optional<CsvFault> fault = decode(bytes, text);
    // Runs on the decoded text, as it counts UTF-8 characters. The first fault found is kept and
    // the later steps are skipped.
    if (!fault)
        fault = checkLines(text);
    CsvRecords records(text, rules.separator);
    if (!fault)
    {
        for (const std::string& title : rules.titles)
            AddColumn(0, 0, 0, title, title, "");
        records.SkipLines(rules.skipLines);
        std::vector<std::string> fields;
        // With given titles the first record is already data; without them it becomes the columns.
        // A text without records succeeds and leaves a table without rows.
        bool titles = rules.titles.empty();
        while (records.Next(fields))
        {
            if (titles)
            {
                for (const std::string& field : fields)
                    AddColumn(0, 0, 0, field, field, "");
                titles = false;
                continue;
            }
            if (!rules.raggedRows && fields.size() != m_columns.size())
            {
                const int line = records.RecordLine();
                fault =
                    CsvFault{line, Format("Zeile %d hat %zu %s, erwartet werden %zu.", line, fields.size(),
                                          fields.size() == 1 ? "Feld" : "Felder", m_columns.size())};
                break;
            }
            CTableRow* row = AddRow(0, false);
            row->ReserveCells(fields.size());
            // The strings may be moved out, since Next clears the vector before it fills it again.
            for (std::string& field : fields)
                row->AddCell(std::move(field));
        }
        // Next returns false both at the end of the text and at a fault; this tells the two apart.
        if (!fault)
            fault = records.Fault();
    }
    if (!fault)
        return true;
    // Drops the columns and the rows read before the fault, so a refused text leaves nothing
    // behind.
    Clear();
    m_csvError = source.empty()
                     ? fault->text
                     : Format("Die Datei \"%s\" wird nicht eingelesen. ", source.c_str()) + fault->text;
    return false;
}

bool CTable::ParseCsv(std::istream& is, const char* separator)
{
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
    CsvRules rules;
    // The reader splits at one character: the first of the given text, or a semicolon when it is
    // null or empty.
    rules.separator = separator && *separator ? separator[0] : ';';
    return ReadCsv(bytes, std::string(), rules);
}

bool CTable::ReadCsvFile(const char* path, const char* separator, int skipLines)
{
    if (!path || !*path)
        return false;
    // Done before the file is opened, so a file that cannot be opened leaves an empty table and no
    // error text.
    Clear();
    m_csvError.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    CsvRules rules;
    rules.separator = separator && *separator ? separator[0] : ';';
    rules.skipLines = skipLines;
    // The path goes along as the source, so a message about a fault names the file.
    return ReadCsv(bytes, path, rules);
}
