/*
 * Turns short chat messages into bytes for a TCP connection and back, and shows the received ones
 * in message boxes. Outgoing text goes through SendMsg, which fills a CMsg, serializes it and
 * sends the bytes. Incoming bytes take a longer path: the socket watch calls OnReceive, the reader
 * cuts whole messages out of what recv delivers, and the queue holds their texts until the main
 * loop shows them. The sender travels with each message but is not shown. The queue is shared with
 * the pending main-loop call, so it can outlive the socket.
 */
#include "shell/MsgSocket.h"

#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/net/OnlineSettings.h"
#include "shell/OnlineRes.h"
#include "shell/SocketWatch.h"

#include <sys/socket.h>
#include <wx/app.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace
{
// Short lengths take one byte, longer ones a 0xFF prefix and two bytes, the longest three 0xFF
// bytes and four more, low byte first. 5 becomes 05, and 300 (0x012C) becomes FF 2C 01. 0xFFFE and
// 0xFFFF must use the long form, because in the two-byte field the reader takes them as markers.
void putLength(std::string& out, size_t n)
{
    if (n < 0xFF)
        out += char(n);
    else if (n < 0xFFFE)
    {
        out += '\xFF';
        out += char(n & 0xFF);
        out += char(n >> 8);
    }
    else
    {
        out += "\xFF\xFF\xFF";
        for (int i = 0; i < 4; ++i)
            out += char((n >> (8 * i)) & 0xFF);
    }
}

void putText(std::string& out, const CString& text)
{
    // Converted before the length is written, since the length counts code page 1252 bytes: "ü" is
    // two bytes in UTF-8 but counts as one here.
    std::string bytes = Utf8ToCp1252(text.str());
    putLength(out, bytes.size());
    out += bytes;
}

// Reads a length and the text after it; same results as CMsg::Deserialize.
int getText(const unsigned char* p, size_t length, size_t& pos, CString& text)
{
    // pos never exceeds length, so the unsigned subtraction cannot wrap; comparing pos + n with
    // length could overflow for a huge n.
    auto need = [&](size_t n) { return length - pos >= n; };
    if (!need(1))
        return 0;
    uint32_t n = p[pos];
    size_t at = pos + 1;
    if (n == 0xFF)
    {
        if (length - at < 2)
            return 0;
        n = uint32_t(p[at]) | uint32_t(p[at + 1]) << 8;
        at += 2;
        if (n == 0xFFFE)
            return -1; // the wide-text marker: not spoken here
        if (n == 0xFFFF)
        {
            if (length - at < 4)
                return 0;
            n = uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
                uint32_t(p[at + 3]) << 24;
            at += 4;
        }
    }
    // Checked before waiting for the text, so an oversized length is rejected at once instead of
    // collecting bytes for it.
    if (n > CMsg::kMaxTextBytes)
        return -1;
    if (length - at < n)
        return 0;
    text = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + at), n));
    pos = at + n;
    return 1;
}
} // namespace

void CMsg::Init()
{
    closeFlag = 0;
    text.Empty();
    sender.Empty();
}

// An open message "Hi" from "Bo" becomes eight bytes: 00 00, 02 H i, 02 B o. Only the low 16 bits
// of closeFlag travel.
void CMsg::Serialize(std::string& out) const
{
    out += char(closeFlag & 0xFF);
    out += char((closeFlag >> 8) & 0xFF);
    putText(out, text);
    putText(out, sender);
}

int CMsg::Deserialize(const char* data, size_t length, size_t& used)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (length < 2)
        return 0;
    size_t pos = 2;
    // Read into locals first: unless both texts are complete, the message and used stay untouched,
    // and the caller can retry with more bytes.
    CString t, s;
    int r = getText(p, length, pos, t);
    if (r != 1)
        return r;
    r = getText(p, length, pos, s);
    if (r != 1)
        return r;
    closeFlag = int(p[0]) | int(p[1]) << 8;
    text = t;
    sender = s;
    used = pos;
    return 1;
}

bool CMsgReader::Feed(const char* data, size_t length, std::vector<CMsg>& messages)
{
    m_pending.append(data, length);
    size_t start = 0;
    while (start < m_pending.size())
    {
        CMsg msg;
        size_t used = 0;
        int r = msg.Deserialize(m_pending.data() + start, m_pending.size() - start, used);
        if (r < 0)
        {
            // Messages read before the broken one stay in the caller's vector; only the unread
            // bytes are thrown away.
            m_pending.clear();
            return false;
        }
        if (r == 0)
            break;
        messages.push_back(msg);
        start += used;
    }
    // The start of an unfinished message stays for the next call, which parses it again from its
    // first byte.
    m_pending.erase(0, start);
    // Two texts at their limit and their length fields are the most a message can hold.
    return m_pending.size() <= 2 * (CMsg::kMaxTextBytes + 7) + 2;
}

