#pragma once
// The interview record for a loan application, three pages per buyer: contact data of buyer and
// agent on ruled lines, the financing's context, the declarations with the credit-bureau
// clause, the agent's status, the fees and the signatures.

#include "immoass/property/ImmoassPDF.h"

#include <string>

class CGespraechsprotokoll : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 18;

    // Page 1 for the buyer at ErwerberIndex, then pages 2 and 3.
    void Pdf() override;
    // The pages the record takes in the document: three per buyer for at most two buyers (a
    // property without buyers gets one set with empty fields).
    static int PageCount(CImmoassPDF& dokument);
    // Prints the record for the first and, when there is one, the second buyer.
    static void Drucken(CImmoassPDF& dokument, int code);

    int ErwerberIndex = 0;

  protected:
    void PdfSeite2();
    void PdfSeite3();
    // Label (with label2 under it), the value on a rule from X1 to X2, captions under the rule's
    // ends; two lines down.
    void LinieRechts(std::string label, std::string label2, std::string value, std::string caption,
                     std::string rightCaption);
    // A ruled row of four cells from the current line + 10 down by `hoehe`; b1 shades the
    // second cell, b2 the third and fourth. The current line moves down by hoehe + 10.
    void PdfKastenzeile(float hoehe, bool b1, bool b2);
    // Four joined 8-point squares on the current line from the left edge + 141.
    void PdfAuswalkaesten(float unbenutzt);

    float X1 = 0;
    float X2 = 0;
    float Einzug = 0;

  private:
    void seiteBeginnen(bool gezaehlt);
    void absatz(const std::string& text, float x);
    // A bold paragraph at the left edge; the font goes back to regular.
    void fettAbsatz(const std::string& text);
    void text(const std::string& text, float x);
};
