#pragma once
// A loss carried forward into a year.

#include "core/Money.h"

class CVerlustvortrag
{
  public:
    int Jahr = 0;
    CMoney Betrag;
};
