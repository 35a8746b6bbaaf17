#pragma once
// The proposal's data sheet for the notary: buyer and co-buyer, the property with its
// land-register entries, the purchase price in its parts, and the closing block for financing,
// notary appointment and signatures.

#include "immoass/property/ImmoassPDF.h"

class CKaufvertragsdaten : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 14;

    void Pdf() override;

  protected:
    // Opens the page with the title naming the notary date instead of the buyer/object header.
    void PdfPageHeader() override;

  private:
    // A rule under the text just written, from the left edge to the page's right edge.
    void regel();
    // Two signature lines with "Ort, Datum" and the caption one line below.
    void unterschriften(const char* text);
    void links(const std::string& text, float x);
    void rechts(const std::string& text, float x);
};
