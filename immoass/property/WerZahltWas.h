#pragma once
// The proposal's "who pays what" page: a pie of who carries the property's value at the end
// of the tables (own investment or paid-out surpluses, tax office, own use, bank, profit) and
// a paragraph explaining each sector.

#include "core/Money.h"
#include "immoass/property/ImmoassPDF.h"
#include "platform/chart/Chart.h"

#include <string>
#include <vector>

class CImmobilie;

struct WerZahltWasAbsatz
{
    std::string Ueberschrift;
    // Boxed texts in order; most paragraphs have one.
    std::vector<std::string> Texte;
};

// The figures, the pie's sectors and the explanation, as the PDF page and the HTML page show
// them.
struct WerZahltWasInhalt
{
    int P0 = 0, TB = 0;
    CMoney RS, EK, SUR, DEF, X, T, OW, G, GW;
    std::vector<CChartValue> Sektoren;
    std::string Einleitung;
    std::vector<WerZahltWasAbsatz> Absaetze;
};

// What the page reads of the property.
struct WerZahltWasEingaben
{
    int P0 = 0, TB = 0, Bezug = 0;
    CMoney RS, EK, A, T, OW, G;
    CMoney IndexObjektwert;
    bool Werterhalt = false;
    std::string Sondertilgungen;
};

// Runs the property's savings plan, then computes the page's content.
WerZahltWasInhalt WerZahltWasBerechnen(CImmobilie& immobilie);
WerZahltWasInhalt WerZahltWasAufbauen(const WerZahltWasEingaben& e);

class CWerZahltWas : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 2;
    static constexpr const char* kBilddatei = "vWerZahltWas.JPG";

    void Pdf() override;
    // The page of the given content: the pie (when it renders) and the paragraphs.
    void Zeichnen(const WerZahltWasInhalt& inhalt);
};
