#pragma once
// Splitting a text around its last run of digits, as numbered names ("WE 07", "Haus 7 links")
// are counted on.

#include <string>

// Finds the last run of decimal digits in text: vorher receives the text before it, nachher
// the text after it, and the result is the number of digits. A text without digits gives the
// whole text before, nothing after and 0.
int ParseReverseInDigitsAndStrings(const std::string& text, std::string& vorher, std::string& nachher);
