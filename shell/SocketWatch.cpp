/*
 * Polls registered sockets from a timer and calls their handlers in the main thread. Add starts
 * the timer, each tick runs Poll, and the timer stops once no socket is left.
 */
#include "shell/SocketWatch.h"

#include <poll.h>

#include <wx/app.h>
#include <wx/timer.h>

#include <vector>

struct CSocketWatch::Timer : wxTimer
{
    explicit Timer(CSocketWatch& watch) : m_watch(watch) {}
    void Notify() override
    {
        m_watch.Poll();
        if (m_watch.m_watched.empty())
            Stop();
    }
    CSocketWatch& m_watch;
};

CSocketWatch& CSocketWatch::Instance()
{
    static CSocketWatch watch;
    return watch;
}

CSocketWatch::~CSocketWatch()
{
    if (m_timer)
        m_timer->Stop();
}

int CSocketWatch::Add(int handle, Handler handler)
{
    if (handle < 0 || !handler)
        return 0;
    // Tokens start at 1, so 0 can stand for a refused registration.
    int token = m_nextToken++;
    m_watched[token] = Entry{handle, std::move(handler)};
    startTimer();
    return token;
}

void CSocketWatch::Remove(int token)
{
    m_watched.erase(token);
}

void CSocketWatch::startTimer()
{
    // Without a running toolkit (tests, tools) Poll is called by hand.
    if (!wxTheApp)
        return;
    if (!m_timer)
        m_timer = std::make_unique<Timer>(*this);
    if (!m_timer->IsRunning())
        m_timer->Start(kIntervalMs);
}

int CSocketWatch::Poll()
{
    // A handler that runs its own event loop lets the timer tick again; the flag turns that inner
    // round away.
    if (m_bPolling || m_watched.empty())
        return 0;
    m_bPolling = true;
    // The round works on a copy, because handlers may add or remove entries while it runs.
    std::vector<int> tokens;
    std::vector<pollfd> fds;
    for (const auto& [token, entry] : m_watched)
    {
        tokens.push_back(token);
        fds.push_back(pollfd{entry.handle, POLLIN, 0});
    }
    int ran = 0;
    if (poll(fds.data(), fds.size(), 0) > 0)
    {
        for (size_t i = 0; i < fds.size(); ++i)
        {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
                continue;
            // A handler may have removed others, or itself, meanwhile.
            auto it = m_watched.find(tokens[i]);
            if (it == m_watched.end())
                continue;
            ++ran;
            // Copied so that a handler removing its own registration does not destroy the function
            // being executed.
            Handler handler = it->second.handler;
            // An invalid handle is dropped without calling its handler. Erasing by token is
            // harmless if the entry is already gone, where the iterator would be stale.
            if (fds[i].revents & POLLNVAL || !handler())
                m_watched.erase(tokens[i]);
        }
    }
    m_bPolling = false;
    return ran;
}
