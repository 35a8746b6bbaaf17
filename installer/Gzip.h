#pragma once
// The payload's members: one gzip file (RFC 1952) per packed file, written and read by zlib.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// The content as one gzip member.
std::string GzipMember(std::string_view content);

enum class GunzipResult
{
    Inflated,
    Damaged, // does not inflate, ends early, has bytes after its end, or cannot be read
    Stopped, // the receiver refused a piece
    TooLarge, // inflates to more than the limit
};

// Inflates the member of `size` bytes at the stream's position piece by piece, to at most
// `limit` bytes; `receive` gets each piece and returns false to stop.
GunzipResult GunzipMember(std::istream& in, std::uint64_t size, std::uint64_t limit,
                          const std::function<bool(const char* data, size_t length)>& receive);
