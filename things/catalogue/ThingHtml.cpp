// An entry as an HTML fragment: the description, then each picture between its texts. Every
// stored text is escaped, so an entry cannot bring markup or script into the page.
#include "things/catalogue/ThingPic.h"
#include "controls/XPicture.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "platform/image/Image.h"
#include "things/catalogue/Thing.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

namespace
{
// Where the shop keeps the small PDF picture of its heading row.
const char* const kShopPdfLogo = "/images/pdf.gif";
// The sub-folder of "pictures" beside an HTML file that holds its pictures.
const char* const kPictureFolder = "pictures/things";

// Escaped, line breaks as "<br>" lines; with entities also umlauts, ß, ® and % as entities.
std::string HtmlText(const std::string& text, bool entities)
{
    // Escaping has to come first: run later, it would turn the ampersands of the entities and the
    // brackets of "<br>" into visible text.
    std::string out = EscapeHtml(text);
    if (entities)
    {
        // No replacement contains a character that is itself replaced, so the order of the pairs
        // does not matter.
        static const std::pair<const char*, const char*> kEntities[] = {
            {"ä", "&auml;"}, {"ö", "&ouml;"}, {"ü", "&uuml;"}, {"Ä", "&Auml;"}, {"Ö", "&Ouml;"},
            {"Ü", "&Uuml;"}, {"ß", "&szlig;"}, {"®", "&reg;"},  {"%", "&#37;"}};
        for (const auto& [from, to] : kEntities)
            Replace(out, from, to);
    }
    Replace(out, "\r\n", "<br>\r\n");
    return out;
}

// Works byte by byte, so a character of several bytes becomes several groups. The text "A/B 1"
// gives "A%2FB%201": the slash is 0x2F, whose upper half is 2 and whose lower half 15 picks F.
std::string PercentEncode(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a negative value would be invalid for isalnum and
    // would index before the start of kHex.
    for (unsigned char c : text)
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    return out;
}

std::vector<CThingPic> PicturesOf(unsigned thing)
{
    std::vector<CThingPic> rows;
    CThingPic pic;
    CQuery query(pic);
    pic.NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos", pic.GetFullTableName(), thing);
    // Each fetch overwrites pic, so the rows are collected as copies. The query is finished before
    // the callers start reading pictures.
    while (query.GetRowData())
        rows.push_back(pic);
    return rows;
}
} // namespace

// Returns false when the file cannot be opened or written. A picture that cannot be loaded does
// not change the result.
bool CThing::WriteHtmlFile(const std::string& path)
{
    // Binary mode keeps the "\r\n" in the texts as they are on platforms that would otherwise
    // expand the "\n" again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << HtmlText(Text, true);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path() / kPictureFolder;
    for (const CThingPic& pic : PicturesOf(ID))
    {
        if (!pic.BeforePic.empty())
            out << HtmlText(pic.BeforePic, true);
        CXPicture stored;
        // A row without a stored picture still prints its texts before and after.
        if (pic.IDPicture && stored.Seek(pic.IDPicture))
        {
            // The page refers to its pictures relative to itself, so both can be moved together.
            // This text and the file path below must name the same file: picture 12 is
            // "./pictures/things/12.jpg".
            const std::string relative = Format("./%s/%d.jpg", kPictureFolder, pic.IDPicture);
            const std::filesystem::path file = folder / Format("%d.jpg", pic.IDPicture);
            // A file that is already there is kept, which saves decoding and scaling the picture
            // again.
            if (!std::ifstream(file))
            {
                CImage image;
                // With an error code create_directories reports a failure there instead of
                // throwing, so the page is still written to its end.
                std::error_code ignored;
                std::filesystem::create_directories(folder, ignored);
                if (image.LoadFromMemory(stored.BinData.Buffer(), stored.BinData.Size()))
                {
                    CXPicture::ScaleToFit(image, 800, 600);
                    image.Save(file.string().c_str());
                }
            }
            out << "<br>\r\n<br>\r\n<img class=links src=\"" << relative << "\" alt=\"" << EscapeHtml(pic.Name)
                << "\"><br>\r\n<br>\r\n";
        }
        if (!pic.AfterPic.empty())
            out << HtmlText(pic.AfterPic, true);
    }
    // Closing writes out what is still buffered, so an error at that late point, such as a full
    // disk, still reaches the result.
    out.close();
    return !out.fail();
}

// Writes to the caller's stream and stores no pictures, it only links them. Both addresses are put
// directly before a file name, so they must bring their own closing separator. Umlauts stay as
// characters here.
void CThing::WriteShopHtml(std::ostream& out, const std::string& pictureUrl, const std::string& pdfUrl)
{
    CThingDeal deal;
    deal.LoadByParent(ID);
    out << "<table  width=\"615px\" border=0 cellspacing=0 cellpadding=8>\r\n<tr>\r\n<td class=links align=left "
           "valign=top>\r\n"
        << "<table width=\"100%\" border=0 cellspacing=0 cellpadding=0>\r\n";
    out << "<tr>\r\n<td align=\"left\"><h2>" << EscapeHtml(Name) << "</h2></td>\r\n";
    // Encoding the name keeps a quote in it from ending the attribute and a slash from adding a
    // path step.
    out << "<td align=\"right\" width=\"50px\">\r\n<a href=\"" << pdfUrl << PercentEncode(Name)
        << ".pdf\" target=\"_blank\">\r\n<img class=links src=\"" << kShopPdfLogo
        << "\" width=\"40\" height=\"30\" alt=\"Klicken Sie hier, um dieses Dokument als PDF auszugeben.\">\r\n"
        << "</a>\r\n</td>\r\n";
    // A price takes precedence over a date; with neither, the heading row has just two cells.
    if (deal.VKB.value != 0)
        out << "<td align=\"right\" width=\"120px\"><h2>EUR " << deal.VKB.Str() << "</h2></td>\r\n";
    else if (deal.Datum.Long() != 0)
        out << "<td align=\"right\" width=\"120px\"><h2>" << deal.Datum.Str(1) << "</h2></td>\r\n";
    out << "</tr>\r\n</table>\r\n";
    out << HtmlText(Text, false);
    for (const CThingPic& pic : PicturesOf(ID))
    {
        // Leaving out the thumbnail also leaves out its texts before and after. The test of
        // IDThumb for 0 keeps rows without a picture from matching an unset thumbnail.
        if (deal.OnlyThumb && deal.IDThumb && unsigned(pic.IDPicture) == deal.IDThumb)
            continue;
        if (!pic.BeforePic.empty())
            out << HtmlText(pic.BeforePic, false);
        out << "<br>\r\n<br>\r\n<img class=links src=\"" << pictureUrl << pic.IDPicture << ".jpg\" "
            << " alt=\"" << EscapeHtml(pic.Name) << "\"><br>\r\n<br>\r\n";
        if (!pic.AfterPic.empty())
            out << HtmlText(pic.AfterPic, false);
    }
    out << "</td>\r\n</tr>\r\n</table>\r\n";
}
