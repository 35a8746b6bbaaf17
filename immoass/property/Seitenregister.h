#pragma once
// The page codes of a proposal and how each prints: one table that the dispatcher's counting
// and printing passes both ask, so the total in every footer matches the pages printed. A code
// without an entry counts no page and prints nothing.

#include <functional>
#include <memory>

class CImmoassPDF;

struct SeitenRegistrierung
{
    // Makes the code's page object; empty for codes whose pages are not page objects of the
    // document (the loans belong to the property).
    std::function<std::unique_ptr<CImmoassPDF>()> erzeugen;
    // The pages the code will print for the document, whose property is set.
    std::function<int(CImmoassPDF& dokument)> seiten;
    // Prints the code's pages; empty is the usual case: one page object from the factory,
    // Seite raised once, bound, printed.
    std::function<void(CImmoassPDF& dokument, int code)> drucken;
    // The page object raises Seite for each page it prints; the dispatcher does not.
    bool zaehltSelbst = false;
};

// The entry of a code, null when the code prints nothing.
const SeitenRegistrierung* SeiteRegistriert(int code);
// Sets or, with null, removes the entry of a code (a page class that is switched off).
void SeiteRegistrieren(int code, const SeitenRegistrierung* registrierung);

// Count rules shared by the registrations.
int EineSeite(CImmoassPDF& dokument);
