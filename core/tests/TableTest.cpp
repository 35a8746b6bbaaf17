/*
 * Exercises CTable, a table of text cells under typed columns: reading and writing CSV, its own
 * text form, the cursors, sorting, sums and display text. Most tests build a table in code or from
 * text and turn it into one string with describe, so a single comparison covers titles, rows and
 * cells. The CSV tests run both ways, since what WriteCsv produces has to come back unchanged
 * through ParseCsv or ReadCsvFile. The cursors are state inside the table that describe moves as
 * well, so calls that step or reset them affect one another.
 */
#include "core/Table.h"
#include "core/CsvField.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// "A|B" for the columns, then one "[cell|cell]" per row.
std::string describe(CTable& t)
{
    std::string s;
    // Relies on both cursors standing at the start. Each loop runs until the cursor returns null
    // once, after which it starts again, so the same table can be described twice.
    while (CTableColumn* c = t.NextColumn())
        s += (s.empty() ? "" : "|") + c->Title;
    while (CTableRow* r = t.NextRow())
    {
        s += " [";
        // Cells are taken by index, which leaves the row's own cell cursor where the caller had
        // it.
        for (UINT i = 0; i < r->GetCellCount(); ++i)
            s += (i ? "|" : "") + r->GetCell(i)->text;
        s += "]";
    }
    return s;
}

// The table, or the reason it was refused.
std::string parse(const std::string& csv, const char* sep = ";")
{
    CTable t;
    std::istringstream is(csv);
    // The prefix keeps a refusal apart from a table that merely looks similar, so one string
    // comparison checks the outcome and its content.
    return t.ParseCsv(is, sep) ? describe(t) : "refused: " + t.CsvError();
}

// One column and one row holding the cell.
void oneCell(CTable& t, const char* title, const char* cell)
{
    // The title is passed as field and as title because the CSV writer puts the field into the
    // header while describe shows the title.
    t.AddColumn(0, 0, 0, title, title, "");
    t.AddRow(0, false)->AddCell(cell);
}

// Row tags run from 1 to 5 while row indexes run from 0 to 4, so the row at index 3 has tag 4 and
// the text "Zeile 4".
void fillFive(CTable& t)
{
    t.AddColumn(0, 0, 0, "Name", "Name", "");
    // Field and title differ here on purpose of the checks: the CSV header shows "Nr", the field,
    // and not "Nummer". The type 1 makes this column sort by number.
    t.AddColumn(0, 0, 1, "Nr", "Nummer", "");
    for (int i = 1; i <= 5; ++i)
    {
        CTableRow* r = t.AddRow(i, false);
        r->AddCell(("Zeile " + std::to_string(i)).c_str());
        r->AddCell(std::to_string(i).c_str());
    }
}
} // namespace

