#pragma once
// While one lives, a write refused because the server ended its unit as a deadlock's victim is
// not told: the unit runs again (AlsOpferWiederholt), and only its last attempt tells.

class CDeadlockLeftToRetry
{
  public:
    CDeadlockLeftToRetry();
    ~CDeadlockLeftToRetry();
    CDeadlockLeftToRetry(const CDeadlockLeftToRetry&) = delete;
    CDeadlockLeftToRetry& operator=(const CDeadlockLeftToRetry&) = delete;
};
