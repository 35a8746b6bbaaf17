#pragma once
// Watches sockets from the main loop: a toolkit timer polls the registered sockets without
// waiting and calls the handler of each one that has data or was closed by its peer. Nothing
// blocks the one thread, and a handler that shows a message box is not entered again while
// the box is open.

#include <functional>
#include <map>
#include <memory>

class CSocketWatch
{
  public:
    // Returns false to be removed (the socket was closed).
    using Handler = std::function<bool()>;
    static constexpr int kIntervalMs = 100;

    static CSocketWatch& Instance();
    ~CSocketWatch();

    // Watches the socket handle; the result identifies the registration for Remove.
    int Add(int handle, Handler handler);
    void Remove(int token);
    bool IsWatched(int token) const { return m_watched.count(token) != 0; }

    // One round of polling; returns how many handlers ran. The timer calls this.
    int Poll();

  private:
    struct Entry
    {
        int handle;
        Handler handler;
    };
    struct Timer;

    void startTimer();

    std::map<int, Entry> m_watched;
    int m_nextToken = 1;
    bool m_bPolling = false;
    std::unique_ptr<Timer> m_timer;
};
