#pragma once
// The tokens of a resource script: names, numbers, quoted texts, punctuation, and the
// preprocessor lines handed out whole. A fault throws Failure with file and line.

#include "platform/afxbase/Resource.h"

#include <string>
#include <utility>

namespace kvafx::rc
{
enum class Tok
{
    End,
    Ident,
    Number,
    String,
    Punct,
};

struct Token
{
    Tok kind = Tok::End;
    std::string text;
    long long number = 0;
    int line = 0;
    std::string file;
};

struct Failure
{
    ParseError error;
};

class Lexer
{
  public:
    Lexer(const std::string& text, std::string file) : m_text(text), m_file(std::move(file)) {}

    // Lines starting with '#' are handed out whole.
    bool directive(std::string& out, int& line);
    Token next();

    [[noreturn]] void fail(int line, const std::string& message) const
    {
        throw Failure{ParseError{m_file, line, message}};
    }
    const std::string& file() const { return m_file; }

  private:
    bool atLineStart() const;
    void skipSpace();

    const std::string& m_text;
    std::string m_file;
    size_t m_pos = 0;
    int m_line = 1;
};

// The text without surrounding blanks, tabs and carriage returns.
std::string trim(const std::string& s);
} // namespace kvafx::rc