// A quote opens a quoted field only as the very first character of the field. In A"B or after a
// blank it is plain data, and the separators and line ends behind it keep their meaning. A
// separator always starts another field, so "1;" has two fields, the second one empty. Outside
// quotes LF, CR and CR LF each end a line, while inside quotes they are kept byte for byte.
TEST(TableCsv, ParsesHeaderRowsEmptyFieldsAndQuotes)
{
    struct Case
    {
        const char* name;
        std::string csv;
        std::string expected;
    } cases[] = {
        {"plain", "A;B\n1;2\n3;4\n", "A|B [1|2] [3|4]"},
        {"empty last field", "A;B\n1;\n", "A|B [1|]"},
        {"empty first field", "A;B\n;2\n", "A|B [|2]"},
        {"last line without line end keeps its field", "A;B\n1;2", "A|B [1|2]"},
        {"empty lines hold no record", "A;B\n\n1;2\n\r\n\n", "A|B [1|2]"},
        {"trailing separator in the header is an empty title", "A;B;\n1;2;\n", "A|B| [1|2|]"},
        {"CR LF line ends", "A;B\r\n1;2\r\n", "A|B [1|2]"},
        {"CR line ends", "A;B\r1;2\r3;4\r", "A|B [1|2] [3|4]"},
        {"mixed line ends", "A;B\r\n1;2\r3;4\n5;6", "A|B [1|2] [3|4] [5|6]"},
        {"quoted separator", "A;B\n\"x;y\";2\n", "A|B [x;y|2]"},
        {"quoted line breaks stay as written", "A;B\n\"x\ny\";\"u\r\nv\"\n", "A|B [x\ny|u\r\nv]"},
        {"doubled quote is one quote", "A;B\n\"Firma \"\"Nord\"\"\";2\n", "A|B [Firma \"Nord\"|2]"},
        {"quoted empty field", "A;B\n1;\"\"\n", "A|B [1|]"},
        {"a quote inside an unquoted field is data", "A;B\nA\"B;1\nC;2\nD\";3\n",
         "A|B [A\"B|1] [C|2] [D\"|3]"},
        {"a quote after a blank is data", "A;B\n \"x\";2\n", "A|B [ \"x\"|2]"},
        {"only a header without line end", "A;B", "A|B"},
        {"a byte order mark is no part of the first title",
         "\xEF\xBB\xBF"
         "A;B\n1;2\n",
         "A|B [1|2]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.csv), c.expected) << c.name;
    EXPECT_EQ(parse("A\tB\n1\t2\n", "\t"), "A|B [1|2]");
    EXPECT_EQ(parse("A;B\n1;2\n", ";,"), "A|B [1|2]") << "only the first separator character counts";
}

// Files as peers and attackers write them: each is read exactly or refused whole with its
// reason, naming the file and the line.
TEST(TableCsv, AHostileFileIsReadExactlyOrRefusedNamingFileAndLine)
{
    auto dir = kvtest::uniqueTempDir("kvtable");
    const std::string file = (dir / "t.csv").string();
    const std::string refused = "Die Datei \"" + file + "\" wird nicht eingelesen. ";
    // One character more than a line may have, for the cases that must be refused.
    const std::string longLine(CTable::kCsvLineMax + 1, 'x');
    std::string umlauts;
    // Each of these letters takes two bytes in UTF-8, so the line has 65536 characters but 131072
    // bytes. It has to be accepted, which shows that the limit counts characters and not bytes.
    for (size_t i = 0; i < CTable::kCsvLineMax; ++i)
        umlauts += "ä";
    struct Case
    {
        const char* name;
        // The cases with a NUL pass the length, 10 or 12 bytes, because a string built from the
        // bare literal would end at the NUL.
        std::string bytes;
        int skipLines;
        // The encoding is judged over the whole file. One valid UTF-8 pair (C2 AB) beside three
        // stray bytes reads as the Windows code page, while two valid pairs beside one stray byte
        // are refused as damaged UTF-8. A byte order mark settles it as UTF-8, so a single stray
        // byte behind it is refused although no valid pair is there.
        std::string expected; // the table, or the reason after the file's name
    } cases[] = {
        {"a stray quote stays in its field", "A;B\nA\"B;1\nC;2\n", 0, "A|B [A\"B|1] [C|2]"},
        {"an unterminated quote", "A;B\n1;2\n3;\"offen\n4;5\n", 0,
         "In Zeile 3 wird ein Anführungszeichen bis zum Dateiende nicht geschlossen."},
        {"text after a closing quote", "A;B\n\"x\"y;2\n", 0,
         "In Zeile 2 folgt auf ein schließendes Anführungszeichen weder ein Trennzeichen noch das "
         "Zeilenende."},
        {"a NUL", std::string("A;B\n1;x\0y\n", 10), 0, "Zeile 2 enthält ein Nullzeichen."},
        {"a NUL in quotes", std::string("A;B\n1;\"x\0y\"\n", 12), 0, "Zeile 2 enthält ein Nullzeichen."},
        {"a skipped line of 1000 characters", std::string(1000, 'x') + "\nA;B\n1;2\n", 1, "A|B [1|2]"},
        {"a skipped line over the limit", longLine + "\nA;B\n1;2\n", 1,
         "Zeile 1 ist länger als 65536 Zeichen."},
        {"a quoted line over the limit", "A\n\"a\n" + longLine + "\"\n", 0,
         "Zeile 3 ist länger als 65536 Zeichen."},
        {"a line of the limit in umlauts", "A\n" + umlauts, 0, "A [" + umlauts + "]"},
        {"CR-only line ends", "A;B\r1;2\r3;4\r", 0, "A|B [1|2] [3|4]"},
        {"a row with a field too many", "A;B\n1;2\n3;4;5\n", 0, "Zeile 3 hat 3 Felder, erwartet werden 2."},
        {"a row with a field too few", "A;B\n1;2\n3\n", 0, "Zeile 3 hat 1 Feld, erwartet werden 2."},
        {"a line counted after a quoted line break", "A;B\n\"x\r\ny\";2\n3\n", 0,
         "Zeile 4 hat 1 Feld, erwartet werden 2."},
        {"Windows code page", "Empf\xE4nger;Betrag\nM\xFCller;12,50\n", 0, "Empfänger|Betrag [Müller|12,50]"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBFOrt\nK\xC3\xB6ln\n", 0, "Ort [Köln]"},
        {"Windows code page that once looks like UTF-8",
         "Name\n\xC2\xAB"
         "Gr\xFC\xDF"
         "e\xBB\n",
         0, "Name [Â«Grüße»]"},
        {"UTF-8 with one byte of the Windows code page",
         "Ort;Name\nK\xC3\xB6ln;M\xC3\xBCller\nS\xFC"
         "d;x\n",
         0, "Zeile 3 enthält Zeichen, die kein UTF-8 sind, obwohl die Datei in UTF-8 geschrieben ist."},
        {"a byte order mark before a broken byte", "\xEF\xBB\xBFOrt\nK\xF6ln\n", 0,
         "Zeile 2 enthält Zeichen, die kein UTF-8 sind, obwohl die Datei in UTF-8 geschrieben ist."},
    };
    for (const Case& c : cases)
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before it is read. Binary mode keeps the CR and NUL bytes as they are.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        CTable t;
        // An old column is put in first, so the table is not empty before the read: a good file
        // has to replace it and a refused one has to clear it.
        t.AddColumn(0, 0, 0, "alt", "alt", "");
        const bool read = t.ReadCsvFile(file.c_str(), ";", c.skipLines);
        if (read)
        {
            EXPECT_EQ(describe(t), c.expected) << c.name;
            EXPECT_EQ(t.CsvError(), "") << c.name;
            continue;
        }
        EXPECT_EQ(t.CsvError(), refused + c.expected) << c.name;
        // Neither count can be negative, so a sum of 0 means that columns and rows are both gone.
        EXPECT_EQ(t.GetColumnCount() + t.GetRowCount(), 0) << c.name << ": nothing of a refused file is kept";
    }
    std::filesystem::remove_all(dir);
}

// With no row marked the whole table is written; as soon as one is marked, the unmarked rows are
// left out. SetMarked takes a row index from 0, so 1 and 3 select "Zeile 2" and "Zeile 4".
TEST(TableCsv, WritesMarkedRowsOnlyAndQuotesWhatNeedsIt)
{
    CTable t;
    fillFive(t);
    std::ostringstream all;
    t.WriteCsv(all, ";", "\r\n");
    EXPECT_EQ(all.str(), "Name;Nr\r\nZeile 1;1\r\nZeile 2;2\r\nZeile 3;3\r\nZeile 4;4\r\nZeile 5;5\r\n");

    t.SetMarked(1, true);
    t.SetMarked(3, true);
    // There is no row 99; the call has no effect, and the output below still has two rows.
    t.SetMarked(99, true);
    std::ostringstream marked;
    t.WriteCsv(marked, ";,", "\n");
    EXPECT_EQ(marked.str(), "Name;,Nr\nZeile 2;,2\nZeile 4;,4\n") << "the separator is written whole";

    // Cells that hold the separator, quotes or line breaks survive a round trip; a short row
    // is filled up, so every line has the fields of the header.
    CTable q;
    // The header is written from the field "Firma;Name", not from the title "x", and needs quotes
    // because it holds the separator.
    q.AddColumn(0, 0, 0, "Firma;Name", "x", "");
    q.AddColumn(0, 0, 0, "Ort", "y", "");
    CTableRow* r = q.AddRow(0, false);
    r->AddCell("Bau \"Nord\"; GmbH");
    r->AddCell("Zeile1\r\nZeile2");
    // One cell under two columns: the missing second cell is written as empty, which makes the
    // line a lone ";".
    q.AddRow(0, false)->AddCell("");
    std::ostringstream os;
    q.WriteCsv(os, ";", "\n");
    EXPECT_EQ(os.str(), "\"Firma;Name\";Ort\n\"Bau \"\"Nord\"\"; GmbH\";\"Zeile1\r\nZeile2\"\n;\n");
    EXPECT_EQ(parse(os.str()), "Firma;Name|Ort [Bau \"Nord\"; GmbH|Zeile1\r\nZeile2] [|]");

    CTable one;
    oneCell(one, "Nr", "");
    one.AddRow(0, false)->AddCell("7");
    std::ostringstream single;
    one.WriteCsv(single, ";", "\n");
    EXPECT_EQ(single.str(), "Nr\n\"\"\n7\n")
        << "an empty cell alone on its line is quoted, not an empty line";
    EXPECT_EQ(parse(single.str()), "Nr [] [7]");
}

// Every CSV file of the program quotes its fields here: only a field that needs it.
TEST(TableCsv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // The separator in use decides: A;B is quoted for ";" but stays bare for ",". Quotes inside a
    // field are doubled, and a single CR or LF is enough to need quoting. An empty text stays bare
    // here; quoting an empty cell that stands alone on its line is left to WriteCsv.
    struct Case
    {
        const char* text;
        const char* separator;
        const char* field;
    } cases[] = {
        {"Kasse", ";", "Kasse"},
        {"", ";", ""},
        {"A;B", ";", "\"A;B\""},
        {"A;B", ",", "A;B"},
        {"A,B", ",", "\"A,B\""},
        {"A\tB", "\t", "\"A\tB\""},
        {"Sagt \"ja\"", ";", "\"Sagt \"\"ja\"\"\""},
        {"Zwei\nZeilen", ";", "\"Zwei\nZeilen\""},
        {"Wagen\r", ";", "\"Wagen\r\""},
        {"Müller & Söhne", ";", "Müller & Söhne"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.text, c.separator), c.field) << c.text << " with separator " << c.separator;
}

// A spreadsheet runs a cell starting with these as a formula; an apostrophe makes it text.
TEST(TableCsv, ExportedCellsNeverRunAsFormulas)
{
    // A leading minus is left alone when the whole text is a number, as in -12 or -1.234,56, but
    // not in -2+3 or "-12,". The apostrophe goes on before the CSV quoting, so a cell starting
    // with CR ends up as a quoted field with the apostrophe inside.
    struct Case
    {
        const char* text;
        // A text that already starts with an apostrophe gets another one only if the rest would
        // need guarding. '=1 becomes ''=1, while '-12 stays as it is, because -12 is written bare
        // and its apostrophe can therefore only be data. That keeps the way back unambiguous.
        const char* written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"Klick\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"Klick\"\")\""},
        {"+49 30 1234", "'+49 30 1234"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"-2+3", "'-2+3"},
        {"- Bemerkung", "'- Bemerkung"},
        {"-", "'-"},
        {"\tEINS", "'\tEINS"},
        {"\r=1", "\"'\r=1\""},
        {"-12", "-12"},
        {"-1.234,56", "-1.234,56"},
        {"-0.5", "-0.5"},
        {"-12,", "'-12,"},
        {"'=1", "''=1"},
        {"'-12", "'-12"},
        {"'Zitat'", "'Zitat'"},
        {"Summe=3", "Summe=3"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        CTable t;
        oneCell(t, "Text", c.text);
        std::ostringstream os;
        t.WriteCsv(os, ";", "\n");
        // The empty cell is alone on its line and is written as two quotes, so its entry in the
        // table above is not used.
        EXPECT_EQ(os.str(), std::string("Text\n") + (*c.text ? c.written : "\"\"") + "\n") << c.text;
        EXPECT_EQ(SpreadsheetCellText(SpreadsheetCell(c.text)), c.text) << "the apostrophe comes off again";
    }
}

TEST(TableCsv, FilesSkipLinesAndKeepEveryCharacter)
{
    auto dir = kvtest::uniqueTempDir("kvtable");
    auto file = (dir / "t.csv").string();
    std::ofstream(file, std::ios::binary) << "A;B\n1;2\n3;4\n";
    CTable t;
    // With one line skipped, the second line of the file becomes the header, hence the titles 1
    // and 2.
    ASSERT_TRUE(t.ReadCsvFile(file.c_str(), ";", 1));
    EXPECT_EQ(describe(t), "1|2 [3|4]");
    // The two failures differ: an empty path is turned down before the table is touched, while a
    // path that cannot be opened leaves the table empty.
    EXPECT_FALSE(t.ReadCsvFile("", ";", 0));
    EXPECT_EQ(t.GetColumnCount(), 2) << "an empty path leaves the table";
    EXPECT_FALSE(t.ReadCsvFile((dir / "fehlt.csv").c_str(), ";", 0));
    EXPECT_EQ(t.GetColumnCount(), 0);
    EXPECT_EQ(t.CsvError(), "") << "the caller tells a file that does not open";

    // The Windows code page where it holds every character and cannot be taken for UTF-8;
    // else UTF-8 with a byte order mark. Each file reads back as the table was.
    struct Case
    {
        const char* cell;
        // The euro sign is the single byte 80 in the Windows code page. Ł is not in that page and
        // forces UTF-8. Ã¼ would fit, but its bytes C3 BC are also valid UTF-8 for ü and would be
        // read back as that letter, so it is written as UTF-8 with the mark.
        std::string bytes;
    } cases[] = {
        {"Koeln", "Ort\r\nKoeln\r\n"},
        {"Köln 12,50 €", "Ort\r\nK\xF6ln 12,50 \x80\r\n"},
        {"Łódź", "\xEF\xBB\xBFOrt\r\n\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"},
        {"Ã¼", "\xEF\xBB\xBFOrt\r\n\xC3\x83\xC2\xBC\r\n"},
    };
    for (const Case& c : cases)
    {
        CTable w;
        oneCell(w, "Ort", c.cell);
        ASSERT_TRUE(w.WriteCsvFile(file.c_str(), ";", "\r\n"));
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, c.bytes) << c.cell;
        // The same table is read into again and again; each read replaces what the last one left.
        ASSERT_TRUE(t.ReadCsvFile(file.c_str(), ";", 0));
        EXPECT_EQ(describe(t), std::string("Ort [") + c.cell + "]");
    }
    // Code page bytes that start like a byte order mark would lose their first letters.
    CTable marked;
    oneCell(marked, "ï»¿Ort", "x");
    ASSERT_TRUE(marked.WriteCsvFile(file.c_str(), ";", "\r\n"));
    ASSERT_TRUE(t.ReadCsvFile(file.c_str(), ";", 0));
    EXPECT_EQ(describe(t), "ï»¿Ort [x]");
    // The folder "fehlt" was not created, so the file cannot be opened for writing.
    EXPECT_FALSE(t.WriteCsvFile((dir / "fehlt/x.csv").c_str(), ";", "\n"));
    std::filesystem::remove_all(dir);
}

TEST(TableText, EmptyTableBytesAndRoundTrip)
{
    CTable empty;
    // Byte 04 starts the record and byte 03 ends each value: tag 1001, ID 0, empty name, empty
    // caption, then 0 columns and 0 rows. The literals are split because a digit directly after
    // \x03 would be taken as part of the escape.
    EXPECT_EQ(empty.ToString(), std::string("\x04") + "1001\x03"
                                                      "0\x03\x03\x03"
                                                      "0\x03"
                                                      "0\x03");

    CTable t;
    t.ID = 42;
    t.Name = "Dateien";
    t.Caption = "Liste äöü";
    t.AddColumnEx(7, -3, CVal::T_ULONG, "Zeit", "Zeitstempel", 120, 5, 1);
    t.AddColumn(0, 0, CVal::T_MONEY, "Betrag", "Betrag", "geld.bmp");
    t.GetColumn(1)->Format = "%.2f";
    t.AddRow(-5, true)->AddCell("1.000");
    t.GetRow(0)->AddCell("12,50");
    CTableRow* r = t.AddRow(9, false);
    r->AddCell("3");
    r->AddCell("1,5");
    // A third cell under two columns has to survive the trip, so rows carry their own number of
    // cells.
    r->AddCell("extra");
    std::string text = t.ToString();

    CTable back;
    // Text in front of the record is skipped up to the start byte.
    back.FromString("Vorspann" + text);
    EXPECT_EQ(back.Tag, 1001u);
    EXPECT_EQ(back.ID, 42);
    EXPECT_EQ(back.Name, "Dateien");
    EXPECT_EQ(back.Caption, "Liste äöü");
    ASSERT_EQ(back.GetColumnCount(), 2);
    const CTableColumn& c0 = *back.GetColumn(0);
    EXPECT_EQ(c0.Key1, 7);
    EXPECT_EQ(c0.Key2, -3);
    EXPECT_EQ(c0.Type, CVal::T_ULONG);
    EXPECT_EQ(c0.Field, "Zeit");
    EXPECT_EQ(c0.Title, "Zeitstempel");
    EXPECT_EQ(c0.Width, 80) << "width, flags and sum do not travel";
    EXPECT_EQ(c0.Flags, -1);
    EXPECT_EQ(c0.Sum, 0);
    EXPECT_EQ(back.GetColumn(1)->Picture, "geld.bmp");
    EXPECT_EQ(back.GetColumn(1)->Format, "%.2f");
    ASSERT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.GetRow(0)->Tag, -5);
    EXPECT_TRUE(back.GetRow(0)->Marked);
    EXPECT_FALSE(back.GetRow(1)->Marked);
    EXPECT_EQ(describe(back), "Zeitstempel|Betrag [1.000|12,50] [3|1,5|extra]");
    // The cells were added as plain text; after reading, each takes the type of the column at its
    // position.
    EXPECT_EQ(back.GetRow(0)->GetCell(0)->type, CVal::T_ULONG);
    EXPECT_EQ(back.GetRow(0)->GetCell(1)->type, CVal::T_MONEY);
    EXPECT_EQ(back.GetRow(1)->GetCell(2)->type, CVal::T_TEXT) << "no column, plain text";
    EXPECT_EQ(back.ToString(), text) << "the text form is byte for byte stable";
}

