#pragma once
// Reads an HTTP/1.1 response as it arrives: the header block, then the body, plain or in
// chunks. Everything is bounded: a header block beyond its cap, a body beyond its cap, a
// broken chunk or a response cut short makes the response bad instead of silently short.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CHttpResponseReader
{
  public:
    static constexpr size_t kMaxHeaderBytes = 16 * 1024;

    using BodySink = std::function<void(const char* data, size_t length)>;
    CHttpResponseReader(BodySink sink, uint64_t maxBody);

    // Takes the next bytes; false once the response is bad.
    bool Feed(const char* data, size_t length);
    // True when the body is known to be complete (by its length or the last chunk), so the
    // caller need not wait for the peer to close.
    bool IsComplete() const { return m_state == State::Done; }
    // The peer closed (or stopped): true when what arrived is a whole response.
    bool Finish();

    bool HasHeader() const { return m_state != State::Header; }
    const std::string& Headers() const { return m_headers; }
    // Status code of the status line, 0 when there is none.
    int Status() const { return m_status; }

  private:
    enum class State
    {
        Header,
        Identity,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailer,
        Done,
        Failed
    };

    bool fail();
    bool parseHeaders();
    bool deliver(const char* data, size_t length);
    bool feedChunked(const char*& p, const char* end);

    BodySink m_sink;
    uint64_t m_maxBody;
    State m_state = State::Header;
    std::string m_headers;
    std::string m_line;
    int m_status = 0;
    bool m_hasLength = false;
    uint64_t m_length = 0;
    uint64_t m_delivered = 0;
    uint64_t m_chunkLeft = 0;
};

// Fuzz entry: feeds the bytes in pieces whose sizes come from the input itself.
void FuzzHttpResponse(const uint8_t* data, size_t size);
