#pragma once
// The proposal's tax form annex: a facsimile of the top of the annex for letting income filled
// with the property's address, dates and the year's figures, and below it what the result
// does to each buyer's income tax in that year.

#include "core/Money.h"
#include "immoass/property/ImmoassPDF.h"

#include <string>
#include <vector>

class CImmobilie;

// One buyer's rows of the tax block.
struct AnlageVErwerber
{
    std::string Name; // salutation and name
    CMoney Anteil, Steuerprogression;
    CMoney Einkommen, Steuer;          // without the property
    CMoney NeuesEinkommen, NeueSteuer; // with the year's result
};

// What the page prints of a property in its tax year.
struct AnlageVWerte
{
    bool Objekt = false; // false: the empty form of 2004
    int Jahr = 0;
    bool Kaufjahr = false; // the purchase falls into the year
    std::string Name, Lage, Kauf, Fertigstellung;
    CMoney Einnahmen, Werbungskosten;
    CMoney Verlust;   // loss from letting, positive
    CMoney Ersparnis; // the year's tax saving
    std::vector<AnlageVErwerber> Erwerber;
};

// A buyer's taxable income after his share of the loss and his carried-forward loss, never
// below 0.
CMoney AnlageVNeuesEinkommen(double einkommen, double verlust, double anteil, double vortrag);

// The page's figures for the property, the empty form without one.
AnlageVWerte AnlageVRechnen(CImmobilie* immobilie);

class CAnlageV : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 12;
    // Year of the empty form printed without a property.
    static constexpr int kOhneObjektJahr = 2004;
    // The tax block stops above the footer and goes on at the top of a second page.
    static constexpr float kUntersteZeile = 70;
    static constexpr float kFortsetzungTitelY = 780, kFortsetzungY = 760;

    CAnlageV();
    ~CAnlageV() override = default;

    void Pdf() override;
    // The page (or two) of the given figures.
    void Zeichnen(const AnlageVWerte& w);
    // The pages the property's buyers need: 1, or 2 when the tax block continues.
    int PageCount();
    static int PageCount(const AnlageVWerte& w);
    static int Seiten(CImmoassPDF& dokument);

    // The location line of the form from postcode, place and street.
    static std::string Lage(const std::string& plz, const std::string& ort, const std::string& strasse);

  private:
    void formular(const AnlageVWerte& w);
    // The tax block from y 250; without a kit object it only counts its pages. Returns the
    // pages it used.
    int steuerBlock(const AnlageVWerte& w, PDFlib* p);
};
