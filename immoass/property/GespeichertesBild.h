#pragma once
// The bytes of a stored picture (table "xpicture"), read the one careful way every proposal
// page that shows one uses.

#include <optional>
#include <string>

// The JPEG bytes of picture row `id`: the blob after its ten-digit length, no more than that
// length and no more than the blob holds. No value when the table has no such row; empty bytes
// when the blob does not start with ten digits.
std::optional<std::string> GespeichertesJpeg(unsigned id);
