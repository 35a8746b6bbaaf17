#pragma once
// The overall year table of the proposal (page code 9): the colours of its columns and where
// its cells stand. The table's drawing builds on these two cell operations.

#include "immoass/pdf/ImmoassPDF.h"

#include <string>

class CDenkmalschutzTabelle : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 9;
    // Fill of a group header cell without a colour of its own.
    static constexpr int kGrau[3] = {220, 219, 222};
    static constexpr const char* kJahr = "Jahr";
    static constexpr const char* kLfdErgebnis = "Lfd. Ergebnis der Immobilie";

    // Where the running result's column and the row of the purchase year + 2 were printed.
    float ErgebnisMarkeX = 0;
    float ErgebnisMarkeY = 0;

  protected:
    // The fill colour of a header cell of the column.
    void SetFillColor(std::string spalte);
    // One cell at the current position: the year left at x, any other text ending 10 points
    // left of x, in the column's colour; fill and stroke are black afterwards.
    void PrintWert(std::string text, std::string spalte);
};

// The colours of the overall table's columns from the company settings, into the document's
// list in the order the page looks them up.
void GesamtTabFarbenEintragen(CImmoassPDF& dokument);
