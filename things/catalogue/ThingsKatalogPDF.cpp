/*
 * Prints catalogue entries into a PDF and writes it to a new file. Pdf prints the optional cover
 * and then, for each ID that can be loaded, the name, text, values and pictures of the entry held
 * in m_Thing. The printing methods share TextY, the height of the next line counted from the
 * bottom of the page, and break a page by calling the footer and then the header. The CThing
 * methods at the end fill such a catalogue with an entry and what lies below it, and produce one
 * file per entry of a subtree.
 */
#include "things/catalogue/ThingsKatalogPDF.h"

#include "core/XAttachment.h"
#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/StoredPicture.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace
{
const char* const kVirtualFile = "vfile.JPG";
// Longest file name a catalogue written per category may get (folder and entry name).
const size_t kMaxPathLength = 1000;

void stripLeading(std::string& text, char c)
{
    // A text made of c alone finds no other character and is emptied as a whole.
    const size_t first = text.find_first_not_of(c);
    text.erase(0, first == std::string::npos ? text.size() : first);
}

// A page seam swallows the line breaks that stood at it.
void stripSeam(std::string& text)
{
    // The alternating passes remove any number of plain \n, but at most two \r\n pairs: of three
    // pairs the last one stays.
    stripLeading(text, '\r');
    stripLeading(text, '\n');
    stripLeading(text, '\r');
    stripLeading(text, '\n');
}

// An entry's name as a file name inside the folder: no separator can lead out of it.
std::string fileNameOf(const std::string& name)
{
    // "Pumpen/Ventile" becomes "Pumpen_Ventile". The names that would mean a folder, and the empty
    // one, are replaced below.
    std::string base = name;
    std::replace(base.begin(), base.end(), '/', '_');
    if (base.empty() || base == "." || base == "..")
        base = "Dokument";
    return base;
}
} // namespace

CThingsKatalogPDF::CThingsKatalogPDF()
{
    Papierbreite = 555;
    Papierhoehe = 812;
    // Pictures may reach down to y 40; the footer line stays below them.
    UntererRand = 25;
}

void CThingsKatalogPDF::PdfCoverHeader()
{
    CPDF::PdfPageHeader();
    TextY = 730;
    PdfObjekt->setfont(FontFett, Schriftgroesse + 20);
    PdfObjekt->fit_textline(Catalogue.Name, HCenter(), TextY, "position {50 0}");
    nl(6);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
}

void CThingsKatalogPDF::PdfPageHeader()
{
    CPDF::PdfPageHeader();
    TextY = 730;
    PdfObjekt->setfont(FontFett, Schriftgroesse + 4);
    PdfObjekt->fit_textline(m_Thing.Name, LinkerRand, TextY, "position {0 0}");
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    // Starts the mark afresh for the new page, because boxedText takes TextY from it once a text
    // has been placed.
    TiefstesY = TextY;
}

void CThingsKatalogPDF::PdfPageFooter(const char* url)
{
    if (PrintedBy)
    {
        // The base writes the product's name and link on this line.
        const float y = TextY > UntererRand ? UntererRand : TextY - Zeilenhoehe;
        const float product = PdfObjekt->stringwidth("korvane", FontProdukt, 8);
        PdfObjekt->setfont(FontNormal, 8);
        // Position {100 0} makes the text end at the given x, so these words stop 3 units before
        // the space measured for the name.
        PdfObjekt->fit_textline("gedruckt mit", RechterRand - product - 3, y, "position {100 0}");
        CPDF::PdfPageFooter(url);
        return;
    }
    // Without that line only the page number stays, where the base puts it.
    if (TextY > UntererRand)
        TextY = UntererRand;
    else
        nl(1.0f);
    PdfObjekt->setfont(FontNormal, 8);
    if (SeitennummerDrucken)
        PdfObjekt->fit_textline("Seite " + std::to_string(Seitenzaehler), LinkerRand, TextY, "position {0 0}");
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    // Closes the page: a header has to follow before anything more is drawn.
    PdfObjekt->end_page();
}

