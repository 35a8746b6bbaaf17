#pragma once
// CImmoassPDF: the financing-proposal document and the base of each of its pages. The document
// owns the open PDF; each page object is bound to it with Assign and prints through the same
// kit object with its own copy of the position state.

#include "core/Money.h"
#include "family/kvimmoass/records/PDF.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CAdresse;
class CImmobilie;
class CImmoTabelle;
struct GesamttabellenZahlen;

// A column of the overall year table printed in a colour of its own: the column's title as the
// page names it, and the colour with red in the low byte (never 0 in the document's list).
struct CGesamtTabFarbSpalte
{
    std::string Spalte;
    unsigned long Farbe = 0;
};

// What the page header and footer print of the proposal's property: its title, buyers, object
// lines and the page counters. The document holds one, filled from the property; pages bound
// with Assign share it, so a page counter raised on one is seen by all.
struct ProposalHeading
{
    std::string Finanzierungsvorschlag; // the title
    std::string Erwerber;               // the buyers as the property lists them ("<BR>" between)
    std::string Bezeichnung;
    std::string Einheit;
    std::string Zusatztext;
    std::string WohnflaecheTxt; // label of the area line, without the colon
    CMoney Wohnflaeche;
    CMoney FlaecheSelbstgenutzt;
    CMoney Grundflaeche;
    int AnzahlGarage = 0;
    int AnzahlStellplatz = 0;
    std::string TextGaragenStellplaetze;
    int Seite = 0;        // page being printed
    int Seitenanzahl = 0; // pages of the whole proposal
    int SeitenzahlenDrucken = 1;
};

class CImmoassPDF : public CPDF
{
  public:
    // The proposal header sets this line height; page counts measured in advance use it.
    static constexpr float kKopfZeilenhoehe = 14;

    CImmoassPDF();
    // The document's page objects go with it, each once.
    ~CImmoassPDF() override;
    CImmoassPDF(const CImmoassPDF&) = delete;
    CImmoassPDF& operator=(const CImmoassPDF&) = delete;

    // The proposal: counts the pages of Seitencodes, then prints them in order, each code as its
    // registration says. Page classes print their own page(s) instead.
    void Pdf() override;
    // After CPDF's six operations, in this order: derived loan and page classes rely on it.
    using CPDF::PdfPageFooter;
    // Proposal footer: page number, product line and link; ends the page.
    virtual void PdfPageFooter();
    // Single and double rule under the money column; y stays.
    virtual void LineMoney();
    virtual void LineDoubleMoney();
    // One money row one line down: label at the left edge, amount right-aligned 30 points left
    // of the right edge, unit at the edge. Returns the new y; the float is not read.
    virtual float RowMoney(std::string label, const char* money, const char* unit, float unused);

    // Standard page header: begins the page, lays the background picture, prints title, buyers
    // and object; the picture header instead when KopfbildID is set.
    void PdfPageHeader() override;
    // The header with the property picture of KopfbildID at the top right.
    void PdfPageHeaderPicture();
    // Where the standard header leaves y on this document's pages, measured without printing
    // (ErsteZeile without a property heading); the picture header's when KopfbildID names a
    // stored picture.
    float KopfEndeY();

    // Composes the proposal from the print layout (or only the page titled `page`) and writes it
    // as "<file>.pdf" into the private folder, opened when `open` is set; with `internet` it
    // goes to standard output instead. False when nothing was printable, without a property,
    // or when the output failed (the output has said why). The written file is Ausgabedatei.
    bool Output(const char* file, CImmobilie* obj, unsigned int IDLayout, std::string page, bool internet);
    // The fixed proposal without a layout: cover, basis, overview, costs, depreciation bases,
    // four tax years, overall table, tax form annex and disclaimer. Only the internet output
    // prints it.
    void KVCREMOutput(CImmobilie* obj, bool internet);

    // Appends a coloured column of the overall table; colour 0 adds nothing.
    void AddGesamtTabFarbSpalte(std::string spalte, unsigned long farbe);
    // The colour of the first entry titled exactly `spalte`, 0 when there is none.
    unsigned long GesamtTabFarbe(const std::string& spalte) const;

    // A text behind an empty square of the base font size at (x, y), boxed from x + 20 to the
    // right text edge.
    void Auswahltext(std::string text, float x, float y);
    // The same behind a filled blue square.
    void Punkttext(std::string text, float x, float y);

    // Binds this page object to the document before it prints.
    void Assign(CImmoassPDF* doc);
    // The proposal's property, and the heading its pages print, taken from the record now
    // (with its page counters); null leaves the pages without a property heading.
    void SetImmobilie(CImmobilie* immobilie);

    // The page counters of the proposal: the shared heading's, kept equal to the record's.
    // Every page that starts a numbered page raises Seite through SeiteWeiter.
    void SeiteWeiter();
    void SeitenzaehlerSetzen(int seite, int seitenanzahl);
    int GetSeite() const;
    int GetSeitenanzahl() const;

