#pragma once
// The contacts of an agent with a prospective customer: the columns of a setter's call.

#include "telemarketing/TLAnruf.h"

class CVMTermin : public CTLAnruf
{
  public:
    CVMTermin();
};
