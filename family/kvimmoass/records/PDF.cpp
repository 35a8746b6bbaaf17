/*
 * Draws text, lines, check boxes and letter paper onto PDF pages through a PDFlib object and
 * delivers the finished document as a file or on standard output. buildDocument runs the document
 * header, the derived body and the document footer in that order; MakePdfFile and InternetOutput
 * then fetch the buffer and write it. The drawing methods use PdfObjekt unchecked, so the header
 * or Assign must have run first. y grows upwards: TextY falls as a page fills, and TiefstesY keeps
 * the lowest base line reached. Copies and bound pages share the kit object and picture handles,
 * but the document that opened the kit owns it.
 */
#include "family/kvimmoass/records/PDF.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
const char* const kProductUrl = "https://www.korvane.de";

bool writeAll(int fd, const char* data, long size)
{
    // write() may take fewer bytes than asked, so the loop goes on with the remainder. On an error
    // part of the data may already be out; MakePdfFile then deletes its file.
    while (size > 0)
    {
        ssize_t n = write(fd, data, static_cast<size_t>(size));
        if (n < 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// A base name stays inside the temporary folder.
std::string safeBaseName(const char* name)
{
    // "a/b" becomes "a_b"; a null or empty name, "." and ".." become "Dokument".
    std::string base = name ? name : "";
    std::replace(base.begin(), base.end(), '/', '_');
    if (base.empty() || base == "." || base == "..")
        base = "Dokument";
    return base;
}

void hexColour(const char* colour, float& r, float& g, float& b)
{
    // "000099" is read as one hex number and split into bytes: red 0, green 0, blue 153 / 255 =
    // 0.6. Null gives black.
    unsigned long v = colour ? std::strtoul(colour, nullptr, 16) : 0;
    r = ((v >> 16) & 0xFF) / 255.0f;
    g = ((v >> 8) & 0xFF) / 255.0f;
    b = (v & 0xFF) / 255.0f;
}
} // namespace

CPDF::CPDF() : m_Pictures(std::make_shared<std::map<std::string, int>>()) {}

// The members start from their defaults, so m_Kit stays empty and the copy owns no kit object; the
// assignment then shares the picture map.
CPDF::CPDF(const CPDF& other)
{
    *this = other;
}

CPDF& CPDF::operator=(const CPDF& other)
{
    if (this == &other)
        return *this;
    // The copy writes into the same kit object but never owns it.
    PdfObjekt = other.PdfObjekt;
    Papierbreite = other.Papierbreite;
    Papierhoehe = other.Papierhoehe;
    LinkerRand = other.LinkerRand;
    RechterRand = other.RechterRand;
    UntererRand = other.UntererRand;
    Zeilenhoehe = other.Zeilenhoehe;
    Schriftgroesse = other.Schriftgroesse;
    TextX = other.TextX;
    TextY = other.TextY;
    ErsteZeile = other.ErsteZeile;
    FontNormal = other.FontNormal;
    FontFett = other.FontFett;
    FontProdukt = other.FontProdukt;
    Briefpapier = other.Briefpapier;
    SeitennummerDrucken = other.SeitennummerDrucken;
    BriefpapierDatei = other.BriefpapierDatei;
    BriefpapierDatei2 = other.BriefpapierDatei2;
    std::copy(std::begin(other.Hintergrund), std::end(other.Hintergrund), std::begin(Hintergrund));
    Seitenzaehler = other.Seitenzaehler;
    TiefstesY = other.TiefstesY;
    // The handles are valid only in the kit object that loaded them, so this map and PdfObjekt
    // must be taken over together.
    m_Pictures = other.m_Pictures;
    m_FileName = other.m_FileName;
    return *this;
}

// Frees the kit object when this document opened it; copies and pages bound to it must not draw
// afterwards.
CPDF::~CPDF() = default;

void CPDF::Pdf() {}

void CPDF::PdfDocumentHeader()
{
    // Each run opens a new kit object and frees the one before, so pages bound during an earlier
    // run have to be bound again.
    m_Kit = std::make_unique<PDFlib>();
    PdfObjekt = m_Kit.get();
    // A new map instead of a cleared one: the old handles mean nothing in the new kit object, and
    // copies still holding the old map are left alone.
    m_Pictures = std::make_shared<std::map<std::string, int>>();
    // The empty file name keeps the document in memory, where get_buffer fetches it after
    // end_document.
    PdfObjekt->begin_document("", "");
    PdfObjekt->set_info("Creator", "korvane");
    FontNormal = PdfObjekt->load_font("Helvetica", "host", "");
    FontFett = PdfObjekt->load_font("Helvetica-Bold", "host", "");
    FontProdukt = PdfObjekt->load_font("Helvetica-BoldOblique", "host", "");
    Seitenzaehler = 0;
}

void CPDF::PdfDocumentFooter()
{
    PdfObjekt->end_document("");
}

void CPDF::PdfPageHeader()
{
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    // Counted before the letter paper is laid, because PrintBriefpapier chooses the second sheet
    // by a count above 1.
    ++Seitenzaehler;
    // 0, 0, 0 means no background, so a black page cannot be asked for this way.
    if (Hintergrund[0] || Hintergrund[1] || Hintergrund[2])
    {
        Briefpapierfarbe();
        PdfObjekt->rect(0, 0, Papierbreite, Papierhoehe);
        PdfObjekt->fill();
        // Back to black, or the text that follows would be drawn in the background colour.
        PdfObjekt->setcolor("fillstroke", "rgb", 0, 0, 0, 0);
    }
    PrintBriefpapier("");
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    TextX = LinkerRand;
    TextY = ErsteZeile;
    TiefstesY = Papierhoehe - 30;
}

void CPDF::PdfPageFooter(const char* url)
{
    // The footer sits at the lower margin when the text ended above it (TextY 300 becomes 60);
    // text that already reached 45 pushes it one line further down, to 35 with a line height of
    // 10.
    if (TextY > UntererRand)
        TextY = UntererRand;
    else
        nl(1.0f);
    PdfObjekt->setfont(FontNormal, 8);
    if (SeitennummerDrucken)
        PdfObjekt->fit_textline("Seite " + std::to_string(Seitenzaehler), LinkerRand, TextY,
                                "position {0 0}");
    PdfObjekt->setfont(FontProdukt, 8);
    PdfObjekt->fit_textline("korvane", RechterRand, TextY, "position {100 0}");
    // The word is right-aligned, so it starts at RechterRand - w; the link area needs this width
    // to cover it with 2 points to spare on either side.
    float w = PdfObjekt->stringwidth("korvane", FontProdukt, 8);
    PdfObjekt->set_border_style("solid", 0);
    PdfObjekt->add_weblink(RechterRand - w - 2, TextY - 3, RechterRand + 2, TextY + 9,
                           url && *url ? url : kProductUrl);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    PdfObjekt->end_page();
}

float CPDF::nl(float f)
{
    // f counts line heights: nl(1.5) at a height of 10 lowers TextY by 15. No page break happens
    // here; the body has to compare TextY with its margin itself.
    TextY -= f * Zeilenhoehe;
    return TextY;
}

bool CPDF::buildDocument()
{
    // A kit exception thrown anywhere in header, body or footer ends the run here with one
    // message; exceptions of other types pass on to the caller.
    try
    {
        PdfDocumentHeader();
        Pdf();
        PdfDocumentFooter();
        return true;
    }
    catch (const PDFlib::Exception& e)
    {
        CString text;
        text.Format("Die PDF-Datei konnte nicht erstellt werden:\n%s", e.get_errmsg());
        AfxMessageBox(text, MB_ICONERROR);
        return false;
    }
}

bool CPDF::MakePdfFile(const char* name, bool open)
{
    // Cleared first, so that GetFileName stays empty after a failure and does not name the
    // previous file.
    m_FileName.clear();
    if (!buildDocument())
        return false;
    long size = 0;
    const char* data = PdfObjekt->get_buffer(&size);

    std::string dir = PrivateTempDir();
    if (dir.empty())
    {
        AfxMessageBox("Es gibt keinen privaten Ordner für temporäre Dateien.", MB_ICONERROR);
        return false;
    }
    std::string base = dir + "/" + safeBaseName(name);
    // -1 stands for the plain name, then come the suffixes _0 to _99: 101 tries in all.
    for (int n = -1; n < 100; ++n)
    {
        std::string path = base + (n < 0 ? "" : "_" + std::to_string(n)) + ".pdf";
        int fd = CreatePrivateFile(path, true);
        if (fd < 0)
            continue;
        bool ok = writeAll(fd, data, size);
        // close() stands first so that it runs even after a failed write; an error it reports
        // counts as a failed write too.
        ok = (close(fd) == 0) && ok;
        if (!ok)
        {
            // A partly written file is removed, and no further name is tried: only a failure to
            // create the file moves on to the next suffix.
            unlink(path.c_str());
            break;
        }
        m_FileName = path;
        // Without a program for it the user learns where the file is; it stays written.
        if (open)
            OpenWithDesktop(path);
        return true;
    }
    CString text;
    text.Format("Die PDF-Datei %s.pdf konnte nicht geschrieben werden.", base);
    AfxMessageBox(text, MB_ICONERROR);
    return false;
}

bool CPDF::InternetOutput(const std::string& header)
{
    if (!buildDocument())
        return false;
    long size = 0;
    const char* data = PdfObjekt->get_buffer(&size);
    // A header given by the caller is sent unchanged, so it must bring its own closing blank line.
    std::string head =
        header.empty()
            ? "Content-Type: application/pdf\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n"
            : header;
    bool ok = writeAll(STDOUT_FILENO, head.data(), static_cast<long>(head.size())) &&
              writeAll(STDOUT_FILENO, data, size);
    return ok;
}

void CPDF::ensureFont()
{
    // A font the caller has set stays in force; the normal font steps in only when none is
    // current.
    if (PdfObjekt->currentfont() < 0)
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CPDF::ShowBoxed(const std::string& text, float x, float y, float w, const char* mode,
                     const char* feature)
{
    ensureFont();
    bool blind = feature && std::string(feature) == "blind";
    // The 0 sets no limit on the number of lines.
    auto r = PdfObjekt->place_boxed(text, x, y, w, 0, mode ? mode : "left", blind);
    TiefstesY = std::min(TiefstesY, r.lastBaseline);
}

std::string CPDF::ShowBoxed(const std::string& text, float x, float y, float w, float h, const char* mode,
                            const char* feature)
{
    return boxed(text, x, y, w, h, mode, feature, false);
}

std::string CPDF::ClipText(const std::string& text, float x, float y, float w, float h, const char* mode,
                           const char* feature)
{
    return boxed(text, x, y, w, h, mode, feature, true);
}

std::string CPDF::boxed(const std::string& text, float x, float y, float w, float h, const char* mode,
                        const char* feature, bool clip)
{
    ensureFont();
    float lead = PdfObjekt->leading();
    // Only whole lines count: h 30 at a leading of 12 gives 2. The small addend keeps an exact fit
    // such as 36 / 12 from being rounded down to 2 by float error.
    size_t lines = lead > 0 ? static_cast<size_t>(std::floor(h / lead + 1e-4f)) : 0;
    // Not even one line fits, so the whole text goes back undrawn and TiefstesY stays as it is.
    if (lines == 0)
        return text;
    bool blind = feature && std::string(feature) == "blind";
    // The clip box reaches from one font size above the first base line down by its height, plus
    // room for descenders of the last line.
    float size = PdfObjekt->fontsize();
    // With size 10, y 700 and h 30 the box reaches from 677 up to 710.
    const PDFlib::ClipBox box{x, y + size - h - size * 0.3f, w, h + size * 0.3f};
    auto r = PdfObjekt->place_boxed(text, x, y, w, lines, mode ? mode : "left", blind, clip ? &box : nullptr);
    TiefstesY = std::min(TiefstesY, r.lastBaseline);
    return r.rest;
}

float CPDF::GetHeightWhenShowBoxed(const std::string& text, float x, float y, float w, const char* mode)
{
    ensureFont();
    if (text.empty())
        return 0;
    // Measured blind, with the same wrapping as the drawing call; unlike ShowBoxed this leaves
    // TiefstesY alone. Three lines at a leading of 12 give 36.
    auto r = PdfObjekt->place_boxed(text, x, y, w, 0, mode ? mode : "left", true);
    return static_cast<float>(r.lines) * PdfObjekt->leading();
}

void CPDF::Checkbox(float x, float y, const std::string& label, bool checked, float linewidth)
{
    const float side = 8;
    PdfObjekt->setlinewidth(linewidth);
    PdfObjekt->rect(x, y, side, side);
    PdfObjekt->stroke();
    if (checked)
    {
        // The two diagonals stop 1.5 short of the corners, which keeps the cross inside the frame.
        PdfObjekt->moveto(x + 1.5f, y + 1.5f);
        PdfObjekt->lineto(x + side - 1.5f, y + side - 1.5f);
        PdfObjekt->moveto(x + 1.5f, y + side - 1.5f);
        PdfObjekt->lineto(x + side - 1.5f, y + 1.5f);
        PdfObjekt->stroke();
    }
    PdfObjekt->setlinewidth(1);
    if (!label.empty())
    {
        ensureFont();
        PdfObjekt->fit_textline(label, x + side + 4, y + 1, "position {0 0}");
    }
}

void CPDF::strokeColour(const char* colour)
{
    float r, g, b;
    hexColour(colour, r, g, b);
    // Only the stroke colour changes, so text, which is filled, keeps its own.
    PdfObjekt->setcolor("stroke", "rgb", r, g, b, 0);
}

void CPDF::Linie(float x1, float y1, float x2, float y2, float width, const char* colour)
{
    PdfObjekt->setlinewidth(width);
    strokeColour(colour);
    PdfObjekt->moveto(x1, y1);
    PdfObjekt->lineto(x2, y2);
    PdfObjekt->stroke();
    // Black and width 1 are restored as fixed values; a stroke colour or width the caller had set
    // before is lost.
    PdfObjekt->setcolor("stroke", "rgb", 0, 0, 0, 0);
    PdfObjekt->setlinewidth(1);
}

void CPDF::Rechteck(float x, float y, float w, float h, float width, const char* colour)
{
    PdfObjekt->setlinewidth(width);
    strokeColour(colour);
    PdfObjekt->rect(x, y, w, h);
    PdfObjekt->stroke();
    PdfObjekt->setcolor("stroke", "rgb", 0, 0, 0, 0);
    PdfObjekt->setlinewidth(1);
}

void CPDF::LinieWaagrecht(float x1, float x2, float width, const char* colour)
{
    // Before any font is set the kit's size is not positive, so the document's size is used. TextY
    // 700 at size 10 puts the rule at 695.
    float size = PdfObjekt->fontsize() > 0 ? PdfObjekt->fontsize() : Schriftgroesse;
    float y = TextY - size / 2;
    Linie(x1, y, x2, y, width, colour);
}

void CPDF::PrintBriefpapier(const std::string& file)
{
    if (!Briefpapier)
        return;
    std::string name = file;
    if (name.empty())
        name = Seitenzaehler > 1 && !BriefpapierDatei2.empty() ? BriefpapierDatei2 : BriefpapierDatei;
    if (name.empty())
        return;
    auto known = m_Pictures->find(name);
    // The handle is looked up by file name and stored even when loading failed, so a missing file
    // is not tried again on each page.
    int image = known != m_Pictures->end() ? known->second : PdfObjekt->load_image("auto", name, "");
    (*m_Pictures)[name] = image;
    if (image < 0)
        return; // a missing letter paper leaves the page plain
    char options[96];
    // "entire" stretches the picture to the full page, whatever its proportions.
    std::snprintf(options, sizeof options, "boxsize {%.2f %.2f} fitmethod entire", Papierbreite, Papierhoehe);
    PdfObjekt->fit_image(image, 0, 0, options);
}

void CPDF::prepareLetterPaper()
{
    if (!Briefpapier)
        return;
    // Files named by the document win: the company's pair is fetched only when no first sheet is
    // set, and then replaces both names.
    if (BriefpapierDatei.empty())
    {
        CGlobal firma;
        BriefpapierDatei = firma.GetText("STAMMDATEN Briefpapier");
        BriefpapierDatei2 = firma.GetText("STAMMDATEN Briefpapier 2te Seite");
    }
    for (std::string* datei : {&BriefpapierDatei, &BriefpapierDatei2})
    {
        // Needs the map and kit object of the current run, which is why the document header has to
        // come first.
        if (datei->empty() || m_Pictures->count(*datei))
            continue;
        const int bild = PdfObjekt->load_image("auto", *datei, "");
        if (bild >= 0)
        {
            (*m_Pictures)[*datei] = bild;
            continue;
        }
        AfxMessageBox(Format("Das Briefpapier \"%s\" kann nicht gelesen werden.", datei->c_str()).c_str(),
                      MB_ICONWARNING);
        // When both names are the same unreadable file, the second is cleared along with the
        // first, so the user gets one message. The comparison must come before the first name is
        // cleared.
        if (&BriefpapierDatei2 != datei && BriefpapierDatei2 == *datei)
            BriefpapierDatei2.clear();
        datei->clear();
    }
}

void CPDF::SetBackgroundcolor(int r, int g, int b)
{
    Hintergrund[0] = r;
    Hintergrund[1] = g;
    Hintergrund[2] = b;
}

void CPDF::Briefpapierfarbe()
{
    PdfObjekt->setcolor("fillstroke", "rgb", Hintergrund[0] / 255.0f, Hintergrund[1] / 255.0f,
                        Hintergrund[2] / 255.0f, 0);
}

void CPDF::LoadArial()
{
    // Replaces the handles set by PdfDocumentHeader, so it has to come after it; the current font
    // changes only at the next setfont.
    FontNormal = PdfObjekt->load_font("Arial", "host", "");
    FontFett = PdfObjekt->load_font("Arial,Bold", "host", "");
}

void CPDF::Assign(CPDF* doc)
{
    // The letter-paper switch stays the page's own; everything else follows the document.
    PdfObjekt = doc->PdfObjekt;
    // Layout and position are copied as they stand now: later moves of TextY on one side are not
    // seen by the other.
    Papierbreite = doc->Papierbreite;
    Papierhoehe = doc->Papierhoehe;
    LinkerRand = doc->LinkerRand;
    RechterRand = doc->RechterRand;
    UntererRand = doc->UntererRand;
    Zeilenhoehe = doc->Zeilenhoehe;
    Schriftgroesse = doc->Schriftgroesse;
    TextX = doc->TextX;
    TextY = doc->TextY;
    ErsteZeile = doc->ErsteZeile;
    TiefstesY = doc->TiefstesY;
    FontNormal = doc->FontNormal;
    FontFett = doc->FontFett;
    FontProdukt = doc->FontProdukt;
    Seitenzaehler = doc->Seitenzaehler;
    SeitennummerDrucken = doc->SeitennummerDrucken;
    BriefpapierDatei = doc->BriefpapierDatei;
    BriefpapierDatei2 = doc->BriefpapierDatei2;
    std::copy(std::begin(doc->Hintergrund), std::end(doc->Hintergrund), std::begin(Hintergrund));
    m_Pictures = doc->m_Pictures;
}
