#pragma once
// A purchase order to a supplier.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Ware.h"

class CBestellung : public CALR
{
  public:
    CBestellung();
    CBestellung(const CBestellung& other);
    CBestellung& operator=(const CBestellung& other) = default;

    CWare m_Position;
};
