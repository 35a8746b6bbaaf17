#pragma once
// CPDF, the PDF document base of the real-estate library: a derived document writes its body in
// Pdf(); MakePdfFile runs header, body and footer through the PDF kit and writes the file into
// the private temporary folder. Pages bound with Assign write into the same kit object.

#include "platform/pdf/PDFlib.h"

#include <map>
#include <memory>
#include <string>

class CPDF
{
  public:
    CPDF();
    CPDF(const CPDF& other);
    CPDF& operator=(const CPDF& other);

    // Slot order matters to derived documents; do not reorder.
    virtual void Pdf();
    virtual void PdfDocumentHeader();
    virtual void PdfDocumentFooter();
    virtual void PdfPageHeader();
    virtual void PdfPageFooter(const char* url);
    virtual float nl(float f);
    virtual ~CPDF();

    // Writes "<name>.pdf" (or "<name>_0.pdf" ... "<name>_99.pdf" when that cannot be replaced)
    // into the private temporary folder and opens it when `open`. False after a message when
    // nothing could be written.
    bool MakePdfFile(const char* name, bool open);
    // The same file rules; documents written since the account sheets call this one.
    bool NewMakePdfFile(const char* name, bool open = true) { return MakePdfFile(name, open); }
    // Writes the document to standard output for a web server instead of a file. `header` is
    // sent in front of it; empty gives the plain content-type header.
    bool InternetOutput(const std::string& header);

    // Text from a first base line at (x, y) down, wrapped at the width and at line feeds, one
    // leading apart in the kit's current font; mode "left", "right", "center" or "justify";
    // feature "" prints, "blind" only measures. TiefstesY is lowered to the last line's y.
    void ShowBoxed(const std::string& text, float x, float y, float w, const char* mode, const char* feature);
    // The same into a box of height h below y; returns what did not fit.
    std::string ShowBoxed(const std::string& text, float x, float y, float w, float h, const char* mode,
                          const char* feature);
    // As the form with a height, and nothing is drawn outside the box.
    std::string ClipText(const std::string& text, float x, float y, float w, float h, const char* mode,
                         const char* feature);
    // Height the text takes in ShowBoxed: lines times the leading (0 for an empty text).
    float GetHeightWhenShowBoxed(const std::string& text, float x, float y, float w, const char* mode);
    float GetLowestY() const { return TiefstesY; }
    void SetLowestY(float y) { TiefstesY = y; }

    // A square check box with its lower left at (x, y), crossed when checked, the label right
    // of it in the current font.
    void Checkbox(float x, float y, const std::string& label = "", bool checked = false,
                  float linewidth = 1.0f);
    // Lines with a width and a colour of six hex digits ("000099").
    void Linie(float x1, float y1, float x2, float y2, float width = 1.0f, const char* colour = "000000");
    void Rechteck(float x, float y, float w, float h, float width = 1.0f, const char* colour = "000000");
    // A horizontal rule half the current font size below the current line.
    void LinieWaagrecht(float x1, float x2, float width = 1.0f, const char* colour = "000000");
    float HCenter() const { return (LinkerRand + RechterRand) / 2; }
    // Lays the letter paper over the whole page when the switch is on; an empty name takes the
    // document's letter paper (the second one after the first page, when set).
    void PrintBriefpapier(const std::string& file);
    // With the letter-paper switch on and no file named, takes the company's letter paper
    // ("STAMMDATEN Briefpapier", "... 2te Seite"); then loads each file once. A file that cannot
    // be read is named in one message and dropped, so the pages print plain. Call it after the
    // document header.
    void prepareLetterPaper();
    void SetBackgroundcolor(int r, int g, int b);
    // Fill and stroke colour of the letter paper (the background colour).
    void Briefpapierfarbe();
    // Regular and bold text in Arial's metrics instead of Helvetica.
    void LoadArial();

    // Write into the document's kit object and take over its page layout and position.
    void Assign(CPDF* doc);

    // Name of the file the last MakePdfFile wrote (empty when none).
    const std::string& GetFileName() const { return m_FileName; }

    PDFlib* PdfObjekt = nullptr;
    float Papierbreite = 595;
    float Papierhoehe = 842;
    float LinkerRand = 75;
    float RechterRand = 545;
    float UntererRand = 60; // the page footer writes no higher than this
    float Zeilenhoehe = 10;
    float Schriftgroesse = 10;
    float TextX = 75;
    float TextY = 700;
    float ErsteZeile = 700; // where the base page header starts the text
    int FontNormal = -1;
    int FontFett = -1;
    int FontProdukt = -1;
    bool Briefpapier = false;
    bool SeitennummerDrucken = true;
    std::string BriefpapierDatei;
    std::string BriefpapierDatei2;
    int Hintergrund[3] = {0, 0, 0};
    int Seitenzaehler = 0;
    float TiefstesY = 812;

  protected:
    // Handles of pictures loaded into the current document, shared with bound pages.
    std::shared_ptr<std::map<std::string, int>> m_Pictures;

  private:
    std::unique_ptr<PDFlib> m_Kit; // owned only by the document that opened it
    std::string m_FileName;

    bool buildDocument();
    void ensureFont();
    // The boxed text of ShowBoxed; with clip nothing is drawn outside the box.
    std::string boxed(const std::string& text, float x, float y, float w, float h, const char* mode,
                      const char* feature, bool clip);
    void strokeColour(const char* colour);
};