TEST(TableText, CutOrOversizedTextsLeaveAnIncompleteTable)
{
    CTable t;
    fillFive(t);
    const std::string text = t.ToString();
    // Damaged input raises no error; what was read before the damage stays. Without its first byte
    // the text has no record start. The start byte is looked for only near the beginning: behind 8
    // characters it is found, behind 1023 it is not. A name of 1023 characters ends the reading
    // before the columns.
    struct Case
    {
        const char* name;
        std::string input;
        // The counts in the text are not taken on trust: 999999999999 announced columns without
        // data leave just one, so the loop ends with the text and not with the count. A cut in the
        // rows still leaves all five of them.
        int columns, rows;
    } cases[] = {
        {"no record start", text.substr(1), 0, 0},
        {"record start too far in", std::string(1023, ' ') + text, 0, 0},
        {"cut inside the rows", text.substr(0, text.size() - 10), 2, 5},
        {"oversized name",
         std::string("\x04") +
             "1\x03"
             "2\x03" +
             std::string(1023, 'n') + "\x03",
         0, 0},
        {"huge counts without data",
         std::string("\x04") + "1\x03"
                               "0\x03\x03\x03"
                               "999999999999\x03",
         1, 0},
    };
    for (const auto& c : cases)
    {
        CTable back;
        back.FromString(c.input);
        EXPECT_EQ(back.GetColumnCount(), c.columns) << c.name;
        EXPECT_EQ(back.GetRowCount(), c.rows) << c.name;
    }
}

