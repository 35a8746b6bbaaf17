/*
 * Takes an HTTP response apart as it arrives in pieces of any size and hands on the body without
 * its chunk framing. Feed() gathers the header up to the empty line, parseHeaders() then picks the
 * way the body is delimited, and the body bytes pass through deliver(), which keeps the cap. A
 * failure is final: further input is refused. When the connection ends the caller must ask
 * Finish(), which tells a body that ends with the connection from one that was cut short.
 */
#include "platform/net/HttpResponseReader.h"

#include <algorithm>
#include <cstring>

namespace
{
bool equalsNoCase(const std::string& a, const char* b)
{
    size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Eighteen digits fit into 64 bits, so the sum cannot overflow. Signs, blanks and lists are
// refused; value may be changed even when the answer is false.
bool parseDecimal(const std::string& s, uint64_t& value)
{
    if (s.empty() || s.size() > 18)
        return false;
    value = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return true;
}

// The -1 keeps a wrong character apart from the digit 0.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

CHttpResponseReader::CHttpResponseReader(BodySink sink, uint64_t maxBody)
    : m_sink(std::move(sink)), m_maxBody(maxBody)
{
}

bool CHttpResponseReader::fail()
{
    m_state = State::Failed;
    return false;
}

bool CHttpResponseReader::deliver(const char* data, size_t length)
{
    if (length == 0)
        return true;
    // Checked before the sink is called, so a piece that would cross the cap is not handed on even
    // in part: with a cap of 100 and 90 delivered, a piece of 20 fails and the sink has seen 90.
    if (m_delivered + length > m_maxBody)
        return fail();
    m_delivered += length;
    if (m_sink)
        m_sink(data, length);
    return true;
}

bool CHttpResponseReader::parseHeaders()
{
    // Status line: "HTTP/1.x NNN ..."
    if (m_headers.compare(0, 5, "HTTP/") != 0)
        return fail();
    size_t sp = m_headers.find(' ');
    // Three characters must follow the blank. In "HTTP/1.1 200 OK" it is at 8 and the digits are
    // at 9 to 11.
    if (sp == std::string::npos || sp + 4 > m_headers.size())
        return fail();
    m_status = 0;
    for (size_t i = sp + 1; i < sp + 4; ++i)
    {
        if (m_headers[i] < '0' || m_headers[i] > '9')
            return fail();
        m_status = m_status * 10 + (m_headers[i] - '0');
    }
    bool chunked = false;
    // The search cannot fail, because Feed() calls this only with a header that ends in an empty
    // line.
    size_t pos = m_headers.find("\r\n") + 2;
    while (pos < m_headers.size())
    {
        size_t end = m_headers.find("\r\n", pos);
        if (end == std::string::npos || end == pos)
            break;
        std::string line = m_headers.substr(pos, end - pos);
        pos = end + 2;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (equalsNoCase(name, "Transfer-Encoding"))
        {
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return tolower(c); });
            chunked = lower.find("chunked") != std::string::npos;
        }
        else if (equalsNoCase(name, "Content-Length"))
        {
            uint64_t length = 0;
            // A repeated length is accepted when it is the same; two different ones would leave
            // the end of the body open.
            if (!parseDecimal(value, length) || (m_hasLength && length != m_length))
                return fail();
            m_hasLength = true;
            m_length = length;
        }
    }
    // A 304 may name the length of a body it does not send, and waiting for those bytes would run
    // into the time limit.
    bool noBody = m_status == 204 || m_status == 304 || (m_status >= 100 && m_status < 200);
    if (chunked)
    {
        // Chunked framing overrides a given length, so the length is forgotten and can play no
        // part in finding the end.
        m_hasLength = false;
        m_state = State::ChunkSize;
    }
    else if (noBody || (m_hasLength && m_length == 0))
        m_state = State::Done;
    else
    {
        // A body announced as too large fails before any of it is handed on.
        if (m_hasLength && m_length > m_maxBody)
            return fail();
        m_state = State::Identity;
    }
    return true;
}

