#pragma once
// Tables on the post-code database.

#include "core/Tabelle.h"

class CPlzTabelle : public CTabelle
{
  public:
    CPlzTabelle();
};
