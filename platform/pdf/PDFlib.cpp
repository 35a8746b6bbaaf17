/*
 * Implements the kit's drawing calls on top of libharu. A document runs from begin_document
 * through begin_page and end_page to end_document, which keeps the finished bytes for get_buffer
 * and also writes them to a file if one was named. Text arrives as UTF-8, is converted to code
 * page 1252 in a shared buffer, measured with cached advances, placed, and drawn through drawText,
 * which leaves its text object open for the next text. libharu reports errors through a callback
 * that records them, and check turns the record into an exception. Fonts, images and bookmarks are
 * handed out as integer handles.
 */
#include "platform/pdf/PDFlib.h"

#include "platform/afxbase/CodePage.h"
#include "platform/pdf/OptionList.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A loaded font with the metrics read from libharu, in thousandths of the font size. Its index in
// Impl::fonts is the handle that callers hold.
struct FontEntry
{
    HPDF_Font font = nullptr;
    GlyphWidths widths{};
    float capHeight = 700; // thousandths of the size
    float ascender = 750;
    float descender = -250;
    // Helvetica or Helvetica-Bold: the faces whose outlines insideAdvance describes.
    bool helvetica = false;
};

// A loaded picture. Closing one clears the open flag and keeps the entry, because the index in
// Impl::images is the caller's handle and later handles must not shift.
struct ImageEntry
{
    HPDF_Image image = nullptr;
    bool open = false;
    double resy = 0; // vertical resolution in dpi the file names, 0 when it names none
};

// Must name the same character set that toCp1252 produces, since the converted bytes go into the
// page as they are.
const char* const kEncoding = "WinAnsiEncoding";

std::string lower(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The comparison is exact, including case. A name that fails here goes on to the TrueType lookup,
// so "helvetica" in lowercase is not taken as a built-in font.
bool isBase14(const std::string& name)
{
    static const char* const names[] = {
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
        "Symbol",      "ZapfDingbats"};
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) !=
           std::end(names);
}

// The Windows TrueType faces the documents name, set in the Liberation face of equal metrics.
std::string liberationFile(const std::string& fontname)
{
    // Both face names and Windows file names are understood. "arialbi.ttf" starts with "arial" and
    // is listed as bold and as italic, which gives "LiberationSans-BoldItalic.ttf". A family not
    // known here returns an empty string, which load_font reports as a missing font.
    std::string n = lower(fontname);
    std::string family;
    if (n.rfind("arial", 0) == 0)
        family = "LiberationSans";
    else if (n.rfind("times new roman", 0) == 0 || n.rfind("timesnewroman", 0) == 0 ||
             n.rfind("times", 0) == 0)
        family = "LiberationSerif";
    else if (n.rfind("courier new", 0) == 0 || n.rfind("couriernew", 0) == 0 || n.rfind("cour", 0) == 0)
        family = "LiberationMono";
    else
        return {};
    bool bold = n.find("bold") != std::string::npos || n == "arialbd.ttf" || n == "arialbi.ttf" ||
                n == "timesbd.ttf" || n == "courbd.ttf";
    bool italic = n.find("italic") != std::string::npos || n.find("oblique") != std::string::npos ||
                  n == "ariali.ttf" || n == "arialbi.ttf";
    std::string style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    return family + "-" + style + ".ttf";
}

