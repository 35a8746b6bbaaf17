#pragma once
// Client of the message server kvMsgServer: one TCP connection on which short messages of
// logged-in users travel in the class library's archive layout. Incoming bytes are collected
// when the socket reports them and only whole messages are shown; every length is bounded.

#include "platform/afxbase/String.h"
#include "platform/net/TcpSocket.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CMsg
{
  public:
    // A text longer than this is taken as a broken stream.
    static constexpr uint32_t kMaxTextBytes = 64 * 1024;

    CMsg() { Init(); }
    void Init();

    // Appends the wire form: closeFlag, text, sender; texts in code page 1252.
    void Serialize(std::string& out) const;
    // Reads one message from the front of data: 1 when read (used tells how many bytes), 0 when
    // more bytes are needed, -1 when the bytes cannot be a message.
    int Deserialize(const char* data, size_t length, size_t& used);

    CString sender;
    CString text;
    int closeFlag = 0;
};

// Collects bytes and hands out the whole messages in them.
class CMsgReader
{
  public:
    // False when the stream is broken; the connection must then be dropped.
    bool Feed(const char* data, size_t length, std::vector<CMsg>& messages);

  private:
    std::string m_pending;
};

// Shows messages one box at a time. While a box is open the main loop runs on and further
// messages wait here; beyond kMaxWaiting they are only counted, and the count is shown in one
// line once the waiting ones have been seen.
class CMsgQueue
{
  public:
    static constexpr size_t kMaxWaiting = 100;

    void Add(const CString& text);
    // Shows the waiting messages in order; returns at once when a box of this queue is open.
    void ShowWaiting();

  private:
    std::deque<CString> m_waiting;
    size_t m_dropped = 0;
    bool m_bShowing = false;
};

class CMsgSocket : public TCPSocket
{
  public:
    CMsgSocket() = default;
    ~CMsgSocket();
    CMsgSocket(const CMsgSocket&) = delete;
    CMsgSocket& operator=(const CMsgSocket&) = delete;

    // Host and port from the online settings ("MsgServer": "ServerName/IP", "ClientPort" + 700).
    // Once connected the main loop's socket watch calls OnReceive when messages arrive.
    // Announces the user with the string-table text IDS_MSG_SIGNON.
    bool ConnectToServer(const CString& userName);
    // The string-table text IDS_MSG_SIGNOFF marks this and every later message as the sign-off.
    bool SendMsg(const CString& text);
    // The socket has data (the window layer watches GetHandle()): queues each whole message
    // and has the main loop show them, so a flood neither stacks boxes nor stops the reading.
    void OnReceive(int errorCode);

  private:
    CMsg m_msg;
    std::shared_ptr<CMsgQueue> m_queue = std::make_shared<CMsgQueue>();
    CString m_strUserName;
    CMsgReader m_reader;
    int m_watchToken = 0;
};

// Fuzz entry: feeds the bytes to a reader in pieces whose sizes come from the input.
void FuzzMsgReader(const uint8_t* data, size_t size);
