/*
 * Maps the page codes of a proposal layout to the functions that count and print the pages. There
 * is one table for the whole process: SeiteRegistriert reads it and SeiteRegistrieren writes to
 * it, both through tabelle(), which fills it from standardTabelle on first use. Each standard row
 * has a count function and, for printing, a page factory, a print function or both. A lookup for a
 * code without a row gives null, which the caller has to handle.
 */
#include "immoass/pdf/Seitenregister.h"
#include "immoass/pdf/ABEinbaukueche.h"
#include "immoass/pdf/AngebotMietschutzpolice.h"
#include "immoass/pdf/AnlageV.h"
#include "immoass/pdf/Bemessungsgrundlagen.h"
#include "immoass/pdf/Berechnungsgrundlagen.h"
#include "immoass/pdf/Deckblatt.h"
#include "immoass/pdf/Einverstaendnis.h"
#include "immoass/pdf/Gespraechsprotokoll.h"
#include "immoass/pdf/KFWEinwilligung.h"
#include "immoass/pdf/ObjektsteckbriefPDF.h"
#include "immoass/pdf/Vermittlungsauftrag.h"
#include "immoass/pdf/DenkmalschutzTabelle.h"
#include "immoass/pdf/Haftungsausschluss.h"
#include "immoass/pdf/ImmoGrafiken.h"
#include "immoass/pdf/ImmoTabelle.h"
#include "immoass/pdf/ImmoassPDF.h"
#include "immoass/pdf/Investmentfonsverlauf.h"
#include "immoass/pdf/Kaufvertragsdaten.h"
#include "immoass/pdf/KostenUndDarlehensbedarf.h"
#include "immoass/pdf/Kurzbetrachtung.h"
#include "immoass/pdf/SteuerlicheBetrachtung.h"
#include "immoass/pdf/Tilgungsplaene.h"
#include "immoass/pdf/Vermoegenszuwachs.h"
#include "immoass/pdf/WerZahltWas.h"

#include <map>

namespace
{
// Every registered page code. Codes 16, 23, 24 and 25 name pages whose content nobody has
// laid down, so they stay out: a layout may list them, they print nothing.
std::map<int, SeitenRegistrierung> standardTabelle()
{
    // The values of a row are, in order, factory, count function, print function and a flag; a row
    // that stops after three leaves the flag at its default. A factory makes a new page object on
    // each call and hands its ownership to the caller.
    std::map<int, SeitenRegistrierung> t;
    t[CDeckblatt::kSeitencode] = {[] { return std::make_unique<CDeckblatt>(); }, EineSeite, DeckblattDrucken};
    t[1] = {[] { return std::make_unique<CImmoGrafiken>(); }, CImmoGrafiken::Seiten, nullptr, true};
    // Assigning to a key that is already present replaces its row without notice, so of two pages
    // with the same code just the later one would remain.
    t[CBerechnungsgrundlagen::kSeitencode] = {[] { return std::make_unique<CBerechnungsgrundlagen>(); },
                                              EineSeite, nullptr};
    t[CInvestmentfonsverlauf::kSeitencode] = {[] { return std::make_unique<CInvestmentfonsverlauf>(); },
                                              EineSeite, nullptr};
    // The depreciation bases count and number their page only when they print it.
    t[CBemessungsgrundlagen::kSeitencode] = {[] { return std::make_unique<CBemessungsgrundlagen>(); },
                                             CBemessungsgrundlagen::Seiten, nullptr, true};
    // With a null factory there is no page object to fall back on, so the row depends on its print
    // function.
    t[CSteuerlicheBetrachtung::kSeitencode] = {nullptr, CSteuerlicheBetrachtung::Seiten,
                                               CSteuerlicheBetrachtung::Drucken};
    // A CImmoTabelle made by a plain factory would have no name and no column titles; the tables
    // are therefore counted and printed by functions that receive the document.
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
    t[15] = {nullptr, TilgungsplaeneSeiten, TilgungsplaeneDrucken};
    // The count is a trial run of the form's tax block without a PDF, so it grows with the number
    // of buyers.
    t[CAnlageV::kSeitencode] = {[] { return std::make_unique<CAnlageV>(); }, CAnlageV::Seiten, nullptr};
    t[CWerZahltWas::kSeitencode] = {[] { return std::make_unique<CWerZahltWas>(); }, EineSeite, nullptr};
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
    // Built at the first call, so a registration made during static initialisation already finds
    // the standard rows in place.
    static std::map<int, SeitenRegistrierung> t = standardTabelle();
    t[CABEinbaukueche::kSeitencode] = {[] { return std::make_unique<CABEinbaukueche>(); }, EineSeite,
                                       nullptr};
    t[CAngebotMietschutzpolice::kSeitencode] = {[] { return std::make_unique<CAngebotMietschutzpolice>(); },
                                                EineSeite, nullptr};
    return t;
}
} // namespace

// The pointer leads into the table itself. A map keeps its elements in place, so the pointer
// survives changes to other codes but dangles once its own row is erased.
const SeitenRegistrierung* SeiteRegistriert(int code)
{
    auto it = tabelle().find(code);
    return it == tabelle().end() ? nullptr : &it->second;
}

// The registration is copied into the table, so the caller's object need not outlive the call.
void SeiteRegistrieren(int code, const SeitenRegistrierung* registrierung)
{
    if (registrierung)
        tabelle()[code] = *registrierung;
    else
        tabelle().erase(code);
}

// The count function for pages that take one sheet whatever the property holds; the unnamed
// parameter is there to match the signature of the other count functions.
int EineSeite(CImmoassPDF&)
{
    return 1;
}