void CMsgQueue::Add(const CString& text)
{
    if (m_waiting.size() < kMaxWaiting)
        m_waiting.push_back(text);
    else
        ++m_dropped;
}

// The flag stops a second call, made from the loop of an open box, from stacking another box. The
// first call's loop picks up whatever was added meanwhile.
void CMsgQueue::ShowWaiting()
{
    if (m_bShowing)
        return;
    m_bShowing = true;
    while (!m_waiting.empty() || m_dropped > 0)
    {
        CString text;
        if (!m_waiting.empty())
        {
            text = m_waiting.front();
            m_waiting.pop_front();
        }
        else
        {
            text = m_dropped == 1 ? CString("1 weitere Nachricht wurde nicht angezeigt.")
                                  : CString(std::to_string(m_dropped) + " weitere Nachrichten wurden nicht angezeigt.");
            // Reset before the box opens, so messages dropped while it is open are counted for a
            // further line.
            m_dropped = 0;
        }
        // The box's own loop may read more messages into this queue meanwhile.
        AfxMessageBox(text);
    }
    m_bShowing = false;
}

CMsgSocket::~CMsgSocket()
{
    // The registered handler captures this, so it must be gone before the object is.
    CSocketWatch::Instance().Remove(m_watchToken);
}

bool CMsgSocket::ConnectToServer(const CString& userName)
{
    const COnlineSettings& settings = OnlineSettings();
    m_strUserName = userName;
    // Checked as an int before the narrowing cast: a configured 65000 gives 65700 and is refused
    // rather than wrapped to another port.
    int port = settings.msgClientPort + 700;
    if (port <= 0 || port > 65535 || !Connect(settings.msgServerHost.c_str(), uint16_t(port)))
        return false;
    // A reconnect replaces the earlier registration. The initial token 0 matches none, because the
    // watch numbers from 1.
    CSocketWatch::Instance().Remove(m_watchToken);
    m_watchToken = CSocketWatch::Instance().Add(GetHandle(), [this] {
        OnReceive(0);
        return IsOpen();
    });
    CString signOn;
    if (signOn.LoadString(IDS_MSG_SIGNON))
        SendMsg(signOn);
    return true;
}

bool CMsgSocket::SendMsg(const CString& text)
{
    if (!IsOpen())
        return false;
    m_msg.sender = m_strUserName;
    m_msg.text = text;
    CString signOff;
    if (signOff.LoadString(IDS_MSG_SIGNOFF) && text == signOff)
        m_msg.closeFlag = 1;
    std::string bytes;
    m_msg.Serialize(bytes);
    if (Send(bytes.data(), bytes.size()) < 0)
    {
        std::cerr << "Cannot send message to the message server" << std::endl;
        return false;
    }
    return true;
}

void CMsgSocket::OnReceive(int)
{
    std::vector<CMsg> messages;
    bool healthy = IsOpen();
    char buffer[4096];
    // A server that never stops sending must not hold the main loop here: the rest is read
    // on the socket watch's next round.
    for (int reads = 0; healthy && reads < 64; ++reads)
    {
        ssize_t n = recv(m_handle, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // recv returns 0 when the peer has closed the connection; a negative result here is an
        // error other than an interruption or an empty socket.
        if (n <= 0)
        {
            healthy = false; // the server went away
            break;
        }
        if (!m_reader.Feed(buffer, size_t(n), messages))
        {
            std::cerr << "Broken message from the message server; connection dropped" << std::endl;
            healthy = false;
        }
    }
    // The watch's handler returns IsOpen() after this call, so closing also ends the registration.
    // Messages completed before the failure are still queued below.
    if (!healthy)
        Close();
    if (messages.empty())
        return;
    for (const CMsg& msg : messages)
        m_queue->Add(msg.text);
    // Shown from the main loop, not from inside the socket watch, so the watch keeps reading
    // while a box is open. Without a running toolkit they are shown at once.
    if (wxTheApp)
        wxTheApp->CallAfter([queue = m_queue] { queue->ShowWaiting(); });
    else
        m_queue->ShowWaiting();
}

void FuzzMsgReader(const uint8_t* data, size_t size)
{
    CMsgReader reader;
    std::vector<CMsg> messages;
    size_t pos = 0;
    while (pos < size)
    {
        // Pieces are 1 to 32 bytes long, cut to what is left: a byte of 40 gives 1 + 40 % 32 = 9.
        // Messages thus get split at varying places.
        size_t piece = std::min<size_t>(1 + data[pos] % 32, size - pos);
        if (!reader.Feed(reinterpret_cast<const char*>(data + pos), piece, messages))
            break;
        pos += piece;
    }
    for (const CMsg& m : messages)
        (void)(m.text.GetLength() + m.sender.GetLength());
}
