#pragma once
// An appointment setter of the telemarketing: the user who calls prospective customers.

#include "core/Tabelle.h"

#include <string>

class CTerminleger : public CTabelle
{
  public:
    CTerminleger();
    CTerminleger(const CTerminleger&) = default;
    CTerminleger& operator=(const CTerminleger&) = default;

    // The login name of the setter's user; empty when the user does not exist.
    std::string GetName();
    // The first letters of the user name's leading words and of its last word, upper-cased.
    std::string GetInitialien();
    // Loads the user's setter row; its ID, 0 (record cleared) when the user is no setter.
    unsigned GetByUser(unsigned idUser);

    unsigned IDUser = 0;
};