TEST(TableCursor, NextReturnsNoneOnceThenStartsAgainAndCountsRestart)
{
    CTable t;
    fillFive(t);
    EXPECT_EQ(t.NextRow()->Tag, 1);
    EXPECT_EQ(t.NextRow()->Tag, 2);
    t.SetMarked(3, true);
    EXPECT_EQ(t.GetMarkedCount(), 1);
    EXPECT_EQ(t.NextRow()->Tag, 1) << "counting restarts the caller's loop";
    t.SetMarked(0, true);
    // ResetRows puts the cursor at the start and returns the number of marked rows, here those at
    // index 0 and 3 with the tags 1 and 4.
    EXPECT_EQ(t.ResetRows(), 2);
    EXPECT_EQ(t.NextMarkedRow()->Tag, 1);
    EXPECT_EQ(t.NextMarkedRow()->Tag, 4);
    EXPECT_EQ(t.NextMarkedRow(), nullptr);
    EXPECT_EQ(t.NextMarkedRow()->Tag, 1);
    t.UnmarkAll();
    EXPECT_EQ(t.ResetRows(), 0);
    int seen = 0;
    while (t.NextRow())
        ++seen;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(t.NextRow()->Tag, 1);

    // Moves the column cursor off the start, so that NewRow would make one cell too few if it went
    // on from there. Afterwards the cursor is back at the first column.
    t.NextColumn();
    CTableRow* row = t.NewRow(false);
    EXPECT_EQ(row->GetCellCount(), 2u) << "a caller's column loop does not shorten the new row";
    EXPECT_EQ(t.NextColumn(), t.GetColumn(0));
    EXPECT_EQ(row->NextCell(), row->GetCell(0));
    EXPECT_EQ(row->NextCell(), row->GetCell(1));
    EXPECT_EQ(row->NextCell(), nullptr);
    EXPECT_EQ(row->NextCell(), row->GetCell(0));
}

