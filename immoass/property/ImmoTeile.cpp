#include "immoass/property/ImmoTeile.h"
#include "immoass/property/Immobilie.h"

namespace
{
// Names the record's protected operations as members of the record itself, so they apply to
// any record without pretending it is of another kind.
struct Teile : CImmobilie
{
#define KV_IMMOTEIL_PTR(name)                                                                            \
    static CMoney (CImmobilie::*name##Zeiger())() { return &Teile::name; }
    KV_IMMOTEILE(KV_IMMOTEIL_PTR)
#undef KV_IMMOTEIL_PTR
    static CMoney (CImmobilie::*AufwandOhneVKZeiger())(int) { return &Teile::AufwandOhneVK; }
};
} // namespace

namespace immoteile
{
#define KV_IMMOTEIL_DEF(name)                                                                            \
    CMoney name(CImmobilie& immobilie) { return (immobilie.*Teile::name##Zeiger())(); }
KV_IMMOTEILE(KV_IMMOTEIL_DEF)
#undef KV_IMMOTEIL_DEF

CMoney AufwandOhneVK(CImmobilie& immobilie, int jahr)
{
    return (immobilie.*Teile::AufwandOhneVKZeiger())(jahr);
}
} // namespace immoteile