// Prints a text over as many pages as it needs. ShowBoxed hands back what did not fit, and the
// loop closes the page, opens the next one with the given header and goes on with that rest. The
// box height is asked for anew in each round, since the header has moved TextY. Afterwards TextY
// stands at the lowest line printed.
void CThingsKatalogPDF::boxedText(std::string text, const std::function<float()>& boxHeight,
                                  void (CThingsKatalogPDF::*header)())
{
    bool freshPage = false;
    for (;;)
    {
        std::string rest =
            ShowBoxed(text, LinkerRand, TextY, RechterRand - LinkerRand, boxHeight(), "left", "");
        stripSeam(rest);
        // Nothing placed on an empty page would only add pages.
        if (rest.empty() || (freshPage && rest == text))
        {
            TextY = TiefstesY;
            return;
        }
        PdfPageFooter("");
        (this->*header)();
        freshPage = true;
        text = rest;
    }
}

void CThingsKatalogPDF::printCover()
{
    PdfCoverHeader();
    PdfObjekt->setfont(FontFett, Schriftgroesse + 14);
    // Set before the lines are built, so the cover shows the same date and time that a stored
    // catalogue keeps.
    Catalogue.Datum.Today();
    Catalogue.Zeit.Now();
    // Only a stored catalogue keeps its print date; a blank one is no new row. Only the date
    // and time, over the catalogue as read: another desk's work on it stays.
    if (Catalogue.ID)
        Catalogue.UpdateChanged();
    const CDatum& d = Catalogue.Datum;
    const std::string lines[][2] = {
        {"Datum", Format("%02d.%02d.%04d, %02d:%02d", d.day, d.month, d.year, Catalogue.Zeit.hour,
                         Catalogue.Zeit.minute)},
        {"Projekt", Catalogue.Projekt},
        {"Kunde", Catalogue.Kunde},
        {"Status", Catalogue.Status}};
    for (const auto& line : lines)
    {
        PdfObjekt->fit_textline(line[0], LinkerRand, TextY, "position {0 0}");
        PdfObjekt->fit_textline(line[1], LinkerRand + 100, TextY, "position {0 0}");
        nl(6);
    }
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    boxedText(Catalogue.Text, [this] { return TextY - 100; }, &CThingsKatalogPDF::PdfCoverHeader);
    PdfPageFooter("");
}

void CThingsKatalogPDF::printValues()
{
    // One row per definition with a value for the entry; of two values the first one stored.
    const std::string sql =
        Format("SELECT D.*, V.ID AS IDVal, V.Value FROM %s D JOIN %s V ON V.ID=(SELECT MIN(W.ID) FROM %s W "
               "WHERE W.IDValDef=D.ID AND W.IDParent=%u AND LENGTH(W.Value)>0) ORDER BY D.Pos, D.ID",
               m_ValDef.GetFullTableName(), m_Value.GetFullTableName(), m_Value.GetFullTableName(), m_Thing.ID);
    MYSQL_RES* res = m_ValDef.Query(sql.c_str());
    if (!res)
        return;
    // The result is walked twice: first to measure the widest name and value, then, after the
    // rewind, to print. It must not be freed in between.
    float nameWidth = 0, valueWidth = 0;
    while (MYSQL_ROW row = m_ValDef.FetchRow(res))
    {
        m_ValDef.GetData(row);
        nameWidth = std::max(nameWidth, PdfObjekt->stringwidth(m_ValDef.Name, FontFett, Schriftgroesse));
        valueWidth =
            std::max(valueWidth, PdfObjekt->stringwidth(m_ValDef.GetField(row, "Value"), FontNormal, Schriftgroesse));
    }
    // The right edge of the value column. With a left margin of 80, names up to 60 wide and values
    // up to 40, it lies at 80 + 60 + 10 + 40 = 190; values end there and units begin at 193.
    const float valueEnd = LinkerRand + nameWidth + 10 + valueWidth;
    m_ValDef.DataSeek(res, 0);
    while (MYSQL_ROW row = m_ValDef.FetchRow(res))
    {
        m_ValDef.GetData(row);
        PdfObjekt->setfont(FontFett, Schriftgroesse);
        PdfObjekt->fit_textline(m_ValDef.Name, LinkerRand, TextY, "position {0 0}");
        PdfObjekt->setfont(FontNormal, Schriftgroesse);
        // Value comes from the joined table and has no member in m_ValDef, so it is read from the
        // row by its column name.
        PdfObjekt->fit_textline(m_ValDef.GetField(row, "Value"), valueEnd, TextY, "position {100 0}");
        PdfObjekt->fit_textline(m_ValDef.Unit, valueEnd + 3, TextY, "position {0 0}");
        nl(1.5f);
    }
    m_ValDef.FreeResult(res);
}

