#pragma once
// Amounts and dates as files from banks and peers write them. Unlike the readers of typed input
// (CMoney, CDatum), which take what they can and give 0 for the rest, these read exactly one
// stated form and refuse anything else, so a file never turns into different money or a day
// that does not exist without a word.

#include "core/Datum.h"
#include "core/Money.h"

#include <string>
#include <string_view>

// The form of a file's amounts; each import names the one it reads.
enum class FileAmountForm
{
    // -1.234,56: "." between groups of three digits or none at all, "," before at most two
    // decimals, a minus in front.
    German,
    // The same, and a minus behind the amount (1.234,56-) as bank protocols write debits.
    GermanTrailingMinus,
};

// Reads text (blanks around it aside) in that form. An empty text is no amount: 0. False, and
// amount unchanged, for any other text.
bool ReadFileAmount(std::string_view text, FileAmountForm form, CMoney& amount);

// Reads dd.mm.yyyy of a day the calendar has (blanks around it aside). An empty text is no
// date: unset. False, and date unchanged, for any other text.
bool ReadFileDate(std::string_view text, CDatum& date);

// The German refusals, naming the place in the file (line and column from 1).
std::string FileAmountRefusal(int line, int column, std::string_view text, FileAmountForm form);
std::string FileDateRefusal(int line, int column, std::string_view text);

// The message of an import that refused its file for that reason and changed nothing.
std::string FileNotImported(const std::string& reason);