    // A page object of code `code`, owned by this document until it is destroyed; its
    // property is the document's. The code's slot refers to the last one made.
    CImmoassPDF* SeitenobjektAnlegen(int code, std::unique_ptr<CImmoassPDF> seite);
    // The last page object made for the code, null when none was.
    CImmoassPDF* Seitenobjekt(int code) const;
    // Runs the property's savings account once per printing of the document: the record does
    // not change while its pages print, and plans and charts read the account's repayments.
    void SparkontoRechnen();

    // How a wrapped row's text is set when it is measured: font, size, line spacing, width and
    // alignment.
    struct Zeilensatz
    {
        float groesse = 0, breite = 0, abstand = 0;
        int schrift = -1;
        std::string_view modus;
    };
    // The extra height of a wrapped row's text measured before on this page object, set the
    // same way in the same document, if it was: a page object prints the same labels year after
    // year.
    const float* GemesseneZeile(std::string_view text, const Zeilensatz& satz) const;
    void ZeileGemessen(std::string_view text, const Zeilensatz& satz, float extra);

    // The background (letter-paper) picture of the bound document over the whole page; with
    // `deckblatt` the cover's own picture when the document has one.
    void PrintHintergrundbild(bool deckblatt);
    void PrintDeckblattHintergrundbild();

    // An address block of seven line slots at x through p: salutation, name, second company
    // line, attention line, street, an empty line and the town. Empty lines are left out, but y
    // always moves down by seven steps.
    void AdrPDFOutput(CAdresse& adr, PDFlib& p, float x, float& y, float step);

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
    std::shared_ptr<ProposalHeading> Objektkopf;
    // The user tables of the layout (page code 8), in the order of their names.
    std::vector<CImmoTabelle> ImmoTabellen;
    std::vector<CGesamtTabFarbSpalte> GesamtTabFarbSpalten;
    // The overall table's repayment of each year from its first year on, worked out when it counts
    // its pages and taken again when it prints them in the same run (empty until then); and the
    // figures of the text under it from the count, which the next print of the table takes over
    // (null until the count, and again once a print took them).
    struct Jahrestilgungen
    {
        const PDFlib* kit = nullptr;
        int erstesJahr = 0;
        std::vector<double> werte;
        std::shared_ptr<const GesamttabellenZahlen> zahlen;
    } GesamtTilgungen;
    // Whether Output opens the written file; the mail run of the print dialog clears it.
    bool open = true;
    // The path of the file the last Output wrote, empty when it wrote none.
    std::string Ausgabedatei;

  protected:
    // The document state of another page object (kit, layout, position, options and its
    // lists), for the page classes that are copied by value.
    void ZustandUebernehmen(const CImmoassPDF& other);

  private:
    // Page objects in the order they were made, and the last one of each code.
    std::vector<std::unique_ptr<CImmoassPDF>> m_Seitenobjekte;
    std::vector<CImmoassPDF*> m_Slots;
    bool m_SparkontoGerechnet = false;
    // The measured rows by their text, looked up without a copy of it; a text has an entry for
    // each way it was set.
    struct Textschluessel
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    struct Zeilenmessung
    {
        float groesse, breite, abstand;
        int schrift;
        std::string modus;
        float extra;
    };
    std::unordered_map<std::string, std::vector<Zeilenmessung>, Textschluessel, std::equal_to<>> m_Zeilenmessungen;
    size_t m_ZeilenmessungenAnzahl = 0;
    // The kit (document) the measured rows were set with.
    const PDFlib* m_ZeilenmessungenKit = nullptr;
    // The record whose counters go with the heading's: this page's, else its document's.
    CImmobilie* zaehlerImmobilie() const;

  protected:
    // The "Seite %d von %d" line of the footer, from the property's page counters.
    void PrintSeitenzahl();

  private:
    // Title and title rule at the current y.
    void printTitle();
    // Buyers, object, additional text and areas with the label column `spalte` wide; in the
    // picture header (`neben` > 0) the object lines wrap into that width beside the picture.
    void printObjectLines(float spalte, float neben);
    // The heading's buyers as the header prints them; kept with the text they came from, as
    // every page of a page object prints the same heading.
    const std::string& erwerberText(const ProposalHeading& k);
    std::string m_ErwerberQuelle, m_ErwerberZeile;
    bool m_ErwerberGesetzt = false;
    void labelLine(const std::string& label, const std::string& value, float spalte);
};

// What the page header and footer print of a property record.
ProposalHeading ProposalHeadingOf(CImmobilie& immobilie);

// The option lists of left- and right-aligned text lines, made once: the pages set thousands.
extern const std::string kTextLinks;  // "position {0 0}"
extern const std::string kTextRechts; // "position {100 0}"

// Each occurrence of from in text replaced by to, in one pass from the left: what a replacement
// forms is not searched again (core's ReplaceAll repeats until none is left). The pages turn the
// HTML marks of record texts into plain text with it.
std::string ReplaceEachOnce(std::string text, const std::string& from, const std::string& to);
