#pragma once
// The family name of a TrueType font file, read from its "name" table: the first non-empty
// name of id 1. Every offset and length is checked against the file's size, so a short or
// damaged file gives no name and is never read past its end.

#include <string>
#include <vector>

std::string TrueTypeFamilienname(const std::vector<unsigned char>& datei);
// The same for a file on disk; empty when it cannot be read.
std::string TrueTypeFamiliennameDatei(const std::string& pfad);