// Moves p past what it has used, so Feed() goes on from there; a chunk or a line may continue in
// the next piece.
bool CHttpResponseReader::feedChunked(const char*& p, const char* end)
{
    while (p < end && m_state != State::Done && m_state != State::Failed)
    {
        switch (m_state)
        {
        case State::ChunkSize:
        case State::Trailer:
        case State::ChunkDataEnd: {
            const char* lf = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
            size_t take = lf ? size_t(lf - p) : size_t(end - p);
            // The cap holds for one line, so a peer that sends no line end cannot make m_line grow
            // without bound.
            if (m_line.size() + take > 1024)
                return fail();
            m_line.append(p, take);
            if (!lf)
            {
                p = end;
                break;
            }
            p = lf + 1;
            // Looked at once the line is joined, since the "\r" may end one piece and the "\n"
            // begin the next.
            if (!m_line.empty() && m_line.back() == '\r')
                m_line.pop_back();
            std::string line;
            line.swap(m_line);
            if (m_state == State::ChunkDataEnd)
            {
                // Nothing but a line end may follow the data of a chunk; anything else means that
                // size and data do not match.
                if (!line.empty())
                    return fail();
                m_state = State::ChunkSize;
            }
            else if (m_state == State::Trailer)
            {
                if (line.empty())
                    m_state = State::Done;
            }
            else
            {
                size_t semi = line.find(';');
                // Extensions behind ";" are ignored: "1A;x=y" gives 1 * 16 + 10 = 26 bytes.
                std::string digits = trim(semi == std::string::npos ? line : line.substr(0, semi));
                // Fifteen hex digits stay below 2^60, so the size cannot overflow.
                if (digits.empty() || digits.size() > 15)
                    return fail();
                uint64_t size = 0;
                for (char c : digits)
                {
                    int d = hexDigit(c);
                    if (d < 0)
                        return fail();
                    size = size * 16 + uint64_t(d);
                }
                // Compares with the room left instead of adding, so no sum can wrap: with a cap of
                // 100 and 90 delivered, a chunk of 10 passes and one of 11 fails before its data.
                if (size > m_maxBody - std::min(m_maxBody, m_delivered))
                    return fail();
                m_chunkLeft = size;
                m_state = size == 0 ? State::Trailer : State::ChunkData;
            }
            break;
        }
        case State::ChunkData: {
            size_t take = size_t(std::min<uint64_t>(m_chunkLeft, uint64_t(end - p)));
            if (!deliver(p, take))
                return false;
            p += take;
            m_chunkLeft -= take;
            if (m_chunkLeft == 0)
                m_state = State::ChunkDataEnd;
            break;
        }
        default:
            return fail();
        }
    }
    return m_state != State::Failed;
}

bool CHttpResponseReader::Feed(const char* data, size_t length)
{
    const char* p = data;
    const char* end = data + length;
    while (p < end)
    {
        switch (m_state)
        {
        case State::Failed:
            return false;
        case State::Done:
            return true; // bytes after the end of the response are not ours
        case State::Header: {
            // Look for the empty line, also across the border of two pieces.
            size_t before = m_headers.size();
            // Takes at most one byte beyond the header cap, which is just enough for the size
            // check below to notice it.
            size_t take =
                std::min<size_t>(size_t(end - p), kMaxHeaderBytes + 1 - std::min(before, kMaxHeaderBytes));
            m_headers.append(p, take);
            // Up to three bytes of the empty line's mark may have come with the last piece, so the
            // search steps back that far.
            size_t from = before >= 3 ? before - 3 : 0;
            size_t found = m_headers.find("\r\n\r\n", from);
            if (found == std::string::npos)
            {
                if (m_headers.size() > kMaxHeaderBytes)
                    return fail();
                p += take;
                break;
            }
            // With 100 bytes held before and the mark found at 98, the header ends at 102: 2 bytes
            // of this piece belong to it and the rest to the body.
            size_t used = found + 4 - before;
            m_headers.resize(found + 4);
            p += used;
            if (!parseHeaders())
                return false;
            break;
        }
        case State::Identity: {
            size_t take = size_t(end - p);
            if (m_hasLength)
                take = size_t(std::min<uint64_t>(take, m_length - m_delivered));
            if (!deliver(p, take))
                return false;
            p += take;
            if (m_hasLength && m_delivered == m_length)
                m_state = State::Done;
            break;
        }
        default:
            if (!feedChunked(p, end))
                return false;
            break;
        }
    }
    return m_state != State::Failed;
}

bool CHttpResponseReader::Finish()
{
    switch (m_state)
    {
    case State::Done:
        return true;
    case State::Identity:
        // Without a length the body ends where the peer closed.
        return !m_hasLength;
    // The header or a chunked body was still under way, so the response counts as cut short.
    default:
        m_state = State::Failed;
        return false;
    }
}

void FuzzHttpResponse(const uint8_t* data, size_t size)
{
    uint64_t seen = 0;
    // Reading p[0] makes the sink touch the memory it is given; deliver() passes on no empty
    // piece, so the byte exists.
    CHttpResponseReader reader([&](const char* p, size_t n) { seen += n + uint64_t(p[0] == 0); }, 1 << 20);
    size_t pos = 0;
    while (pos < size)
    {
        // The input also decides how it is cut, into pieces of 1 to 64 bytes: a byte of 200 gives
        // 1 + 8 = 9.
        size_t piece = 1 + data[pos] % 64;
        piece = std::min(piece, size - pos);
        if (!reader.Feed(reinterpret_cast<const char*>(data + pos), piece))
            break;
        pos += piece;
    }
    reader.Finish();
    (void)reader.Headers().size();
}