// Looks for the file directly in each directory, without descending into subdirectories, and
// returns the first match. An empty result means it was found nowhere.
std::string findFontFile(const std::string& file)
{
    std::vector<std::filesystem::path> dirs = {"/usr/share/fonts/truetype/liberation",
                                               "/usr/share/fonts/truetype/liberation2",
                                               "/usr/share/fonts/liberation", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"))
        dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    for (const auto& d : dirs)
    {
        // The overload with an error code makes a missing or unreadable directory count as "not
        // here" instead of throwing.
        std::error_code ec;
        auto p = d / file;
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

// False means the file could not be opened. An empty file returns true with an empty vector, which
// the format checks in load_image then turn down.
bool readFile(const std::string& name, std::vector<unsigned char>& out)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The lower left corner at which an object is drawn, and the factor applied to its own size.
struct Placement
{
    float x, y, scale;
};

// The kit's boxsize/position/fitmethod/scale options, read once per option list.
struct FitOptions
{
    enum Method
    {
        NoFit, // also "entire", which only pictures know
        Meet,
        Auto,
        Slice,
        Clip
    };
    bool valid = true;
    float positionX = 0, positionY = 0; // percent
    float scale = 1;
    bool hasBox = false;
    float boxW = 0, boxH = 0;
    Method method = NoFit;
    bool entire = false; // fitmethod written exactly "entire"
};

// Missing or non-numeric options keep the defaults of FitOptions, because Numbers then returns an
// empty vector. The result holds no reference to the list, so fit_textline can cache it.
FitOptions readFitOptions(const OptionList& opts)
{
    FitOptions f;
    f.valid = opts.IsValid();
    auto pos = opts.Numbers("position");
    // A single number sets both axes, so "position 50" centres horizontally and vertically.
    if (pos.size() == 1)
        f.positionX = f.positionY = static_cast<float>(pos[0]);
    else if (pos.size() >= 2)
        f.positionX = static_cast<float>(pos[0]), f.positionY = static_cast<float>(pos[1]);
    auto sc = opts.Numbers("scale");
    // A scale of zero or less is ignored and 1 stays in force, so the object cannot vanish or be
    // mirrored.
    if (!sc.empty() && sc[0] > 0)
        f.scale = static_cast<float>(sc[0]);
    auto box = opts.Numbers("boxsize");
    if (box.size() >= 2)
    {
        f.hasBox = true;
        f.boxW = static_cast<float>(box[0]);
        f.boxH = static_cast<float>(box[1]);
    }
    std::string method = lower(opts.Get("fitmethod", "nofit"));
    f.method = method == "meet"    ? FitOptions::Meet
               : method == "auto"  ? FitOptions::Auto
               : method == "slice" ? FitOptions::Slice
               : method == "clip"  ? FitOptions::Clip
                                   : FitOptions::NoFit;
    f.entire = opts.Get("fitmethod") == "entire";
    return f;
}

// Where an object of size (w, h) goes for the kit's boxsize/position/fitmethod options.
Placement place(const FitOptions& opts, float x, float y, float w, float h, float& boxW, float& boxH,
                bool& clip)
{
    // The position percentage shares out the free space of the box: 0 is left or bottom, 50 the
    // middle, 100 right or top. An object of 200 x 100 with meet in a box of 100 x 100 at position
    // 50 gets scale 0.5 and lands at x + 0, y + 25.
    const float px = opts.positionX, py = opts.positionY;
    float scale = opts.scale;
    boxW = boxH = 0;
    clip = false;
    if (opts.hasBox)
    {
        boxW = opts.boxW;
        boxH = opts.boxH;
        float sw = w * scale, sh = h * scale;
        // Auto leaves an object alone while its scaled size fits the box and otherwise acts as
        // meet. Both then work from the unscaled size, so the scale option is replaced, not
        // multiplied.
        if (opts.method == FitOptions::Meet || (opts.method == FitOptions::Auto && (sw > boxW || sh > boxH)))
        {
            float fx = w > 0 ? boxW / w : 1, fy = h > 0 ? boxH / h : 1;
            // The smaller ratio keeps the whole object inside the box. A side of zero length has
            // no ratio, so the other side decides alone; empty text, for example, has width 0 and
            // takes its scale from the height.
            scale = (h > 0 && w > 0) ? std::min(fx, fy) : (w > 0 ? fx : fy);
        }
        else if (opts.method == FitOptions::Slice)
        {
            // The larger ratio fills the box in both directions and what sticks out is clipped.
            // For 200 x 100 in a box of 100 x 100 that is max(0.5, 1) = 1, and half the width is
            // cut off.
            scale = std::max(w > 0 ? boxW / w : 1, h > 0 ? boxH / h : 1);
            clip = true;
        }
        else if (opts.method == FitOptions::Clip)
            clip = true;
        return {x + (boxW - w * scale) * px / 100.0f, y + (boxH - h * scale) * py / 100.0f, scale};
    }
    // Without a box the position names the point of the object that sits on (x, y): position 50
    // moves an object 200 wide left by 100.
    return {x - w * scale * px / 100.0f, y - h * scale * py / 100.0f, scale};
}

// The vertical resolution in dpi a JPEG (JFIF header) or PNG (pHYs chunk) names; 0 without one.
double verticalResolution(const std::vector<unsigned char>& b)
{
    // Both readers are big-endian and return 0 when the bytes would lie beyond the end of the
    // data.
    auto be16 = [&](size_t i) { return i + 1 < b.size() ? unsigned(b[i]) << 8 | b[i + 1] : 0u; };
    auto be32 = [&](size_t i) { return i + 3 < b.size() ? be16(i) << 16 | be16(i + 2) : 0u; };
    // The range compared is five bytes long, so it takes in the zero byte that ends the JFIF mark.
    // The size test covers the density fields read below.
    if (b.size() > 18 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && b[3] == 0xE0 &&
        std::equal(b.begin() + 6, b.begin() + 11, "JFIF"))
    {
        const unsigned einheit = b[13], y = be16(16);
        // Unit 1 is dots per inch and unit 2 dots per centimetre: 118 per centimetre gives 299.72
        // dpi. Other units state only an aspect ratio, hence 0.
        return einheit == 1 ? y : einheit == 2 ? y * 2.54 : 0;
    }
    // PNG chunks follow the 8-byte signature, each made of a 4-byte length, a 4-byte type, the
    // data and a 4-byte checksum, so a chunk takes 12 bytes more than its data.
    if (b.size() > 8 && b[0] == 0x89 && b[1] == 'P')
        for (size_t i = 8; i + 12 <= b.size();)
        {
            const unsigned laenge = be32(i);
            // In a pHYs chunk the vertical density is at data offset 4 and the unit at offset 8,
            // which are i + 12 and i + 16 here. Unit 1 means per metre: 2835 * 0.0254 is about 72
            // dpi.
            if (std::equal(b.begin() + long(i) + 4, b.begin() + long(i) + 8, "pHYs") && laenge >= 9 &&
                i + 17 <= b.size())
                return b[i + 16] == 1 ? be32(i + 12) * 0.0254 : 0;
            // A length that points past the end of the data stops the walk. The loop condition
            // keeps the subtraction from going below zero.
            if (laenge > b.size() - i - 12)
                break;
            i += 12 + laenge;
        }
    return 0;
}

// Tests for the start-of-image marker, FF D8, that begins a JPEG.
bool looksLikeJpeg(const std::vector<unsigned char>& b)
{
    return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8;
}
bool looksLikePng(const std::vector<unsigned char>& b)
{
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() > 8 && std::memcmp(b.data(), sig, 8) == 0;
}
} // namespace


// All state of one document. begin_document replaces the contents as a whole, so a field added
// here starts again from its initialiser with each document.
struct PDFlib::Impl
{
    // Owned here by hand: freed in the destructor and before begin_document overwrites this
    // struct.
    HPDF_Doc doc = nullptr;
    // Null outside begin_page and end_page, which is what requirePage tests. The document owns the
    // page.
    HPDF_Page page = nullptr;
    std::string filename;
    bool inDocument = false;
    // The finished document; not a vector, whose clearing of megabytes the read overwrites.
    std::unique_ptr<unsigned char[]> buffer;
    size_t bufferSize = 0;

    // The first error since the last check or reset; 0 means none.
    HPDF_STATUS error = 0;
    HPDF_STATUS detail = 0;

    // Grows until the next document, so a font handle, which is an index into it, stays good until
    // then.
    std::vector<FontEntry> fonts;
    std::map<std::string, int> fontByKey;
    std::map<std::string, std::string> ttfNames; // file -> name inside the document
    std::vector<ImageEntry> images;
    // Bookmark handles are the index plus one, which leaves 0 free to mean the top level.
    std::vector<HPDF_Outline> outlines;
    // Virtual files by name. load_image looks here before it turns to the disk.
    std::map<std::string, std::vector<unsigned char>> pvf;
    // Option lists of text lines as parsed before: a table gives the same few for every cell.
    std::map<std::string, FitOptions, std::less<>> lineOptions;
    // Points into lineOptions. Map nodes stay put when others are inserted, but clearing the map
    // ends them, so fit_textline sets this pointer anew right after it may have cleared.
    const std::pair<const std::string, FitOptions>* lastLineOptions = nullptr;

    // The current text position, where show draws next.
    float textX = 0, textY = 0;
    std::vector<LineSpan> lines;

    // The advances of the last fonts and sizes measured with.
    struct SizedFont
    {
        // No font has the handle -1, so an unused slot cannot match a request.
        int font = -1;
        float size = 0;
        Advances advances;
    };
    std::array<SizedFont, 8> sized;
    size_t sizedNext = 0;
    size_t sizedLast = 0; // the one asked for last
    // Returns the width table for a font and size, looking first at the slot used last, then at
    // the others, and scaling a new one if none matches. The reference is good only until its slot
    // is reused, so callers pass it straight on.
    const Advances& advances(int font, float size)
    {
        if (sized[sizedLast].font == font && sized[sizedLast].size == size)
            return sized[sizedLast].advances;
        for (size_t i = 0; i < sized.size(); ++i)
            if (sized[i].font == font && sized[i].size == size)
            {
                sizedLast = i;
                return sized[i].advances;
            }
        // Slots are refilled in turn: with eight of them, the ninth different font and size
        // overwrites the first.
        sizedLast = sizedNext++ % sized.size();
        SizedFont& s = sized[sizedLast];
        s.font = font;
        s.size = size;
        s.advances = ScaleWidths(fonts[static_cast<size_t>(font)].widths, size);
        return s.advances;
    }
    // The text of the current call in code page 1252, its storage reused (never longer than
    // the UTF-8 text).
    std::vector<char> converted = std::vector<char>(256);

    // The view points into the shared buffer, so the next conversion overwrites it. Methods that
    // already hold converted text pass it to showText or placeText and do not convert again.
    std::string_view toCp1252(std::string_view utf8)
    {
        // Growing to at least double the size keeps a run of slowly longer texts from reallocating
        // at each call.
        if (converted.size() < utf8.size())
            converted.resize(std::max(utf8.size(), 2 * converted.size()));
        return {converted.data(), Utf8ToCp1252Into(utf8, converted.data())};
    }
    // The text of one drawing call, ending in a zero byte as the library takes it.
    std::string drawn;
    float leading = -1; // < 0: the font size
    int rendering = 0;
    float borderWidth = 1;
    float pageWidth = 0, pageHeight = 0;
    int pages = 0; // begun in this document

    // Texts in a row share one text object: most of a table's content would otherwise be the
    // operators that begin and end one per cell. Anything that is no text ends it first.
    void endText()
    {
        // Asks the page for its mode instead of keeping a flag, so it can be called at any time,
        // also without a page or with no text object open.
        if (page && HPDF_Page_GetGMode(page) == HPDF_GMODE_TEXT_OBJECT)
            HPDF_Page_EndText(page);
    }

    // libharu calls this when an operation fails. It returns normally, so the failing call returns
    // too and the exception is thrown later by check, outside the library's own code.
    static void onError(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        // Keeps the first error, since those that follow are often mere consequences of it.
        if (self->error == 0)
        {
            self->error = error_no;
            self->detail = detail_no;
        }
    }
};

PDFlib::PDFlib() : m(std::make_unique<Impl>()) {}

PDFlib::~PDFlib()
{
    if (m->doc)
        HPDF_Free(m->doc);
}

// Belongs after each group of libharu calls. An error left unchecked would be reported under the
// name of a later method.
void PDFlib::check(const char* api)
{
    if (m->error != 0)
        fail(api);
}

// Copies the codes before clearing them, then resets libharu's own error state as well. Otherwise
// the library would go on refusing work and the next check would throw again for the old error.
void PDFlib::fail(const char* api)
{
    int code = static_cast<int>(m->error);
    int detail = static_cast<int>(m->detail);
    m->error = m->detail = 0;
    if (m->doc)
        HPDF_ResetError(m->doc);
    char text[160];
    std::snprintf(text, sizeof text, "%s: PDF-Fehler 0x%04X (Detail %d)", api, code, detail);
    throw Exception(code, api, text);
}

void PDFlib::requirePage(const char* api) const
{
    if (!m->page)
        throw Exception(2100, api, std::string(api) + ": Funktion nur innerhalb einer Seite erlaubt");
}

// Starts over: fonts, images, virtual files, leading and the previous buffer all go, and handles
// from the former document no longer hold.
int PDFlib::begin_document(const std::string& filename, const std::string& /*optlist*/)
{
    if (m->doc)
        HPDF_Free(m->doc);
    *m = Impl();
    // The Impl itself is the user pointer that onError receives. The assignment above replaces its
    // contents and not its address, and the address must stay the same while the document lives.
    m->doc = HPDF_NewEx(&Impl::onError, nullptr, nullptr, 0, m.get());
    if (!m->doc)
        throw Exception(1000, "begin_document", "begin_document: kein Speicher");
    HPDF_SetCompressionMode(m->doc, HPDF_COMP_ALL);
    check("begin_document");
    m->filename = filename;
    m->inDocument = true;
    m_font = -1;
    m_fontSize = 0;
    return 1;
}

// Closes an open page, saves into libharu's memory stream and copies that stream into the buffer
// get_buffer hands out.
void PDFlib::end_document(const std::string& /*optlist*/)
{
    if (!m->inDocument)
        throw Exception(2100, "end_document", "end_document: kein Dokument geöffnet");
    if (m->page)
        end_page();
    // Readers refuse a page tree without a page: a document that printed nothing still
    // opens, as one blank A4 page.
    if (m->pages == 0)
    {
        begin_page(595, 842);
        end_page();
    }
    HPDF_SaveToStream(m->doc);
    check("end_document");
    HPDF_UINT32 size = HPDF_GetStreamSize(m->doc);
    // At least one byte is allocated, so the pointer is not null even when the stream is empty.
    m->buffer.reset(new unsigned char[size > 0 ? size : 1]);
    // In and out: the call takes the room available and puts back the number of bytes it read.
    HPDF_UINT32 got = size;
    if (size > 0)
        HPDF_ReadFromStream(m->doc, m->buffer.get(), &got);
    // libharu reports the end of its stream as an error; the bytes are complete.
    m->error = m->detail = 0;
    HPDF_ResetError(m->doc);
    m->bufferSize = std::min<size_t>(got, size);
    // Set before the file is written, so when writing fails the document is finished all the same
    // and its bytes remain available from get_buffer.
    m->inDocument = false;
    if (!m->filename.empty())
    {
        std::ofstream out(m->filename, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m->buffer.get()),
                  static_cast<std::streamsize>(m->bufferSize));
        if (!out)
            throw Exception(1101, "end_document",
                            "end_document: Datei kann nicht geschrieben werden: " + m->filename);
    }
}

// The memory stays with this object and is replaced by the next end_document or begin_document, so
// callers must copy what they want to keep. Before end_document the size is 0 and the pointer
// null.
const char* PDFlib::get_buffer(long* size) const
{
    *size = static_cast<long>(m->bufferSize);
    return reinterpret_cast<const char*>(m->buffer.get());
}

// Keys are matched exactly, including case; one that is not in the table throws.
void PDFlib::set_info(const std::string& key, const std::string& value)
{
    static const std::map<std::string, HPDF_InfoType> keys = {{"Author", HPDF_INFO_AUTHOR},
                                                              {"Creator", HPDF_INFO_CREATOR},
                                                              {"Title", HPDF_INFO_TITLE},
                                                              {"Subject", HPDF_INFO_SUBJECT},
                                                              {"Keywords", HPDF_INFO_KEYWORDS}};
    auto it = keys.find(key);
    if (it == keys.end())
        throw Exception(2500, "set_info", "set_info: unbekannter Schlüssel " + key);
    HPDF_SetInfoAttr(m->doc, it->second, Utf8ToCp1252(value).c_str());
    check("set_info");
}

void PDFlib::begin_page(float width, float height)
{
    if (!m->inDocument)
        throw Exception(2100, "begin_page", "begin_page: kein Dokument geöffnet");
    m->page = HPDF_AddPage(m->doc);
    check("begin_page");
    // Counted so that end_document can tell whether it has to add a blank page.
    ++m->pages;
    HPDF_Page_SetWidth(m->page, width);
    HPDF_Page_SetHeight(m->page, height);
    check("begin_page");
    m->pageWidth = width;
    m->pageHeight = height;
    m->textX = m->textY = 0;
}

void PDFlib::end_page()
{
    requirePage("end_page");
    // The page must not be left with its text object open, and endText needs the page pointer, so
    // this comes before it is cleared.
    m->endText();
    m->page = nullptr;
    check("end_page");
}

// Returns the handle of a font, loading it on first use. Built-in names go to libharu directly,
// others through the Liberation face of the same family. The metrics are read once here and later
// measuring works from the copy.
int PDFlib::load_font(const std::string& fontname, const std::string& encoding,
                      const std::string& /*optlist*/)
{
    // The encoding is checked but not otherwise used: text fonts get kEncoding whichever accepted
    // name was passed.
    std::string enc = lower(encoding);
    if (!enc.empty() && enc != "winansi" && enc != "host" && enc != "auto" && enc != "iso8859-1" &&
        enc != "cp1252" && enc != "builtin")
        throw Exception(2600, "load_font", "load_font: Kodierung nicht unterstützt: " + encoding);
    auto known = m->fontByKey.find(fontname);
    if (known != m->fontByKey.end())
        return known->second;

    HPDF_Font font = nullptr;
    if (isBase14(fontname))
    {
        // The two symbol fonts have character sets of their own, so they are requested without an
        // encoding.
        bool symbolic = fontname == "Symbol" || fontname == "ZapfDingbats";
        font = HPDF_GetFont(m->doc, fontname.c_str(), symbolic ? nullptr : kEncoding);
    }
    else
    {
        std::string file = liberationFile(fontname);
        std::string path = file.empty() ? std::string() : findFontFile(file);
        if (path.empty())
            throw Exception(2602, "load_font", "load_font: Schrift nicht gefunden: " + fontname);
        // Several names can lead to one file, such as "Arial" and "arial.ttf". The file is loaded
        // once and its name inside the document reused, while each font name still gets its own
        // handle.
        auto name = m->ttfNames.find(path);
        if (name == m->ttfNames.end())
        {
            const char* loaded = HPDF_LoadTTFontFromFile(m->doc, path.c_str(), HPDF_TRUE);
            check("load_font");
            name = m->ttfNames.emplace(path, loaded ? loaded : "").first;
        }
        font = HPDF_GetFont(m->doc, name->second.c_str(), kEncoding);
    }
    check("load_font");
    if (!font)
        throw Exception(2602, "load_font", "load_font: Schrift nicht gefunden: " + fontname);

    FontEntry entry;
    entry.font = font;
    entry.helvetica = fontname == "Helvetica" || fontname == "Helvetica-Bold";
    // Measuring through the library also marks each byte as used in a TrueType face.
    for (int c = 1; c < 256; ++c)
    {
        const HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
        // Byte 0 is left out of the loop and keeps width 0.
        entry.widths[c] = static_cast<float>(HPDF_Font_TextWidth(font, &b, 1).width);
    }
    entry.capHeight = static_cast<float>(HPDF_Font_GetCapHeight(font));
    entry.ascender = static_cast<float>(HPDF_Font_GetAscent(font));
    entry.descender = static_cast<float>(HPDF_Font_GetDescent(font));
    // A font that states no capital height borrows its ascender, or 700 as a last resort, because
    // fit_textline uses this value as the height of its text box.
    if (entry.capHeight <= 0)
        entry.capHeight = entry.ascender > 0 ? entry.ascender : 700;
    check("load_font");
    m->fonts.push_back(entry);
    int handle = static_cast<int>(m->fonts.size()) - 1;
    m->fontByKey[fontname] = handle;
    return handle;
}

// Only remembers the choice. The page learns of it in applyFont when text is drawn, so a font can
// be set and measured with before a page is begun.
void PDFlib::setfont(int font, float fontsize)
{
    if (font < 0 || font >= static_cast<int>(m->fonts.size()))
        throw Exception(2101, "setfont", "setfont: ungültige Schrift");
    if (fontsize <= 0)
        throw Exception(2102, "setfont", "setfont: Schriftgröße muss größer als 0 sein");
    m_font = font;
    m_fontSize = fontsize;
}

void PDFlib::applyFont(const char* api)
{
    requirePage(api);
    if (m_font < 0)
        throw Exception(2103, api, std::string(api) + ": keine Schrift gesetzt");
    // Mostly the page has the font already: a table sets it for every cell.
    const HPDF_Font f = m->fonts[m_font].font;
    // The page is asked, not a copy kept here, because restore also brings back the font that was
    // set before save.
    if (HPDF_Page_GetCurrentFont(m->page) == f && HPDF_Page_GetCurrentFontSize(m->page) == m_fontSize)
        return;
    HPDF_Page_SetFontAndSize(m->page, f, m_fontSize);
    check(api);
}

// The one place where text reaches the page. Word space and rendering mode are set for this text
// and put back afterwards, so neither carries over to the next text in the shared text object.
void PDFlib::drawText(std::string_view cp, float x, float y, float wordSpace, const char* api)
{
    applyFont(api);
    // The view need not end in a zero byte, as it is often a piece of a longer text, so it is
    // copied first.
    m->drawn.assign(cp);
    if (HPDF_Page_GetGMode(m->page) != HPDF_GMODE_TEXT_OBJECT)
        HPDF_Page_BeginText(m->page);
    if (m->rendering != 0)
        HPDF_Page_SetTextRenderingMode(m->page, static_cast<HPDF_TextRenderingMode>(m->rendering));
    if (wordSpace != 0)
        HPDF_Page_SetWordSpace(m->page, wordSpace);
    HPDF_Page_TextOut(m->page, x, y, m->drawn.c_str());
    if (wordSpace != 0)
        HPDF_Page_SetWordSpace(m->page, 0);
    if (m->rendering != 0)
        HPDF_Page_SetTextRenderingMode(m->page, HPDF_FILL);
    check(api);
}

// Works without a page or a selected font, since the font and size are passed in.
float PDFlib::stringwidth(std::string_view text, int font, float fontsize)
{
    if (font < 0 || font >= static_cast<int>(m->fonts.size()))
        throw Exception(2101, "stringwidth", "stringwidth: ungültige Schrift");
    return TextWidth(m->toCp1252(text), m->advances(font, fontsize));
}

void PDFlib::set_text_pos(float x, float y)
{
    m->textX = x;
    m->textY = y;
}

void PDFlib::show(std::string_view text)
{
    show_xy(text, m->textX, m->textY);
}

void PDFlib::show_xy(std::string_view text, float x, float y)
{
    showText(m->toCp1252(text), x, y);
}

// Takes text already converted, so show_boxed can call it with its own view of the shared buffer.
// The text position ends up behind the last glyph.
void PDFlib::showText(std::string_view cp, float x, float y)
{
    // An empty text draws nothing but still demands a page, as any other text does, and moves the
    // text position to (x, y).
    if (!cp.empty())
        drawText(cp, x, y, 0, "show_xy");
    else
        requirePage("show_xy");
    m->textX = x + (m_font < 0 ? 0 : TextWidth(cp, m->advances(m_font, m_fontSize)));
    m->textY = y;
}

void PDFlib::continue_text(std::string_view text)
{
    float lead = leading();
    m->textY -= lead;
    float x = m->textX;
    show_xy(text, x, m->textY);
}

void PDFlib::fit_textline(std::string_view text, float x, float y, const std::string& optlist)
{
    // Lines of a table mostly repeat the options of the line before.
    if (!m->lastLineOptions || m->lastLineOptions->first != optlist)
    {
        auto known = m->lineOptions.find(optlist);
        if (known == m->lineOptions.end())
        {
            // Lists with changing numbers in them must not grow the memory without end.
            if (m->lineOptions.size() >= 64)
                m->lineOptions.clear();
            // The text is parsed only when it is not in the map. An invalid list is cached too,
            // and its valid flag makes every use throw below.
            known = m->lineOptions.emplace(optlist, readFitOptions(OptionList(optlist))).first;
        }
        m->lastLineOptions = &*known;
    }
    const FitOptions& opts = m->lastLineOptions->second;
    if (!opts.valid)
        throw Exception(2104, "fit_textline", "fit_textline: fehlerhafte Optionsliste: " + optlist);
    requirePage("fit_textline");
    if (m_font < 0)
        throw Exception(2103, "fit_textline", "fit_textline: keine Schrift gesetzt");
    const FontEntry& fe = m->fonts[m_font];
    const std::string_view cp = m->toCp1252(text);
    // Measured at the unscaled size; place finds the factor, and width and size are multiplied by
    // it afterwards.
    float w = TextWidth(cp, m->advances(m_font, m_fontSize));
    // The kit's text box reaches from the base line to the capital height.
    float h = fe.capHeight * m_fontSize / 1000.0f;
    float boxW = 0, boxH = 0;
    bool clip = false;
    Placement p = place(opts, x, y, w, h, boxW, boxH, clip);
    float oldSize = m_fontSize;
    // The scale goes into the font size, not into a transformation. Size 10 with scale 0.8 is
    // drawn as size 8.
    float size = m_fontSize * p.scale;
    if (clip)
    {
        // The graphics state may not be saved inside a text object, so an open one is ended first.
        m->endText();
        HPDF_Page_GSave(m->page);
        HPDF_Page_Rectangle(m->page, x, y, boxW, boxH);
        HPDF_Page_Clip(m->page);
        HPDF_Page_EndPath(m->page);
        check("fit_textline");
    }
    if (!cp.empty())
    {
        // applyFont reads m_fontSize, so the scaled size is put there for this one drawing and
        // taken back on both ways out, leaving the caller's font as it was.
        m_fontSize = size;
        try
        {
            drawText(cp, p.x, p.y, 0, "fit_textline");
        }
        catch (...)
        {
            m_fontSize = oldSize;
            throw;
        }
        m_fontSize = oldSize;
    }
    if (clip)
    {
        HPDF_Page_GRestore(m->page);
        check("fit_textline");
    }
    // The text position follows the scaled width, so a show after this call continues right behind
    // the text.
    m->textX = p.x + w * p.scale;
    m->textY = p.y;
}

namespace
{
// Code page 1252 bytes whose outline in Helvetica and Helvetica-Bold (as the usual metric
// compatible faces draw them) lies within its own advance, less than 0.25 of the size below the
// base line and less than 0.95 of it above. Blanks draw nothing.
constexpr std::array<bool, 256> kInsideAdvance = [] {
    // Filled at compile time. Bytes not listed, such as j, k, / and _, count as able to reach
    // outside, and a line that holds one makes placeText write the clip path.
    std::array<bool, 256> inside{};
    for (unsigned char c : std::string_view(" !\"#$%&'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^`"
                                            "abcdefghilmnopqrstuvwxyz{|}~"
                                            "\x80\xA7\xB0\xC4\xD6\xDC\xDF\xE0\xE1\xE4\xE8\xE9\xF6\xFC"))
        inside[c] = true;
    return inside;
}();
} // namespace

// A leading that is unset, zero or negative falls back to the font size and so follows each
// setfont.
float PDFlib::leading() const
{
    return m->leading > 0 ? m->leading : m_fontSize;
}

// Wraps placeText for UTF-8 callers: it converts once, and whatever did not fit comes back in rest
// as UTF-8. rest keeps its default when all the text was placed.
PDFlib::BoxResult PDFlib::place_boxed(std::string_view text, float x, float firstBaseline, float width,
                                      size_t maxLines, std::string_view mode, bool blind, const ClipBox* clipBox)
{
    const std::string_view cp = m->toCp1252(text);
    size_t restAt = 0;
    BoxResult result = placeText(cp, x, firstBaseline, width, maxLines, mode, blind, restAt, clipBox);
    if (restAt < cp.size())
        result.rest = Cp1252ToUtf8(std::string_view(cp).substr(restAt));
    return result;
}

// Breaks the text into lines, decides whether a clip path is needed, then draws line by line
// downwards from firstBaseline. With blind set it does the same computing but draws nothing and
// needs no page. restAt receives the byte offset in cp at which the text left over begins. A mode
// it does not know is set as left.
PDFlib::BoxResult PDFlib::placeText(std::string_view cp, float x, float firstBaseline, float width,
                                    size_t maxLines, std::string_view mode, bool blind, size_t& restAt,
                                    const ClipBox* clipBox)
{
    if (m_font < 0)
        throw Exception(2103, "show_boxed", "show_boxed: keine Schrift gesetzt");
    if (!blind)
        requirePage("show_boxed");
    const FontEntry& fe = m->fonts[m_font];
    BoxResult result;
    result.lastBaseline = firstBaseline;
    restAt = 0;
    if (maxLines == 0 && cp.empty())
        return result;
    // The lines of one call, their storage kept from call to call.
    std::vector<LineSpan>& lines = m->lines;
    BreakLines(cp, m->advances(m_font, m_fontSize), width, maxLines, lines);
    float lead = leading();
    bool justify = mode == "justify" || mode == "fulljustify";
    // Where a line starts and how far its blanks are stretched.
    auto placeLine = [&](const LineSpan& l, float& lx, float& wordSpace) {
        lx = x;
        wordSpace = 0;
        if (mode == "right")
            lx = x + width - l.width;
        else if (mode == "center")
            lx = x + (width - l.width) / 2;
        else if (justify && l.spaces > 0 && (!l.paragraphEnd || mode == "fulljustify"))
            wordSpace = (width - l.width) / static_cast<float>(l.spaces);
    };
    // The clip path is written only when a glyph might reach out of the box: lines in Helvetica
    // made of glyphs that stay inside their advance (kInsideAdvance) and inside the box need none.
    bool clipped = false;
    if (clipBox && !blind && !lines.empty())
    {
        // Any rendering mode but plain filling gives up the shortcut: the table describes filled
        // outlines, and a stroked one reaches further out by its line width.
        bool inside = fe.helvetica && m->rendering == 0;
        for (size_t i = 0; inside && i < lines.size(); ++i)
        {
            const LineSpan& l = lines[i];
            float lx, wordSpace;
            placeLine(l, lx, wordSpace);
            float y = firstBaseline - static_cast<float>(i) * lead;
            // Checks the line's box against the clip box, with the limits that kInsideAdvance
            // promises. At size 10 a baseline of 100 needs a clip box reaching from 97.5 or lower
            // to 109.5 or higher.
            inside = lx >= clipBox->x && lx + l.width + wordSpace * static_cast<float>(l.spaces) <=
                                             clipBox->x + clipBox->width &&
                     y - 0.25f * m_fontSize >= clipBox->y &&
                     y + 0.95f * m_fontSize <= clipBox->y + clipBox->height;
            for (size_t c = l.begin; inside && c < l.end; ++c)
                inside = kInsideAdvance[static_cast<unsigned char>(cp[c])];
        }
        if (!inside)
        {
            // The order matters: save ends an open text object and keeps the old clip area, which
            // restore brings back. Without the save, the narrower clip would stay for the rest of
            // the page.
            save();
            rect(clipBox->x, clipBox->y, clipBox->width, clipBox->height);
            clip();
            clipped = true;
        }
    }
    // Where the last line's text ends: the text position afterwards.
    float lastEnd = x;
    try
    {
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const LineSpan& l = lines[i];
            float y = firstBaseline - static_cast<float>(i) * lead;
            result.lastBaseline = y;
            float lx, wordSpace;
            placeLine(l, lx, wordSpace);
            lastEnd = lx + l.width + wordSpace * static_cast<float>(l.spaces);
            // An empty line draws nothing, but its baseline has already been counted, so blank
            // lines in the text keep their height.
            if (blind || l.end == l.begin)
                continue;
            drawText(cp.substr(l.begin, l.end - l.begin), lx, y, wordSpace, "show_boxed");
        }
    }
    catch (...)
    {
        // The saved graphics state must be given back on this way out too, or later drawing would
        // stay clipped to this box.
        if (clipped)
            restore();
        throw;
    }
    if (clipped)
        restore();
    result.lines = lines.size();
    restAt = lines.empty() ? 0 : lines.back().next;
    // Measuring leaves the text position alone, so a blind call has no effect on a later show.
    if (!blind && !lines.empty())
    {
        m->textX = lastEnd;
        m->textY = result.lastBaseline;
    }
    return result;
}

