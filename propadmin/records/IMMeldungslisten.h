#pragma once
// The yearly notice lists: every unit whose sale (or purchase) appointment lies in one calendar
// year, one line each, on landscape pages of 812 x 555 points. Nothing is written to the
// database.

#include "family/kvimmoass/records/PDF.h"

#include <string>

class CIMEinheit;

// What the sale and the purchase list do differently.
struct IMMeldungslisteArt
{
    const char* titel;       // "...liste %s" with the year
    const char* datumSpalte; // the appointment date the year is taken from
    const char* nummer1;     // the integer number parts the lines are ordered by
    const char* nummer2;
    const char* ersteSpalte; // title of the number column
    std::string (*nummer)(CIMEinheit&);
};

class CIMMeldungsliste : public CPDF
{
  public:
    void Pdf() override;
    void PdfPageHeader() override;
    void Trennlinie(float breite);

    // Set by the caller before the document is written; only a four-digit year lists units.
    std::string m_strJahr;
    float c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0, c9 = 0, c10 = 0;

  protected:
    explicit CIMMeldungsliste(const IMMeldungslisteArt& art) : m_Art(art) {}

  private:
    const IMMeldungslisteArt& m_Art;
    void geometrie();
};

class CIMVerkaufsmeldungsliste : public CIMMeldungsliste
{
  public:
    CIMVerkaufsmeldungsliste();
};

class CIMAnkaufsmeldungsliste : public CIMMeldungsliste
{
  public:
    CIMAnkaufsmeldungsliste();
};
