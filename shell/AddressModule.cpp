/*
 * Keeps one installed function and forwards addresses to it; without one, requests do nothing.
 */
#include "shell/AddressModule.h"

namespace
{
AddressShower& shower()
{
    static AddressShower installed;
    return installed;
}
} // namespace

void SetAddressShower(AddressShower shower)
{
    ::shower() = std::move(shower);
}

void ShowAddressInModule(int idAdr)
{
    if (shower())
        shower()(idAdr);
}