// Returns how many characters did not fit, counted in code page 1252 bytes and not in UTF-8 bytes;
// 0 means all were placed. With the feature "blind" it only measures.
int PDFlib::show_boxed(std::string_view text, float x, float y, float width, float height,
                       const std::string& mode, const std::string& feature)
{
    bool blind = feature == "blind";
    if (!feature.empty() && !blind)
        throw Exception(2105, "show_boxed", "show_boxed: unbekanntes Merkmal " + feature);
    if (mode != "left" && mode != "right" && mode != "center" && mode != "justify" && mode != "fulljustify")
        throw Exception(2106, "show_boxed", "show_boxed: unbekannte Ausrichtung " + mode);
    if (m_font < 0)
        throw Exception(2103, "show_boxed", "show_boxed: keine Schrift gesetzt");
    // The text is converted once for measuring, breaking and drawing.
    const std::string_view cp = m->toCp1252(text);
    if (width == 0 && height == 0)
    {
        // One line anchored at x, as a plain text output.
        float w = TextWidth(cp, m->advances(m_font, m_fontSize));
        // Here x is the anchor and not the left edge of a box. A text 60 wide at x = 100 starts at
        // 40 for right, at 70 for center and at 100 otherwise.
        float lx = mode == "right" ? x - w : mode == "center" ? x - w / 2 : x;
        if (!blind)
            showText(cp, lx, y);
        return 0;
    }
    float lead = leading();
    // Not even one line fits in, so the whole text counts as left over.
    if (height < m_fontSize || lead <= 0)
        return static_cast<int>(cp.size());
    // The first line needs the font size and each further one the leading. Height 34 with size 10
    // and leading 12 gives 24 / 12 + 1 = 3 lines. The small addition keeps such an exact quotient
    // from being rounded down to 2.
    size_t maxLines = static_cast<size_t>(std::floor((height - m_fontSize) / lead + 1e-4f)) + 1;
    // Measuring a text that fits one line needs no line breaking: nothing is left over.
    if (blind && FitsOneLine(cp, m->advances(m_font, m_fontSize), width))
        return 0;
    size_t restAt = 0;
    // The first baseline lies one font size below the top edge: y = 100, height = 50 and size 10
    // put it at 140.
    placeText(cp, x, y + height - m_fontSize, width, maxLines, mode, blind, restAt);
    return static_cast<int>(cp.size() - std::min(restAt, cp.size()));
}

