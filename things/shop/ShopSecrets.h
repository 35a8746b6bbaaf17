#pragma once
// Random texts and password hashes of the shop. Passwords are kept only as Argon2id hashes and
// checked here, never compared in SQL.

#include <string>

// Hexadecimal digits (upper case) of `bytes` random bytes from libsodium; empty when it cannot start.
std::string RandomHex(size_t bytes);
// The Argon2id hash text of the password; empty when it cannot be made.
std::string HashShopPassword(const std::string& plain);
// Whether the stored text is a hash (older accounts kept the password in the clear).
bool IsShopPasswordHash(const std::string& stored);
// Whether the password belongs to the stored text: a hash, or the clear text of an older account,
// which the login then replaces by its hash.
bool CheckShopPassword(const std::string& stored, const std::string& given);
