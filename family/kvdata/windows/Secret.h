#pragma once
// Secrets that must be read back (the login of a server kept for a script) are stored only
// sealed: a libsodium secretbox under a random key of the user's own, kept in a file that only
// the user can read, in the profile folder. Neither the secret nor the sealed text is logged.

#include <string>

// The sealed form of plain (empty for an empty text). Empty with ok false when no key can be
// read or made.
std::string Encrypt(const std::string& plain, bool* ok = nullptr);
// The plain text of a sealed text (empty for an empty one). Empty with ok false when the key
// is missing or unreadable or the text was not sealed with it.
std::string Decrypt(const std::string& sealed, bool* ok = nullptr);
// The file that holds the key.
std::string SecretKeyFile();
