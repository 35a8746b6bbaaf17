#pragma once
// The proposal's confirmation of the fitted-kitchen offer, signed by the buyers and the agent.
// It opens its own page instead of printing the buyer/object header.

#include "immoass/property/ImmoassPDF.h"

#include <string>

class CABEinbaukueche : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 19;

    void Pdf() override;
};

// The object line of the offer pages: town, name and street, each outer part only when set.
std::string AngebotObjektText(const CImmobilie& immobilie);

// What the offer pages share. The page opens its own page in its own layout (margins 60, font
// and line height 12), counted, with y at `y`.
void AngebotsseiteBeginnen(CImmoassPDF& seite, float y);
// A single text at x on the current line.
void AngebotText(CImmoassPDF& seite, const std::string& text, float x);
// Boxed text from the current line down; y ends on its last line.
void AngebotBox(CImmoassPDF& seite, const std::string& text, float x, float breite);
// Title, then the buyers' addresses under `erwerber`, the unit and the object; y ends on the
// object's last line. The address box ends at the right margin, so long lines wrap instead of
// leaving the page.
void AngebotKopf(CImmoassPDF& seite, const char* titel, const char* erwerber);
// The buyers' signature line with its caption at the current y, the agent's 8 lines lower (4
// when that would fall below y 150), then two lines down.
void AngebotUnterschriften(CImmoassPDF& seite, const char* erwerber);
