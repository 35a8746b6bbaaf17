/*
 * Declares free functions that each take a property record by reference and hand back a CMoney
 * computed by the record's member of the same name. One macro list supplies the names: it is
 * expanded here into declarations, and ImmoTeile.cpp expands it twice more, into functions that
 * yield member pointers and into definitions that call through those pointers. The expense
 * function stands outside the list because it also takes a year. Nothing is stored here, so each
 * call runs the record's operation again.
 */
#pragma once
// The building parts' prices, shares and the expense without trusted costs are the record's
// own working operations; the proposal pages print them, so they reach them through here.

#include "core/Money.h"

// The record is only passed by reference, so its name is enough and pages including this header do
// not pull in the full class.
class CImmobilie;

namespace immoteile
{
// Each entry must name a CImmobilie member that takes no arguments, returns CMoney and is not
// const, since ImmoTeile.cpp converts it to exactly that pointer type; anything else fails to
// compile. X(AltbauMwSt), for example, yields the declaration here, AltbauMwStZeiger and the
// calling body there, so a new name needs no other edit. The parts do not all have the same set:
// AussenanlagenKaufpreis and ErhaltungsaufwandMwSt, for instance, are not listed.
#define KV_IMMOTEILE(X)                                                                                   \
    X(AltbauKaufpreis)                                                                                  \
    X(AltbauMwSt)                                                                                       \
    X(AltbauGrunderwerbsteuer)                                                                          \
    X(AltbauNotargebuehr)                                                                               \
    X(AltbauMaklergebuehr)                                                                              \
    X(NeubauKaufpreis)                                                                                  \
    X(NeubauMwSt)                                                                                       \
    X(NeubauGrunderwerbsteuer)                                                                          \
    X(NeubauNotargebuehr)                                                                               \
    X(NeubauMaklergebuehr)                                                                              \
    X(NeubauMwStGewerbe)                                                                                \
    X(NeubauGrunderwerbsteuerGewerbe)                                                                   \
    X(NeubauNotargebuehrGewerbe)                                                                        \
    X(NeubauMaklergebuehrGewerbe)                                                                       \
    X(AussenanlagenMwSt)                                                                                \
    X(AussenanlagenGrunderwerbsteuer)                                                                   \
    X(AussenanlagenNotargebuehr)                                                                        \
    X(AussenanlagenMaklergebuehr)                                                                       \
    X(SanierungKaufpreis)                                                                               \
    X(SanierungMwSt)                                                                                    \
    X(SanierungGrunderwerbsteuer)                                                                       \
    X(SanierungNotargebuehr)                                                                            \
    X(SanierungMaklergebuehr)                                                                           \
    X(DenkmalKaufpreis)                                                                                 \
    X(DenkmalMwSt)                                                                                      \
    X(DenkmalGrunderwerbsteuer)                                                                         \
    X(DenkmalNotargebuehr)                                                                              \
    X(DenkmalMaklergebuehr)                                                                             \
    X(ErhaltungsaufwandKaufpreis)                                                                       \
    X(ErhaltungsaufwandGrunderwerbsteuer)                                                               \
    X(ErhaltungsaufwandNotargebuehr)                                                                    \
    X(ErhaltungsaufwandMaklergebuehr)

// The semicolon belongs to the macro because the list puts nothing between its entries. The
// reference is not const, as the members called are not const either.
#define KV_IMMOTEIL_DECL(name) CMoney name(CImmobilie& immobilie);
// The helper macro is dropped right after use, while KV_IMMOTEILE stays defined because
// ImmoTeile.cpp expands it again.
KV_IMMOTEILE(KV_IMMOTEIL_DECL)
#undef KV_IMMOTEIL_DECL

CMoney AufwandOhneVK(CImmobilie& immobilie, int jahr);
} // namespace immoteile