// The modifier is an image or font handle for the keys that need one and is ignored by the others.
double PDFlib::get_value(const std::string& key, double modifier)
{
    int h = static_cast<int>(modifier);
    auto image = [&](const char* api) -> HPDF_Image {
        if (h < 0 || h >= static_cast<int>(m->images.size()) || !m->images[h].open)
            throw Exception(2107, api, std::string(api) + ": ungültiges Bild");
        return m->images[h].image;
    };
    auto font = [&]() -> const FontEntry& {
        // A modifier above 0 names a font. Otherwise the current font answers, and handle 0 is
        // taken from the modifier only while no font is set.
        int f = modifier > 0 || m_font < 0 ? h : m_font;
        if (f < 0 || f >= static_cast<int>(m->fonts.size()))
            throw Exception(2101, "get_value", "get_value: ungültige Schrift");
        return m->fonts[f];
    };
    if (key == "textx")
        return m->textX;
    if (key == "texty")
        return m->textY;
    if (key == "imagewidth")
        return HPDF_Image_GetWidth(image("get_value"));
    if (key == "imageheight")
        return HPDF_Image_GetHeight(image("get_value"));
    if (key == "resy")
    {
        // Called for its check alone, which throws for a handle that is out of range or closed
        // before the entry is read.
        image("get_value");
        return m->images[size_t(h)].resy;
    }
    if (key == "font")
        return m_font;
    if (key == "fontsize")
        return m_fontSize;
    if (key == "leading")
        return leading();
    // Font metrics are returned as fractions of the font size, so a stored 718 becomes 0.718.
    if (key == "capheight")
        return font().capHeight / 1000.0;
    if (key == "ascender")
        return font().ascender / 1000.0;
    if (key == "descender")
        return font().descender / 1000.0;
    if (key == "pagewidth")
        return m->pageWidth;
    if (key == "pageheight")
        return m->pageHeight;
    if (key == "textrendering")
        return m->rendering;
    throw Exception(2500, "get_value", "get_value: unbekannter Schlüssel " + key);
}

