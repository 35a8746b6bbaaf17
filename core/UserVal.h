#pragma once
// The per-user settings: the settings store on table userval, owned by the user.

#include "core/Global.h"

class CUserVal : public CGlobal
{
  public:
    explicit CUserVal(unsigned user = 0);
};
