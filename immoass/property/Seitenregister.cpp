/*
 * Holds the table that says, for a page code, how to make its page object, how many pages it will
 * print and how to print them. standardTabelle fills it, tabelle hands out the one instance, and
 * SeiteRegistriert and SeiteRegistrieren work on that. An entry has a factory, a print function or
 * both, but always a count function. That count feeds the total in the footers, so it has to agree
 * with what the printing produces.
 */
#include "immoass/property/Seitenregister.h"
#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/AngebotMietschutzpolice.h"
#include "immoass/property/AnlageV.h"
#include "immoass/property/Bemessungsgrundlagen.h"
#include "immoass/property/Berechnungsgrundlagen.h"
#include "immoass/property/Deckblatt.h"
#include "immoass/property/Einverstaendnis.h"
#include "immoass/property/Gespraechsprotokoll.h"
#include "immoass/property/KFWEinwilligung.h"
#include "immoass/property/ObjektsteckbriefPDF.h"
#include "immoass/property/Vermittlungsauftrag.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/Haftungsausschluss.h"
#include "immoass/property/ImmoGrafiken.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Investmentfonsverlauf.h"
#include "immoass/property/Kaufvertragsdaten.h"
#include "immoass/property/KostenUndDarlehensbedarf.h"
#include "immoass/property/Kurzbetrachtung.h"
#include "immoass/property/SteuerlicheBetrachtung.h"
#include "immoass/property/Tilgungsplaene.h"
#include "immoass/property/Vermoegenszuwachs.h"
#include "immoass/property/WerZahltWas.h"

#include <map>

