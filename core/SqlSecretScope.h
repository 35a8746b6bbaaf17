#pragma once
// Statements that carry a password never reach the debug clipboard, an error box, a history or
// a log.

#include <string>

// Whether a statement may carry a password (or runs inside a CSqlSecretScope): such a
// statement is never copied, shown in an error box, or kept in a history or log.
bool carriesSecret(const std::string& sql);

// Keeps statements run while it lives out of the debug clipboard and error box: for code
// that writes secrets (passwords) through the table layer.
class CSqlSecretScope
{
  public:
    CSqlSecretScope();
    ~CSqlSecretScope();
    CSqlSecretScope(const CSqlSecretScope&) = delete;
    CSqlSecretScope& operator=(const CSqlSecretScope&) = delete;
};
