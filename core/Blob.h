#pragma once
// CBlob: a heap byte buffer for blob columns. Buffers filled from a file or from the table text
// form carry one extra 0 byte after the last byte (not counted in size), so a loaded text file
// reads as a C string.

#include <cstddef>
#include <string>

class CBlob
{
  public:
    CBlob() = default;
    CBlob(const CBlob& other) { CopyBuffer(other.data, other.size); }
    ~CBlob() { Clear(); }

    unsigned int Size() const { return size; }
    char* Buffer() const { return data; }
    void Clear();
    // Takes a copy of n bytes; n = 0 leaves the buffer empty.
    void CopyBuffer(const char* source, unsigned int n);
    CBlob& operator=(const CBlob& other);
    // A new zero-filled copy of the bytes (size + 1 bytes, so it ends in a 0 byte) and their
    // count; the caller frees it with delete[].
    void CopyToBuffer(char*& out, int& n) const;

    // The whole file; the number of bytes loaded, 0 on any failure (the buffer then is empty).
    unsigned int ReadFile(const std::string& path);
    // Creates or truncates the file; the number of bytes written, 0 when it cannot be opened.
    unsigned int SaveFile(const std::string& path) const;

    // The table text form: the byte count as "%010u", the raw bytes, a 0 byte. The caller frees
    // it with delete[].
    char* GetStringForTable() const;
    // Replaces the contents with the bytes of a table text form. This form trusts the count
    // written in the text: use it only on text this program built.
    void ReadFromTable(const char* source);
    // The same for text of known length (a result row): never reads past length bytes; when the
    // text holds fewer bytes than it announces, the bytes present are taken.
    void ReadFromTable(const char* source, size_t length);

    unsigned int size = 0;
    char* data = nullptr;

  private:
    // Takes n bytes into a new buffer of n + 1 bytes ending in 0; empty when allocation fails.
    void adopt(const char* source, size_t n);
};
