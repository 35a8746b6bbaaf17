#pragma once
// Dialling a telephone number through the desktop: the number becomes a "tel:" link that the
// desktop hands to its dialer, started without a shell.

#include <string>

// The number as the dialer takes it: its digits alone, a leading "+" kept.
std::string DialForm(const std::string& number);

enum class DialResult
{
    Empty,     // the number has no digits: nothing started
    Started,   // the desktop took the link
    NoProgram, // no program could be started
};
DialResult Dial(const std::string& number);