// Sorting the same column again flips the direction. Tables of two rows are left in their order,
// although the direction still changes. A column that does not exist gives the same empty text for
// each row, so nothing moves.
TEST(TableSort, DirectionTypesAndSmallTables)
{
    struct Case
    {
        const char* name;
        // Decides the comparison. With type 1 the dot groups thousands, so 1.000 comes after 10.
        // With type 4 the text counts: "1.000,00" comes before "10,00" because the dot sorts
        // before the digit 0.
        int type;
        std::vector<const char*> cells;
        std::vector<int> sorts; // columns sorted in turn; the order after the last
        std::string expected;
        bool descending;
    } cases[] = {
        {"numbers by value", 1, {"9", "1.000", "10"}, {0}, "N [9] [10] [1.000]", false},
        {"numbers flipped", 1, {"9", "1.000", "10"}, {0, 0}, "N [1.000] [10] [9]", true},
        {"text without case", 0, {"b", "A", "c"}, {0}, "N [A] [b] [c]", false},
        {"money sorts by its text",
         4,
         {"9,00", "10,00", "1.000,00"},
         {0},
         "N [1.000,00] [10,00] [9,00]",
         false},
        {"two rows stay", 0, {"b", "a"}, {0}, "N [b] [a]", false},
        {"two rows flip the direction only", 0, {"b", "a"}, {0, 0}, "N [b] [a]", true},
        {"missing column sorts by empty text", 0, {"b", "a", "c"}, {5}, "N [b] [a] [c]", false},
    };
    for (const auto& c : cases)
    {
        CTable t;
        t.AddColumn(0, 0, c.type, "N", "N", "");
        for (const char* cell : c.cells)
            t.AddRow(0, false)->AddCell(cell);
        bool descending = false;
        for (int column : c.sorts)
            descending = t.Sort(column);
        EXPECT_EQ(describe(t), c.expected) << c.name;
        EXPECT_EQ(descending, c.descending) << c.name;
        EXPECT_EQ(t.IsSortDescending(), c.descending) << c.name;
    }

    CTable t;
    fillFive(t);
    t.Sort(1);
    // The second sort of the same column turns the order to descending, which the following sort
    // of another column takes over.
    EXPECT_TRUE(t.Sort(1));
    EXPECT_TRUE(t.Sort(0)) << "a new column keeps the direction";
    EXPECT_EQ(t.GetSortColumn(), 0);
    EXPECT_EQ(t.GetCellText(0, 0), "Zeile 5");
}

