#pragma once
// The overall year table of the proposal (page code 9): fixed columns year by year with sums,
// column numbers, the formula of the tax loss and the coloured groups, then the note, the
// debt-relief and the yield summary. A long year range continues on further landscape pages,
// each with the table head again; the page counts what it prints in advance.

#include "immoass/property/ImmoassPDF.h"

#include <memory>
#include <string>
#include <vector>

// The figures of the text under the overall table: the note, the debt relief and the yield.
struct GesamttabellenZahlen
{
    // The layout's text the note was built with.
    std::string text;
    std::string notiz;
    unsigned long farbe = 0;
    double b1 = 0, b2 = 0, g = 0, r = 0, e1 = 0, e2 = 0, d = 0;
    int j = 0, jahre = 0;
    double prozent = 0, proQm = 0, mieteL = 0, verwL = 0, instL = 0, rendite = 0;
    std::string sondertilgungen;
    // The yield summary's, when it is shown.
    double zins = 0, verwN = 0, instN = 0, mieteN = 0, x1s = 0, x2s = 0, s1 = 0, s2 = 0;
};

class CDenkmalschutzTabelle : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 9;
    // Fill of a group header cell without a colour of its own.
    static constexpr int kGrau[3] = {220, 219, 222};
    static constexpr const char* kJahr = "Jahr";
    static constexpr const char* kLfdErgebnis = "Lfd. Ergebnis der Immobilie";

    // Prints the table and the text under it, from the first page header to the last footer.
    void Pdf() override;
    // The pages Pdf will print for the bound document's property, measured without printing.
    int Seiten();

    // Where the running result's column and the row of the purchase year + 2 were printed.
    float ErgebnisMarkeX = 0;
    float ErgebnisMarkeY = 0;

    std::vector<std::string> Spalten;
    float Spaltenbreite = 60;
    float Tabellenbreite = 20;
    float KopfY = 0;
    bool TilgungSpalte = false;

  protected:
    void PdfPageHeader() override;
    // The fill colour of a header cell of the column.
    void SetFillColor(std::string spalte);
    // One cell at the current position: the year left at x, any other text ending 10 points
    // left of x, in the column's colour; fill and stroke are black afterwards.
    void PrintWert(const std::string& text, const std::string& spalte);

  private:
    struct Spaltenart
    {
        unsigned long farbe = 0;
        bool jahr = false;
        bool ergebnis = false;
    };
    // A cell as PrintWert prints it, of a column of the kind; the year cell's year. With
    // `schwarz` fill and stroke are black before it, and a black cell leaves them as they are.
    void zelle(const std::string& text, const Spaltenart& art, int jahr, bool schwarz);

    // Measuring only: nothing is drawn, pages are counted.
    bool m_Messen = false;
    int m_Seiten = 0;
    // The page the third year's row stands on.
    int m_MarkeSeite = 0;
    int m_ErsterJahr = 0, m_LetzterJahr = 0, m_Jahre = 0;

    void text(const std::string& t, float x, float y, const std::string& position);
    void linie(float x1, float y1, float x2, float y2, float breite);
    void kasten(const std::string& t, float x, float y, float w, const char* modus);
    void neueSeite(bool kopf);
    void spaltenLinien();
    // The note, the special repayments and both summaries from the current y.
    void Zusammenfassungen();
    float zusammenfassungenHoehe();

    // What the text under the table shows of the record, worked out once per print: it is
    // measured before it is printed.
    using Zahlen = GesamttabellenZahlen;
    std::shared_ptr<const Zahlen> m_Zahlen;
    // Set while the page counts its pages for the document.
    bool m_Zaehlen = false;
    const Zahlen& zahlen();
    void zahlenRechnen(Zahlen& z);
};

// The colours of the overall table's columns from the company settings, into the document's
// list in the order the page looks them up.
void GesamtTabFarbenEintragen(CImmoassPDF& dokument);

// Code 9 of a document: its pages and their printing.
int GesamttabelleSeiten(CImmoassPDF& dokument);
void GesamttabelleDrucken(CImmoassPDF& dokument, int code);
