#pragma once
// The record stream: whole rows of any table object written to and read from a text stream by
// walking the table's column list, so two installations can hand each other rows.
//
// The stream owns its bytes: texts travel in code page 1252 (their length counts those bytes),
// blobs raw, numbers in the classic "C" locale whatever the user's locale. The readers trust
// no size they read: every count, length and column count is checked before anything is
// allocated, and a failed read leaves the stream failed (operator bool false).

#include "core/Blob.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace kvstream
{
// The longest text a reader takes (in bytes on the wire).
constexpr size_t kMaxTextBytes = size_t(16) << 20;
// The most rows one count may announce.
constexpr long long kMaxAnzahl = 100000;
// The largest blob when the database's packet limit cannot be asked.
constexpr size_t kMaxBlobBytes = size_t(16) << 20;

// Puts the classic locale on the stream (once; a stream already in it is left alone).
void Klassisch(std::ios& stream);
// Reads a count that precedes a list: 0 to kMaxAnzahl; anything else fails the stream.
bool AnzahlLesen(std::istream& is, int& anzahl);
// A text of the stream: its cp1252 length, a line end, the bytes, a line end.
void TextSchreiben(std::ostream& os, const std::string& utf8);
bool TextLesen(std::istream& is, std::string& utf8);
} // namespace kvstream

// Switches a stream to fixed notation with six decimals (it stays so).
std::ostream& SetFixed(std::ostream& os);

// The loaded row of the table object as a record: its column count, then every column.
std::ostream& DatensatzSchreiben(std::ostream& os, CTabelle& tabelle);
// One record into the table's members. False (stream failed) when the column count differs
// from the table's (no member changed then), or when a value is missing or out of bounds.
bool DatensatzLesen(std::istream& is, CTabelle& tabelle);
// As above with the largest blob the reader accepts.
bool DatensatzLesen(std::istream& is, CTabelle& tabelle, size_t maxBlob);

void BlobSchreiben(std::ostream& os, const CBlob& blob);
// Clears the blob, then reads at most maxBytes of it.
bool BlobLesen(std::istream& is, CBlob& blob, size_t maxBytes = kvstream::kMaxBlobBytes);
void MoneySchreiben(std::ostream& os, const CMoney& money);
bool MoneyLesen(std::istream& is, CMoney& money);