TEST(TableSum, SumsMarkedColumnsAndFailsOnMissingCells)
{
    CTable t;
    // The last argument switches summing on; the text column passes 0 and therefore gives an empty
    // sum.
    t.AddColumnEx(0, 0, CVal::T_MONEY, "Betrag", "Betrag", 80, -1, 1);
    t.AddColumnEx(0, 0, CVal::T_ULONG, "Stk", "Stück", 80, -1, 1);
    t.AddColumnEx(0, 0, CVal::T_TEXT, "Text", "Text", 80, -1, 0);
    CTableRow* r = t.AddRow(0, false);
    r->AddCell("1,50");
    r->AddCell("1.000");
    r->AddCell("a");
    r = t.AddRow(0, false);
    r->AddCell("2,25");
    r->AddCell("5");
    r->AddCell("b");
    EXPECT_EQ(t.GetColumnSum(0).text, "3,75");
    // 1.000 is read as one thousand, so the sum with 5 is 1005.
    EXPECT_EQ(t.GetColumnSum(1).GetULong(), 1005u);
    EXPECT_EQ(t.GetColumnSum(2).text, "") << "not summed";
    EXPECT_EQ(t.GetColumnSum(9).text, "");
    // The sums are appended as an ordinary row at index 2, with an empty cell under the column
    // that is not summed.
    t.AddSumRow();
    ASSERT_EQ(t.GetRowCount(), 3);
    EXPECT_EQ(t.GetRow(2)->GetCell(0)->text, "3,75");
    EXPECT_EQ(t.GetRow(2)->GetCell(2)->text, "");
    // This row has a cell for the first column only. One missing cell empties the whole sum of
    // column 1 instead of counting as 0.
    t.AddRow(0, false)->AddCell("1,00");
    EXPECT_EQ(t.GetColumnSum(1).text, "") << "a row without that cell";
}

