#pragma once
// What a long run over table rows reports to. The runs take it as a parameter so that the
// records stay free of windows; the progress window is one implementation of it.

#include <string>

class RowProgress
{
  public:
    virtual ~RowProgress() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void Start(int count) = 0;
    virtual void Step() = 0;
    virtual void Close() = 0;
};

// Reports to nobody.
class NoProgress : public RowProgress
{
  public:
    void Show(const std::string&) override {}
    void Start(int) override {}
    void Step() override {}
    void Close() override {}
};