void PDFlib::set_value(const std::string& key, double value)
{
    // Zero or a negative value is accepted and brings back the default, the font size.
    if (key == "leading")
        m->leading = static_cast<float>(value);
    else if (key == "textrendering")
    {
        int mode = static_cast<int>(value);
        // PDF defines the text rendering modes 0 to 7. The value is kept here and drawText applies
        // it to each text.
        if (mode < 0 || mode > 7)
            throw Exception(2501, "set_value", "set_value: ungültiger Wert für textrendering");
        m->rendering = mode;
    }
    else
        throw Exception(2500, "set_value", "set_value: unbekannter Schlüssel " + key);
}

std::string PDFlib::get_parameter(const std::string& key, double /*modifier*/)
{
    if (key == "fontname")
        return m_font < 0 ? std::string() : std::string(HPDF_Font_GetFontName(m->fonts[m_font].font));
    throw Exception(2500, "get_parameter", "get_parameter: unbekannter Schlüssel " + key);
}

void PDFlib::set_parameter(const std::string& key, const std::string& value)
{
    if (key == "textrendering" || key == "leading")
    {
        // Building a small option list around the value reuses its number parsing, so "12,5" with
        // a decimal comma is understood as well.
        OptionList v("v " + value);
        auto n = v.Numbers("v");
        if (n.empty())
            throw Exception(2501, "set_parameter", "set_parameter: ungültiger Wert " + value);
        set_value(key, n[0]);
    }
    // Search paths, licence and text-format settings have no meaning for this layer; accepted and ignored.
    else if (key != "errorpolicy" && key != "SearchPath" && key != "license" && key != "compatibility" &&
             key != "hypertextencoding" && key != "textformat")
        throw Exception(2500, "set_parameter", "set_parameter: unbekannter Schlüssel " + key);
}