void CThingsKatalogPDF::printPictures()
{
    // The rows are copied out and the result is freed before printing starts, which runs queries
    // of its own for the stored pictures.
    std::vector<CThingPic> rows;
    MYSQL_RES* res = m_Pic.NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos", m_Pic.GetFullTableName(),
                                    m_Thing.ID);
    if (!res)
        return;
    while (MYSQL_ROW row = m_Pic.FetchRow(res))
    {
        m_Pic.GetData(row);
        rows.push_back(m_Pic);
    }
    m_Pic.FreeResult(res);

    auto belowText = [this] { return TextY - 60; };
    for (const CThingPic& pic : rows)
    {
        m_Pic = pic;
        // The largest box spans the text width in the ratio 4 to 3: between the margins 80 and 475
        // it is 395 wide and 296.25 high.
        float w = RechterRand - LinkerRand, h = w * 6 / 8;
        if (!pic.BeforePic.empty())
        {
            boxedText(pic.BeforePic, belowText, &CThingsKatalogPDF::PdfPageHeader);
            nl(2);
        }
        CXPictureRow store;
        const StoredPicture stored = ReadStoredPicture(store, unsigned(pic.IDPicture));
        if (!stored.found)
            continue;
        PdfObjekt->create_pvf(kVirtualFile, stored.bytes.data(), stored.bytes.size(), "");
        const int image = PdfObjekt->load_image("jpeg", kVirtualFile, "");
        if (image >= 0)
        {
            const float iw = float(PdfObjekt->get_value("imagewidth", image));
            const float ih = float(PdfObjekt->get_value("imageheight", image));
            // A picture smaller than the box both ways narrows it to its own width, so that it is
            // not blown up to the full text width. One of 200 by 100 gets a box of 200 by 150.
            if (iw < w && ih < h)
            {
                w = iw;
                h = w * 6 / 8;
            }
            TextY -= h;
            // TextY is now the lower edge of the picture. From 300 a height of 296.25 leads to
            // 3.75, so the page is closed and the height is taken off again from the start of the
            // new one.
            if (TextY < 40)
            {
                PdfPageFooter("");
                PdfPageHeader();
                TextY -= h;
            }
            // "meet" keeps the proportions and scales the picture until it touches the box;
            // position 50 centres it in the space that is left.
            PdfObjekt->fit_image(image, LinkerRand, TextY,
                                 Format("boxsize {%f %f} position 50 fitmethod meet", double(w), double(h)));
            PdfObjekt->close_image(image);
            nl(2);
        }
        else
        {
            // Data that does not load as JPEG leaves a line of text in place of the picture, and
            // the printout goes on.
            nl(2);
            PdfObjekt->fit_textline(kVirtualFile, LinkerRand, TextY, "position {0 0}");
        }
        // Frees the name, which the next picture uses again. The bytes in stored have to live
        // until here.
        PdfObjekt->delete_pvf(kVirtualFile);
        if (!pic.AfterPic.empty())
        {
            boxedText(pic.AfterPic, belowText, &CThingsKatalogPDF::PdfPageHeader);
            nl(2);
        }
    }
}

