#pragma once
// The statement history of the SQL console, kept in its own table; one current statement
// that Last, Previous and Next move.

#include "core/Tabelle.h"

#include <string>

class CSQLStatement : public CTabelle
{
  public:
    std::string Statement;

    CSQLStatement();

    // Stores a statement; it becomes the current one.
    void Add(const std::string& statement);
    // The newest, the one before and the one after the current statement; at either end
    // the current one stays (empty when the history is empty).
    std::string Last();
    std::string Previous();
    std::string Next();

  private:
    std::string MoveTo(const char* condition, const char* order);
};