// Line settings may be written inside a text object, so these setters do not end one.
void PDFlib::setlinewidth(float width)
{
    requirePage("setlinewidth");
    HPDF_Page_SetLineWidth(m->page, width);
    check("setlinewidth");
}

void PDFlib::setlinecap(int cap)
{
    requirePage("setlinecap");
    HPDF_Page_SetLineCap(m->page, static_cast<HPDF_LineCap>(cap));
    check("setlinecap");
}

void PDFlib::setlinejoin(int join)
{
    requirePage("setlinejoin");
    HPDF_Page_SetLineJoin(m->page, static_cast<HPDF_LineJoin>(join));
    check("setlinejoin");
}

void PDFlib::setdash(float b, float w)
{
    requirePage("setdash");
    // Two lengths of zero or less mean a solid line, which libharu takes as an empty pattern.
    if (b <= 0 && w <= 0)
        HPDF_Page_SetDash(m->page, nullptr, 0, 0);
    else
    {
        // The pattern holds whole numbers, so lengths are rounded: 2.6 becomes 3 and 1.4 becomes
        // 1.
        HPDF_UINT16 pattern[2] = {static_cast<HPDF_UINT16>(b + 0.5f), static_cast<HPDF_UINT16>(w + 0.5f)};
        HPDF_Page_SetDash(m->page, pattern, 2, 0);
    }
    check("setdash");
}

