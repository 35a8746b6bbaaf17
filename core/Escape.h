#pragma once
// Escaping and the small text and number helpers of the data library.
//
// Query texts are often formatted twice (a list's query is itself a format for NewQuery), so
// escaped text must never carry a '%' that a later pass could read as a conversion. Escape
// therefore writes each '%' of the text as a private two-byte mark that no format touches;
// the statement wrapper turns the marks back into '%' right before the text goes to the
// server. Escaped text is meant for SQL only.

#include "platform/afxbase/String.h"

#include <mysql.h>

#include <string>
#include <string_view>

class CDatenbank;

// The text escaped for use between single quotes in SQL, with the escaping of the live
// connection (the default database's). Text that is not UTF-8 is taken as code page 1252.
std::string Escape(const std::string& text);
std::string Escape(const char* text);
// The same with the escaping of a given connection (null: the live one).
std::string EscapeFor(MYSQL* connection, const char* data, size_t length);
// A text for LIKE between single quotes: wildcards of the text match only themselves.
std::string EscapeLike(const std::string& text);
// Turns the marks that Escape leaves for '%' back; done by the statement wrapper.
std::string UnmarkEscaped(std::string sql);
bool HasEscapeMarks(const std::string& sql);

// The default databases of the table layer: the main one and the post-code one.
void SetDatabasePointer(CDatenbank* main, CDatenbank* plz = nullptr);
CDatenbank* GetDefaultDatabase();
CDatenbank* GetPlzDatabase();
// The database of the open bookkeeping data set.
void SetFibuDatabasePointer(CDatenbank* fibu);
CDatenbank* GetFibuDatabase();
void SetSQL_Debug(bool on);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);
// Replaces every occurrence of what by with in text in one pass from the left; with again set,
// as ReplaceAll (core/Val.h) does: the search starts over until none is left.
void Replace(std::string& text, const std::string& what, const std::string& with, bool again = false);
// A data text for HTML: & < > " and ' become entities, everything else stays.
std::string EscapeHtml(std::string_view text);
std::string Trim(const std::string& text, char ch = ' ');
std::string TrimLeft(const std::string& text, char ch = ' ');
std::string TrimRight(const std::string& text, char ch = ' ');
std::string GetLeft(const std::string& text, size_t n);
std::string GetRight(const std::string& text, size_t n);
std::string ToUpper(const std::string& text);
// The number of words, words being separated by blanks.
int CountWords(const std::string& text);
// The last word of text; before gets the words ahead of it (blanks trimmed). A text of one
// word is that word, with nothing before it.
std::string ParseLastWord(const std::string& text, std::string& before);
std::string ToLower(const std::string& text);
// 0 when both texts are equal regardless of case.
int CompareNoCase(const std::string& a, const std::string& b);
// Eight random hexadecimal digits.
std::string GetRandVal();
// The folder part of a path up to and including the last separator; empty without one.
std::string GetFilepath(const std::string& path);
// The program's own folder, without a trailing separator.
std::string GetMainDirPath();
// Half up to n decimals: floor(value * 10^n + 0.5) / 10^n.
double Round(double value, int decimals);
// The VAT rate of a year.
double MwStProzent(int year);