void CThingsKatalogPDF::Pdf()
{
    LinkerRand = 80;
    RechterRand = Papierbreite - 80;
    prepareLetterPaper();
    if (ShowCover)
        printCover();
    // Gives the mark a value for this run, with or without a cover; the page headers set it again.
    TiefstesY = TextY;
    for (int id : ThingIDs)
    {
        // An ID whose entry can't be loaded is passed over before the header, so it leaves no
        // blank page.
        if (!m_Thing.Seek(id))
            continue;
        PdfPageHeader();
        if (!m_Thing.Text.empty())
        {
            // This text begins right under the header on its first page and on those that follow,
            // so a fixed height will do. The texts around pictures begin anywhere and measure from
            // TextY.
            boxedText(m_Thing.Text, [] { return 620.0f; }, &CThingsKatalogPDF::PdfPageHeader);
            nl(2);
        }
        printValues();
        printPictures();
        PdfPageFooter("");
    }
}

bool CThingsKatalogPDF::WriteFile(const std::string& path)
{
    // The document is finished in memory before the file is opened, so a PDFlib error leaves
    // nothing on the disk.
    try
    {
        PdfDocumentHeader();
        Pdf();
        PdfDocumentFooter();
    }
    catch (const PDFlib::Exception&)
    {
        return false;
    }
    long size = 0;
    const char* data = PdfObjekt->get_buffer(&size);
    // Never through a link, never over a file that is there.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A path already in use ends here. Of two entries with the same file name in one folder, the
    // second is therefore neither written nor counted.
    if (fd < 0)
        return false;
    bool ok = true;
    // One write may take only part of the data, so the pointer and the remaining size move on by
    // what was taken.
    while (ok && size > 0)
    {
        const ssize_t n = write(fd, data, size_t(size));
        ok = n > 0;
        if (ok)
        {
            data += n;
            size -= n;
        }
    }
    // close stands first in the condition so that it runs after a failed write too; its own
    // failure also counts, and the incomplete file is then removed.
    ok = close(fd) == 0 && ok;
    if (!ok)
        unlink(path.c_str());
    return ok;
}

// CThing: one catalogue per entry of a subtree.

void CThing::AddSubtreeToPdf(unsigned id, CThingsKatalogPDF& pdf)
{
    std::vector<unsigned> path;
    addSubtreeToPdf(id, pdf, path);
}

void CThing::addSubtreeToPdf(unsigned id, CThingsKatalogPDF& pdf, std::vector<unsigned>& path)
{
    // An entry reached twice through different categories prints twice; one that holds itself
    // ends the walk there.
    if (std::find(path.begin(), path.end(), id) != path.end())
        return;
    pdf.AddThing(int(id));
    // The path holds the entries from the start down to this one, not those met elsewhere. If 1
    // holds 2 and 3, and both hold 4, the order is 1, 2, 4, 3, 4; were 4 to hold 1, that 1 would
    // be refused.
    path.push_back(id);
    CThingPC pc;
    for (unsigned child :
         ReadFirstColumn(pc, Format("SELECT IDChild FROM %s WHERE IDParent=%u ", pc.GetFullTableName(), id)))
        addSubtreeToPdf(child, pdf, path);
    path.pop_back();
}

int CThing::MakeCategoryPdfs(const std::string& folder)
{
    std::set<unsigned> visited;
    return makeCategoryPdfs(folder, visited);
}

// Writes the catalogue of the entry now loaded and then loads its children one after another into
// this same object. The caller's object therefore ends up holding another entry than before. The
// result is the number of files really written.
int CThing::makeCategoryPdfs(const std::string& folder, std::set<unsigned>& visited)
{
    // Each entry once, so categories that hold one another still end.
    if (!visited.insert(ID).second)
        return 0;
    int written = 0;
    // The folder is put in front as it is, so it has to end in a slash.
    const std::string path = folder + fileNameOf(Name) + ".pdf";
    // An entry with too long a path gets no file, but its children are still visited.
    if (path.size() <= kMaxPathLength)
    {
        CThingsKatalogPDF pdf;
        AddSubtreeToPdf(ID, pdf);
        written += pdf.WriteFile(path) ? 1 : 0;
    }
    CThingPC pc;
    // The list of children is read once, before the loop, so it does not matter that Seek and the
    // recursion change ID.
    for (unsigned child :
         ReadFirstColumn(pc, Format("SELECT IDChild FROM %s WHERE IDParent=%u ", pc.GetFullTableName(), ID)))
        if (Seek(int(child)))
            written += makeCategoryPdfs(folder, visited);
    return written;
}
