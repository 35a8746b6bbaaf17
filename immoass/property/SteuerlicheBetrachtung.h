#pragma once
// The tax statement of the proposal (page code 7), one page per year: the property's tax
// calculation, the buyers' income tax before and after it, and the year's cash expense.

#include "immoass/property/ImmoassPDF.h"

#include <optional>

class CSteuerlicheBetrachtung : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 7;

    // Prints the page of SteuerJahr, footer included.
    void Pdf() override;

    // The pages of the document's year range (none when it is empty).
    static int Seiten(CImmoassPDF& dokument);
    // One page object prints every year of the range in ascending order. The buyers'
    // carried-forward losses start afresh for the record, and the years from the purchase to
    // the first printed one are worked through unprinted, so the loss carried into the first
    // page is the one those years leave; the same proposal printed again gives the same pages.
    static void Drucken(CImmoassPDF& dokument, int code);
    // The buyers' new taxable income of a year, carrying each one's uncovered loss into the
    // next year (0 when it is covered), as the page's buyer block does.
    static void VerlustVortragen(CImmobilie& immobilie, int jahr);

    int SteuerJahr = 0;

  private:
    // The header picture of the record, looked up once for all years the page object prints.
    std::optional<int> m_Kopfbild;
};