namespace
{
// Every registered page code. Codes 16, 23, 24 and 25 name pages whose content nobody has
// laid down, so they stay out: a layout may list them, they print nothing.
std::map<int, SeitenRegistrierung> standardTabelle()
{
    // The braces fill SeitenRegistrierung in member order: factory, page count, print function,
    // self-counting flag. A missing flag means false. Assignment goes through operator[], so if
    // two classes shared a code, the later line would silently replace the earlier one.
    std::map<int, SeitenRegistrierung> t;
    t[CDeckblatt::kSeitencode] = {[] { return std::make_unique<CDeckblatt>(); }, EineSeite, DeckblattDrucken};
    // The final true says that the page object raises Seite itself. Without it the dispatcher
    // would raise the counter as well and the page numbers would run ahead of the total.
    t[1] = {[] { return std::make_unique<CImmoGrafiken>(); }, CImmoGrafiken::Seiten, nullptr, true};
    t[CBerechnungsgrundlagen::kSeitencode] = {[] { return std::make_unique<CBerechnungsgrundlagen>(); },
                                              EineSeite, nullptr};
    t[CInvestmentfonsverlauf::kSeitencode] = {[] { return std::make_unique<CInvestmentfonsverlauf>(); },
                                              EineSeite, nullptr};
    // The depreciation bases count and number their page only when they print it.
    t[CBemessungsgrundlagen::kSeitencode] = {[] { return std::make_unique<CBemessungsgrundlagen>(); },
                                             CBemessungsgrundlagen::Seiten, nullptr, true};
    // There is no factory here because Drucken creates the page object itself and hands it to the
    // document. It prints one page for each tax year, and Seiten derives the same number from the
    // same two years.
    t[CSteuerlicheBetrachtung::kSeitencode] = {nullptr, CSteuerlicheBetrachtung::Seiten,
                                               CSteuerlicheBetrachtung::Drucken};
    t[CImmoTabelle::kSeitencode] = {nullptr, ImmoTabellenSeiten, ImmoTabellenDrucken};
    // The overall table counts the pages it prints itself, also where it stands without the
    // user tables (the fixed proposal).
    t[CDenkmalschutzTabelle::kSeitencode] = {nullptr, GesamttabelleSeiten, GesamttabelleDrucken};
    t[CKostenUndDarlehensbedarf::kSeitencode] = {[] { return std::make_unique<CKostenUndDarlehensbedarf>(); },
                                                 EineSeite, nullptr};
    t[CKurzbetrachtung::kSeitencode] = {[] { return std::make_unique<CKurzbetrachtung>(); }, EineSeite,
                                        nullptr};
    t[CHaftungsausschluss::kSeitencode] = {[] { return std::make_unique<CHaftungsausschluss>(); },
                                           CHaftungsausschluss::Seiten, nullptr, true};
    t[CKaufvertragsdaten::kSeitencode] = {[] { return std::make_unique<CKaufvertragsdaten>(); }, EineSeite,
                                          nullptr};
    // Codes 15 and 1 are written as literals; the other entries take theirs from a class constant.
    t[15] = {nullptr, TilgungsplaeneSeiten, TilgungsplaeneDrucken};
    t[CAnlageV::kSeitencode] = {[] { return std::make_unique<CAnlageV>(); }, CAnlageV::Seiten, nullptr};
    t[CWerZahltWas::kSeitencode] = {[] { return std::make_unique<CWerZahltWas>(); }, EineSeite, nullptr};
    // This entry has both a factory and a print function, as the cover sheet does. A set print
    // function takes the place of the usual create, bind and print sequence.
    t[CVermoegenszuwachs::kSeitencode] = {[] { return std::make_unique<CVermoegenszuwachs>(); },
                                          CVermoegenszuwachs::Seiten, CVermoegenszuwachs::Drucken};
    t[CABEinbaukueche::kSeitencode] = {[] { return std::make_unique<CABEinbaukueche>(); }, EineSeite,
                                       nullptr};
    t[CAngebotMietschutzpolice::kSeitencode] = {[] { return std::make_unique<CAngebotMietschutzpolice>(); },
                                                EineSeite, nullptr};
    t[CEinverstaendnis::kSeitencode] = {[] { return std::make_unique<CEinverstaendnis>(); }, EineSeite, nullptr};
    t[CKFWEinwilligung::kSeitencode] = {[] { return std::make_unique<CKFWEinwilligung>(); }, EineSeite, nullptr};
    // The forms that may take more pages count them in advance and raise the counter for
    // every page after their first.
    t[CGespraechsprotokoll::kSeitencode] = {nullptr, CGespraechsprotokoll::PageCount,
                                            CGespraechsprotokoll::Drucken};
    t[CObjektsteckbriefPDF::kSeitencode] = {[] { return std::make_unique<CObjektsteckbriefPDF>(); },
                                            CObjektsteckbriefPDF::Seiten, nullptr};
    t[CVermittlungsauftrag::kSeitencode] = {[] { return std::make_unique<CVermittlungsauftrag>(); },
                                            CVermittlungsauftrag::Seiten, nullptr};
    return t;
}

std::map<int, SeitenRegistrierung>& tabelle()
{
    static std::map<int, SeitenRegistrierung> t = standardTabelle();
    t[CABEinbaukueche::kSeitencode] = {[] { return std::make_unique<CABEinbaukueche>(); }, EineSeite,
                                       nullptr};
    t[CAngebotMietschutzpolice::kSeitencode] = {[] { return std::make_unique<CAngebotMietschutzpolice>(); },
                                                EineSeite, nullptr};
    return t;
}
} // namespace

// The pointer leads into the table itself. Adding other codes leaves it valid, since map nodes do
// not move, but erasing its own entry ends it.
const SeitenRegistrierung* SeiteRegistriert(int code)
{
    // The lookup uses find because operator[] would add an empty entry for an unknown code. Such a
    // code would then look registered, and calling its empty count function would throw.
    auto it = tabelle().find(code);
    return it == tabelle().end() ? nullptr : &it->second;
}

void SeiteRegistrieren(int code, const SeitenRegistrierung* registrierung)
{
    // The entry is copied, so the caller's object may go out of scope afterwards.
    if (registrierung)
        tabelle()[code] = *registrierung;
    else
        tabelle().erase(code);
}

int EineSeite(CImmoassPDF&)
{
    return 1;
}