void PDFlib::setcolor(const std::string& fstype, const std::string& colorspace, float c1, float c2, float c3,
                      float c4)
{
    requirePage("setcolor");
    bool fillIt = fstype == "fill" || fstype == "both" || fstype == "fillstroke";
    bool strokeIt = fstype == "stroke" || fstype == "both" || fstype == "fillstroke";
    if (!fillIt && !strokeIt)
        throw Exception(2108, "setcolor", "setcolor: unbekannte Verwendung " + fstype);
    // A colour the page already has is not set again: tables set each cell's colour and black
    // again. The library keeps the colours with its graphics state, through save and restore.
    if (colorspace == "rgb")
    {
        const auto same = [&](HPDF_ColorSpace space, HPDF_RGBColor now) {
            // The colour space is compared along with the numbers, since the page may hold a
            // colour from another space whose stored RGB values say nothing about what is in
            // force.
            return space == HPDF_CS_DEVICE_RGB && now.r == c1 && now.g == c2 && now.b == c3;
        };
        if (fillIt && !same(HPDF_Page_GetFillingColorSpace(m->page), HPDF_Page_GetRGBFill(m->page)))
            HPDF_Page_SetRGBFill(m->page, c1, c2, c3);
        if (strokeIt && !same(HPDF_Page_GetStrokingColorSpace(m->page), HPDF_Page_GetRGBStroke(m->page)))
            HPDF_Page_SetRGBStroke(m->page, c1, c2, c3);
    }
    else if (colorspace == "gray")
    {
        if (fillIt && !(HPDF_Page_GetFillingColorSpace(m->page) == HPDF_CS_DEVICE_GRAY &&
                        HPDF_Page_GetGrayFill(m->page) == c1))
            HPDF_Page_SetGrayFill(m->page, c1);
        if (strokeIt && !(HPDF_Page_GetStrokingColorSpace(m->page) == HPDF_CS_DEVICE_GRAY &&
                          HPDF_Page_GetGrayStroke(m->page) == c1))
            HPDF_Page_SetGrayStroke(m->page, c1);
    }
    else if (colorspace == "cmyk")
    {
        // Written each time, without comparing with the colour in force.
        if (fillIt)
            HPDF_Page_SetCMYKFill(m->page, c1, c2, c3, c4);
        if (strokeIt)
            HPDF_Page_SetCMYKStroke(m->page, c1, c2, c3, c4);
    }
    else
        throw Exception(2108, "setcolor", "setcolor: unbekannter Farbraum " + colorspace);
    check("setcolor");
}

// Needs a path begun by moveto, rect or circle, which have already ended any text object. Painting
// uses up the path, so a second stroke needs a new one.
void PDFlib::stroke()
{
    requirePage("stroke");
    HPDF_Page_Stroke(m->page);
    check("stroke");
}

// Draws the line back to the start of the subpath before stroking; stroke leaves that gap open.
void PDFlib::closepath_stroke()
{
    requirePage("closepath_stroke");
    HPDF_Page_ClosePathStroke(m->page);
    check("closepath_stroke");
}

void PDFlib::fill()
{
    requirePage("fill");
    HPDF_Page_Fill(m->page);
    check("fill");
}

void PDFlib::fill_stroke()
{
    requirePage("fill_stroke");
    HPDF_Page_FillStroke(m->page);
    check("fill_stroke");
}

void PDFlib::closepath_fill_stroke()
{
    requirePage("closepath_fill_stroke");
    HPDF_Page_ClosePathFillStroke(m->page);
    check("closepath_fill_stroke");
}

// Drops the current path without painting it.
void PDFlib::endpath()
{
    requirePage("endpath");
    HPDF_Page_EndPath(m->page);
    check("endpath");
}

void PDFlib::closepath()
{
    requirePage("closepath");
    HPDF_Page_ClosePath(m->page);
    check("closepath");
}

// Each save needs a matching restore on the same page. Colours, line settings, font and clip area
// are all part of what is kept.
void PDFlib::save()
{
    requirePage("save");
    m->endText();
    HPDF_Page_GSave(m->page);
    check("save");
}

void PDFlib::restore()
{
    requirePage("restore");
    m->endText();
    HPDF_Page_GRestore(m->page);
    check("restore");
}

// Uses the current path as the clip area, intersected with the one in force. A clip area can only
// be widened again by restore, so call save first.
void PDFlib::clip()
{
    requirePage("clip");
    // Clipping ends the path at once.
    HPDF_Page_Clip(m->page);
    HPDF_Page_EndPath(m->page);
    check("clip");
}

// Begins a path, which PDF does not allow inside a text object, so an open one is ended. lineto
// and curveto continue a path and can rely on this.
void PDFlib::moveto(float x, float y)
{
    requirePage("moveto");
    m->endText();
    HPDF_Page_MoveTo(m->page, x, y);
    check("moveto");
}

void PDFlib::lineto(float x, float y)
{
    requirePage("lineto");
    HPDF_Page_LineTo(m->page, x, y);
    check("lineto");
}

// The first two points are the control points of the Bézier curve; the third is its end and
// becomes the current point.
void PDFlib::curveto(float x1, float y1, float x2, float y2, float x3, float y3)
{
    requirePage("curveto");
    HPDF_Page_CurveTo(m->page, x1, y1, x2, y2, x3, y3);
    check("curveto");
}

// Adds a closed rectangle to the path with (x, y) as one corner. Nothing shows until the path is
// painted, and several shapes can be collected before that.
void PDFlib::rect(float x, float y, float width, float height)
{
    requirePage("rect");
    m->endText();
    HPDF_Page_Rectangle(m->page, x, y, width, height);
    check("rect");
}

void PDFlib::circle(float x, float y, float r)
{
    requirePage("circle");
    m->endText();
    HPDF_Page_Circle(m->page, x, y, r);
    check("circle");
}

// Copies the bytes, so the caller may release its data at once. A name in use throws and must be
// given up with delete_pvf first.
void PDFlib::create_pvf(const std::string& filename, const void* data, size_t size,
                        const std::string& /*optlist*/)
{
    if (m->pvf.count(filename))
        throw Exception(1105, "create_pvf", "create_pvf: virtuelle Datei existiert bereits: " + filename);
    const auto* bytes = static_cast<const unsigned char*>(data);
    m->pvf[filename].assign(bytes, bytes + size);
}

