#pragma once
// Rows and blocks of the list pages: labelled amounts in a fixed two-column money layout,
// titles, text, rules and blank lines, grouped into blocks that share the free height of a page.

#include "core/Money.h"

#include <string>
#include <vector>

class CImmoassPDF;
class PDFBlock;

enum PDFROW_TYPE : int
{
    PDFROW_TITLE = 0,
    PDFROW_TITLE_FULLLINE = 1,
    PDFROW_TEXT = 2,
    PDFROW_BOLD_ROW = 3,
    PDFROW_ROW = 4,
    PDFROW_BOLD = 5,
    PDFROW_BOLD_WITH_TEXT = 6,
    PDFROW_ROW_WITH_TEXT = 7,
    PDFROW_TIGHT = 8,
    PDFROW_LINE = 9,
    PDFROW_MONEY_LINE = 10,
    PDFROW_MONEY_DOUBLE_LINE = 11,
    PDFROW_BLANK = 12,
};

// Stored as an int: values other than the two named ones are legal and keep the row.
enum PDFROW_SHOW_TYPE : int
{
    PDFROW_HIDE_ZERO = 0,
    PDFROW_SHOW_ZERO = 1,
};

enum PDFBLOCK_ORIENTATION : int
{
    PDFBLOCK_TOP = 0,
    PDFBLOCK_CENTER = 1,
    PDFBLOCK_BOTTOM = 2,
};

class PDFRow
{
  public:
    PDFRow();
    PDFRow(const PDFRow& other) = default;
    PDFRow(PDFRow&& other) noexcept = default;
    // Copies everything but the block the row belongs to.
    PDFRow& operator=(const PDFRow& other);

    void Print();
    void SetPrintColorOn();
    void SetPrintColorOff();
    void PrintClipLine();

    PDFROW_TYPE Typ = PDFROW_BLANK;
    PDFROW_SHOW_TYPE Anzeige = PDFROW_HIDE_ZERO;
    CMoney Wert;
    std::string Text;
    std::string Zusatz;
    char Textausrichtung[12];
    float Hoehe = 1.0f;
    float Groesse = 0;
    bool Fett = false;
    PDFBlock* Block = nullptr;
    unsigned long Farbe = 0; // red in the low byte, then green, then blue; 0 = black

    // "0,--" for a shown zero, else whole euros (empty for zero).
    std::string AmountText() const;
};

class PDFBlock
{
  public:
    explicit PDFBlock(CImmoassPDF* doc);
    PDFBlock(const PDFBlock& other) = default;
    PDFBlock(PDFBlock&& other) noexcept = default;
    PDFBlock& operator=(const PDFBlock& other) = default;
    PDFBlock& operator=(PDFBlock&& other) noexcept = default;
    virtual ~PDFBlock() = default;

    // Money rows: the page's line height when added, 0 when a hidden zero left them out.
    float AddRow(std::string label, CMoney amount, PDFROW_SHOW_TYPE show, unsigned long colour = 0);
    float AddRow(std::string label, CMoney amount, std::string text, PDFROW_SHOW_TYPE show,
                 unsigned long colour = 0);
    float AddBoldRow(std::string label, CMoney amount, std::string text, PDFROW_SHOW_TYPE show);
    float AddTightRow(std::string label, CMoney amount, PDFROW_SHOW_TYPE show);
    // Wrapped text over the full width.
    void AddRow(std::string text, bool bold, float size, const char* alignment);
    void AddTitle(std::string text, PDFROW_TYPE kind);
    void AddLine();
    void AddMoneyLine();
    void AddMoneyDoubleLine();
    void AddBlankRow(float lines);

    virtual float Height();
    void Print();
    void SetTotalHeight(float height) { Gesamthoehe = height; }

    CImmoassPDF* Dokument;
    std::string Einheit = "EUR";
    PDFBLOCK_ORIENTATION Ausrichtung = PDFBLOCK_TOP;
    float Hoehe = 0;
    float ClipAnfangY = 0;
    float ClipEndeY = 0;
    void (*DruckFunktion)(PDFBlock*) = nullptr;
    float (*HoehenFunktion)(PDFBlock*) = nullptr;
    std::vector<PDFRow> Zeilen;
    float Gesamthoehe = 0;

  private:
    friend class PDFPrintBlock;
    PDFRow& neueZeile(PDFROW_TYPE typ);
    // The new money row, or nullptr when its zero is hidden.
    PDFRow* geldZeile(PDFROW_TYPE typ, const CMoney& amount, PDFROW_SHOW_TYPE show);
    float wrappedExtra(const PDFRow& row);
    // Whether Height sets rows of text blind (and leaves the regular font behind).
    bool misstZeilen() const;
    // Print with the height Height() gives now.
    void drucken(float hoehe);
};

class PDFPrintBlock
{
  public:
    // Appends a copy of the block as it is now; rows added to it later are not printed.
    void AddBlock(PDFBlock& block, PDFBLOCK_ORIENTATION orientation);
    // The same for a block its caller has done with: its rows are moved, not copied. They still
    // belong to the caller's block, which keeps its settings (document, unit) for them.
    void AddBlock(PDFBlock&& block, PDFBLOCK_ORIENTATION orientation);
    // Prints the blocks top to bottom, stretched to fill the page down to the footer zone.
    void Print();

    std::vector<PDFBlock> Bloecke;
};
