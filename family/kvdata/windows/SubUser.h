#pragma once
// A further e-mail identity of a user (table subuser).

#include "core/Tabelle.h"

#include <string>

class CSubUser : public CTabelle
{
  public:
    CSubUser();

    std::string Email;
};
