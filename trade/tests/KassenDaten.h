#pragma once
// Till articles for tests, written straight into the table.

#include "trade/records/Kassenartikel.h"

namespace kvtest
{
inline unsigned kassenartikel(const char* name, const char* me, double vk, double ek = 0)
{
    CKassenartikel a;
    a.Bezeichnung1 = name;
    a.ME = me;
    a.VK = vk;
    a.EK = ek;
    return a.QuickInsert();
}
} // namespace kvtest
