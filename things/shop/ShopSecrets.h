#pragma once
// Random texts and password hashes of the shop. Passwords are kept only as Argon2id hashes and
// checked here, never compared in SQL.

#include <string>

// Hexadecimal digits (upper case) of `bytes` random bytes from the kernel; empty when it gives none.
std::string RandomHex(size_t bytes);
// The Argon2id hash text of the password; empty when it cannot be made.
std::string HashShopPassword(const std::string& plain);
// Whether the password belongs to the stored hash text (a text that is no hash never matches).
bool CheckShopPassword(const std::string& stored, const std::string& given);
