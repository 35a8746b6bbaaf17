#pragma once
// What the entry editor shows beside the entry: the texts its stock and unit boxes offer, the
// statements of its document, category, related-entry and picture lists, and the pictures it
// released when the user keeps the changes.

#include <set>
#include <string>
#include <vector>

namespace things
{
// The stock places and the units of quantity used so far, sorted, without empty ones.
std::vector<std::string> Lagerorte();
std::vector<std::string> Mengeneinheiten();

// The list statements of the entry, finished (no further formatting pass may touch them).
// The documents and pictures in their order, the categories and related entries by name.
std::string DokumenteSql(unsigned thing);
std::string KategorienSql(unsigned thing);
std::string VerwandteSql(unsigned thing);
// The picture rows with "Thumb": "only" or "also" on the shop's thumbnail, else empty.
std::string BilderSql(unsigned thing);

// Deletes each stored picture that no entry places any more.
void UnbenutzteBilderLoeschen(const std::set<unsigned>& pictures);
} // namespace things
