#pragma once
// CImmoassPDF: the financing-proposal document and the base of each of its pages. The document
// owns the open PDF; each page object is bound to it with Assign and prints through the same
// kit object with its own copy of the position state.

#include "platform/kvimmoass/PDF.h"

#include <string>
#include <vector>

class CImmobilie;

class CImmoassPDF : public CPDF
{
  public:
    CImmoassPDF();
    // After CPDF's six operations, in this order: derived loan and page classes rely on it.
    ~CImmoassPDF() override;
    using CPDF::PdfPageFooter;
    // Proposal footer: page number, product line and link; ends the page.
    virtual void PdfPageFooter();
    // Single and double rule under the money column; y stays.
    virtual void LineMoney();
    virtual void LineDoubleMoney();
    // One money row one line down: label at the left edge, amount right-aligned 30 points left
    // of the right edge, unit at the edge. Returns the new y; the float is not read.
    virtual float RowMoney(std::string label, const char* money, const char* unit, float unused);

    // Binds this page object to the document before it prints.
    void Assign(CImmoassPDF* doc);

    std::string Hintergrundbild;
    std::string DeckblattHintergrundbild;
    std::string Programmverzeichnis;
    std::vector<int> Seitencodes;
    CImmobilie* Immobilie = nullptr;
    int SteuerJahrVon = 0;
    int SteuerJahrBis = 0;
    int Gesamttabelle = 0;
    std::string TextGesamttabelle;
    bool SchmaleTitellinien = false;
    int KopfbildID = 0;
    CImmoassPDF* Dokument = nullptr;
    int HintergrundbildHandle = -1;

  protected:
    // The "Seite %d von %d" line of the footer, from the property's page counters.
    void PrintSeitenzahl();
};

// The HTML marks of record texts, turned into what a PDF page prints.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
