#pragma once
// The SQL console tidies a typed statement before it runs it: blanks collapsed, the common
// keywords in upper case, double-quoted literals single-quoted. Quoted text is left alone, so
// the statement that runs means what was typed.

#include <string>

std::string NormalizeSqlStatement(const std::string& text);