// Returns 1 when the file existed and -1 when there was none.
int PDFlib::delete_pvf(const std::string& filename)
{
    return m->pvf.erase(filename) ? 1 : -1;
}

namespace
{
// A static inside a function is created on first use, so a decoder can be registered from another
// file's static initialiser. It is shared by all PDFlib objects and empty until one is set.
PDFlib::RasterDecoder& rasterDecoder()
{
    static PDFlib::RasterDecoder decoder;
    return decoder;
}
} // namespace

void PDFlib::SetRasterDecoder(RasterDecoder decoder)
{
    rasterDecoder() = std::move(decoder);
}

// Returns an image handle, 0 being a valid one, or -1 when the file is missing, its format is not
// supported or the data is refused.
int PDFlib::load_image(const std::string& imagetype, const std::string& filename,
                       const std::string& /*optlist*/)
{
    if (!m->inDocument)
        throw Exception(2100, "load_image", "load_image: kein Dokument geöffnet");
    std::vector<unsigned char> fileBytes;
    const std::vector<unsigned char>* bytes = nullptr;
    auto v = m->pvf.find(filename);
    if (v != m->pvf.end())
        bytes = &v->second;
    else if (readFile(filename, fileBytes))
        bytes = &fileBytes;
    if (!bytes)
        return -1;
    std::string type = lower(imagetype);
    // "auto" recognises JPEG and PNG by their first bytes. Anything else gets an empty type,
    // matches no branch below and ends in -1; TIFF has to be named by the caller.
    if (type == "auto")
        type = looksLikeJpeg(*bytes) ? "jpeg" : looksLikePng(*bytes) ? "png" : "";
    HPDF_Image image = nullptr;
    // A picture libharu rejects gives -1, as the kit does, and leaves the document usable.
    if (type == "jpeg" && looksLikeJpeg(*bytes))
        image = HPDF_LoadJpegImageFromMem(m->doc, bytes->data(), static_cast<HPDF_UINT>(bytes->size()));
    else if (type == "png" && looksLikePng(*bytes))
        image = HPDF_LoadPngImageFromMem(m->doc, bytes->data(), static_cast<HPDF_UINT>(bytes->size()));
    else if (type == "tiff" && rasterDecoder())
    {
        unsigned width = 0, height = 0;
        std::vector<unsigned char> rgb;
        // The decoder's result is used only if it holds exactly three bytes per pixel, since
        // libharu reads that many from the buffer: 100 x 50 needs 15000. Widening to size_t first
        // keeps the product from overflowing 32 bits.
        if (rasterDecoder()(*bytes, width, height, rgb) && width && height &&
            rgb.size() == size_t(width) * height * 3)
            image = HPDF_LoadRawImageFromMem(m->doc, rgb.data(), width, height, HPDF_CS_DEVICE_RGB, 8);
    }
    if (m->error != 0 || !image)
    {
        // Clears the error without throwing; left in place, it would surface at the next check
        // under another method's name.
        m->error = m->detail = 0;
        HPDF_ResetError(m->doc);
        return -1;
    }
    // The resolution is read from the file's own header, so a TIFF picture is stored with 0.
    m->images.push_back({image, true, verticalResolution(*bytes)});
    return static_cast<int>(m->images.size()) - 1;
}

void PDFlib::fit_image(int image, float x, float y, const std::string& optlist)
{
    requirePage("fit_image");
    if (image < 0 || image >= static_cast<int>(m->images.size()) || !m->images[image].open)
        throw Exception(2107, "fit_image", "fit_image: ungültiges Bild");
    const FitOptions opts = readFitOptions(OptionList(optlist));
    if (!opts.valid)
        throw Exception(2104, "fit_image", "fit_image: fehlerhafte Optionsliste: " + optlist);
    HPDF_Image img = m->images[image].image;
    // One pixel counts as one point at scale 1. The resolution is not applied here; callers can
    // ask for it with the key "resy".
    float w = static_cast<float>(HPDF_Image_GetWidth(img));
    float h = static_cast<float>(HPDF_Image_GetHeight(img));
    float boxW = 0, boxH = 0;
    bool clip = false;
    Placement p = place(opts, x, y, w, h, boxW, boxH, clip);
    float dw = w * p.scale, dh = h * p.scale;
    // "entire" stretches the picture to the box in both directions and gives up its proportions,
    // so it replaces the position and size from place.
    if (opts.entire && boxW > 0)
    {
        p.x = x;
        p.y = y;
        dw = boxW;
        dh = boxH;
    }
    if (clip)
    {
        // As for text, an open text object has to end before the graphics state is saved, and the
        // restore below takes the clip away again.
        m->endText();
        HPDF_Page_GSave(m->page);
        HPDF_Page_Rectangle(m->page, x, y, boxW, boxH);
        HPDF_Page_Clip(m->page);
        HPDF_Page_EndPath(m->page);
    }
    // Needed for the unclipped case, where a text object from earlier drawing may still be open.
    m->endText();
    HPDF_Page_DrawImage(m->page, img, p.x, p.y, dw, dh);
    if (clip)
        HPDF_Page_GRestore(m->page);
    check("fit_image");
}

// The library keeps the picture, since pages may already show it; only the handle stops working.
// Closing an unknown handle does nothing.
void PDFlib::close_image(int image)
{
    if (image >= 0 && image < static_cast<int>(m->images.size()))
        m->images[image].open = false;
}

// Kept for links added later; those already on a page do not change.
void PDFlib::set_border_style(const std::string& /*style*/, float width)
{
    m->borderWidth = width;
}

void PDFlib::add_weblink(float llx, float lly, float urx, float ury, const std::string& url)
{
    requirePage("add_weblink");
    HPDF_Rect rect = {llx, lly, urx, ury};
    HPDF_Annotation annot = HPDF_Page_CreateURILinkAnnot(m->page, rect, url.c_str());
    // Checked before the border is set, so a failed call throws here and its result is not used.
    check("add_weblink");
    HPDF_LinkAnnot_SetBorderStyle(annot, m->borderWidth, 0, 0);
    check("add_weblink");
}

// Adds a bookmark that leads to the current page. parent is a handle returned earlier, and 0 or
// less puts the entry at the top level.
int PDFlib::add_bookmark(std::string_view text, int parent, int open)
{
    requirePage("add_bookmark");
    HPDF_Outline parentOutline = nullptr;
    if (parent > 0)
    {
        // Handles run from 1 to the number of bookmarks, so a parent equal to the size is the
        // newest one.
        if (parent > static_cast<int>(m->outlines.size()))
            throw Exception(2109, "add_bookmark", "add_bookmark: ungültiges übergeordnetes Lesezeichen");
        parentOutline = m->outlines[parent - 1];
    }
    HPDF_Encoder encoder = HPDF_GetEncoder(m->doc, kEncoding);
    HPDF_Outline outline = HPDF_CreateOutline(m->doc, parentOutline, Utf8ToCp1252(text).c_str(), encoder);
    check("add_bookmark");
    HPDF_Outline_SetOpened(outline, open ? HPDF_TRUE : HPDF_FALSE);
    HPDF_Destination dest = HPDF_Page_CreateDestination(m->page);
    HPDF_Outline_SetDestination(outline, dest);
    check("add_bookmark");
    m->outlines.push_back(outline);
    return static_cast<int>(m->outlines.size()); // handles start at 1; 0 is the top level
}

