/*
 * Packs a string into one gzip member and unpacks a member from a stream, both in steps of 64 KiB.
 * Packing builds the whole member in memory, while unpacking hands each piece to a receiver as
 * soon as it is inflated. A receiver may therefore have taken data before the result turns out
 * bad, and must discard it unless the result is Inflated.
 */
#include "installer/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <istream>
#include <vector>

namespace
{
// 16 + MAX_WBITS: the deflate data inside a gzip header and trailer, with its CRC checked.
constexpr int kGzipWindow = 16 + MAX_WBITS;
constexpr size_t kPiece = 1 << 16;
} // namespace

std::string GzipMember(std::string_view content)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::string();
    std::string member;
    std::vector<char> output(kPiece);
    size_t taken = 0;
    int rc = Z_OK;
    // deflate returns Z_OK as long as it has more to do and Z_STREAM_END once the trailer is out.
    // Empty content still gets a header and trailer, so an empty result means failure.
    while (rc == Z_OK)
    {
        // zlib counts its input in 32 bits.
        if (z.avail_in == 0 && taken < content.size())
        {
            const size_t n = std::min<size_t>(content.size() - taken, kPiece);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data() + taken));
            z.avail_in = uInt(n);
            taken += n;
        }
        z.next_out = reinterpret_cast<Bytef*>(output.data());
        z.avail_out = uInt(output.size());
        rc = deflate(&z, taken == content.size() ? Z_FINISH : Z_NO_FLUSH);
        member.append(output.data(), output.size() - z.avail_out);
    }
    deflateEnd(&z);
    return rc == Z_STREAM_END ? member : std::string();
}

GunzipResult GunzipMember(std::istream& in, std::uint64_t size, std::uint64_t limit,
                          const std::function<bool(const char* data, size_t length)>& receive)
{
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK)
        return GunzipResult::Damaged;
    std::vector<char> input(kPiece), output(kPiece);
    std::uint64_t left = size;
    GunzipResult result = GunzipResult::Damaged;
    for (;;)
    {
        if (z.avail_in == 0 && left > 0)
        {
            const size_t n = size_t(std::min<std::uint64_t>(left, input.size()));
            // A short read leaves the result at Damaged, its starting value.
            if (!in.read(input.data(), std::streamsize(n)))
                break;
            z.next_in = reinterpret_cast<Bytef*>(input.data());
            z.avail_in = uInt(n);
            left -= n;
        }
        z.next_out = reinterpret_cast<Bytef*>(output.data());
        z.avail_out = uInt(output.size());
        // Z_BUF_ERROR comes only when the input is used up before the member's end.
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const size_t produced = output.size() - z.avail_out;
        // Subtracting this piece from total_out gives what was delivered before. With a limit of
        // 100, 90 delivered and 20 produced, 20 is more than the 10 left, so the piece is
        // withheld. The min keeps the unsigned subtraction from wrapping.
        if (produced > limit - std::min<std::uint64_t>(z.total_out - produced, limit))
        {
            result = GunzipResult::TooLarge;
            break;
        }
        if (produced > 0 && !receive(output.data(), produced))
        {
            result = GunzipResult::Stopped;
            break;
        }
        if (rc == Z_STREAM_END)
        {
            // A second member or other bytes behind the first are not what the packer writes.
            if (z.avail_in == 0 && left == 0)
                result = GunzipResult::Inflated;
            break;
        }
    }
    inflateEnd(&z);
    return result;
}
