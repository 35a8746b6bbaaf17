/*
 * Holds a block of bytes with its length and moves it between memory, files and a table text form,
 * in which ten decimal digits of length stand before the bytes. Loading drops the old content
 * first, so refused input leaves the blob empty. The blob owns its buffer, while CopyToBuffer and
 * GetStringForTable hand out new arrays that the caller must release with delete[].
 */
#include "core/Blob.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace
{
constexpr size_t kCountDigits = 10;

// The count at the head of the table text form: up to ten digits, reading stops at a non-digit.
unsigned long long readCount(const char* s, size_t available)
{
    unsigned long long n = 0;
    for (size_t i = 0; i < kCountDigits && i < available && s[i] >= '0' && s[i] <= '9'; ++i)
        n = n * 10 + unsigned(s[i] - '0');
    return n;
}
} // namespace

void CBlob::Clear()
{
    delete[] data;
    data = nullptr;
    size = 0;
}

void CBlob::adopt(const char* source, size_t n)
{
    Clear();
    // Refusing UINT_MAX keeps the length within unsigned and leaves room for the closing zero.
    if (n >= UINT_MAX)
        return;
    char* p = new (std::nothrow) char[n + 1];
    if (!p)
        return;
    if (n)
        std::memcpy(p, source, n);
    p[n] = 0;
    data = p;
    size = unsigned(n);
}

void CBlob::CopyBuffer(const char* source, unsigned int n)
{
    Clear();
    if (n == 0 || !source)
        return;
    // Unlike adopt, this adds no closing zero, so the bytes must be read by size.
    char* p = new (std::nothrow) char[n];
    if (!p)
        return;
    std::memcpy(p, source, n);
    data = p;
    size = n;
}

CBlob& CBlob::operator=(const CBlob& other)
{
    // CopyBuffer clears before it copies, so assigning a blob to itself would lose its bytes.
    if (this != &other)
        CopyBuffer(other.data, other.size);
    return *this;
}

void CBlob::CopyToBuffer(char*& out, int& n) const
{
    out = new char[size_t(size) + 1]();
    if (size)
        std::memcpy(out, data, size);
    n = int(size);
}

unsigned int CBlob::ReadFile(const std::string& path)
{
    Clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) >= UINT_MAX)
        return 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    size_t n = size_t(st.st_size);
    char* p = new (std::nothrow) char[n + 1]();
    if (!p)
    {
        std::fclose(f);
        return 0;
    }
    // A file that shrank since stat keeps what was read.
    size_t got = n ? std::fread(p, 1, n, f) : 0;
    std::fclose(f);
    p[got] = 0;
    data = p;
    size = unsigned(got);
    return size;
}

unsigned int CBlob::SaveFile(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    size_t written = size ? std::fwrite(data, 1, size, f) : 0;
    if (std::fclose(f) != 0)
        return 0;
    return unsigned(written);
}

char* CBlob::GetStringForTable() const
{
    char* out = new char[kCountDigits + size + 1];
    // Any unsigned value fits ten digits; a size of 5 becomes 0000000005.
    std::snprintf(out, kCountDigits + 1, "%010u", size);
    if (size)
        std::memcpy(out + kCountDigits, data, size);
    out[kCountDigits + size] = 0;
    return out;
}

void CBlob::ReadFromTable(const char* source)
{
    Clear();
    if (!source)
        return;
    size_t head = ::strnlen(source, kCountDigits);
    unsigned long long n = readCount(source, head);
    if (head < kCountDigits || n >= UINT_MAX)
        return;
    adopt(source + kCountDigits, size_t(n));
}

void CBlob::ReadFromTable(const char* source, size_t length)
{
    Clear();
    if (!source || length < kCountDigits)
        return;
    unsigned long long n = readCount(source, length);
    size_t available = length - kCountDigits;
    // A count beyond the bytes present is cut down: with length 13 and a count of 5, three bytes
    // are taken.
    adopt(source + kCountDigits, n < available ? size_t(n) : available);
}