// GetValue finds a cell by the column title and returns the stored text, while GetCellText takes
// row and column and formats by the column type: 1234 shows as 1.234 and the amount 1234,5 as
// 1.234,50. Indexes outside the table give an empty text.
TEST(TableValues, GetValueReplaceAllAndDisplayText)
{
    CTable t;
    t.AddColumn(0, 0, 0, "a", "Name", "");
    t.AddColumn(0, 0, CVal::T_ULONG, "b", "Name", "");
    t.AddColumn(0, 0, CVal::T_MONEY, "c", "Betrag", "");
    CTableRow* r = t.AddRow(0, false);
    r->AddCell("\"Nord\";Süd");
    r->AddCell("1234");
    r->AddCell("1234,5");
    EXPECT_EQ(r->GetValue("Name").text, "1234") << "the later column of two";
    EXPECT_EQ(r->GetValue("Fehlt").text, "");
    EXPECT_EQ(t.GetCellText(0, 1), "1.234");
    EXPECT_EQ(t.GetCellText(0, 2), "1.234,50");
    EXPECT_EQ(t.GetCellText(0, 7), "");
    EXPECT_EQ(t.GetCellText(3, 0), "");

    t.ReplaceAll("\"", "");
    t.ReplaceAll(";", ",");
    // Replaces in fields and titles as well as in cells. Inserted text is not searched again, so
    // "Name" becomes "Naame" and the replacement comes to an end although "aa" contains "a".
    t.ReplaceAll("a", "aa");
    EXPECT_EQ(r->GetCell(0)->text, "Nord,Süd");
    EXPECT_EQ(t.GetColumn(0)->Field, "aa");
    EXPECT_EQ(t.GetColumn(0)->Title, "Naame");
}
