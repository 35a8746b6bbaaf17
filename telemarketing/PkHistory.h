#pragma once
// The history of a prospective customer (table pkhistory): every change of hands writes a dated
// sentence.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CPkHistory : public CTabelle
{
  public:
    CPkHistory();

    // One new line for the person, dated now and signed with the logged-in user's name; the
    // sentence is formatted printf-style and cut to the column's 200 characters.
    void Add(int idPerson, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The person's lines, newest first.
    std::string ListeDerPersonSql(int idPerson);

    unsigned IDPerson = 0;
    CDatum Datum;
    CZeit Zeit;
    std::string Username;
    std::string Text;
};
