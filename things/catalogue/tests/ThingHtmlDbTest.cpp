// An entry written as an HTML file and as the shop's fragment.
#include "things/catalogue/tests/ThingsDb.h"

#include "platform/image/Image.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
class ThingHtmlDbTest : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns only from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("thinghtml");
    }
    void TearDown() override
    {
        // With the error code remove_all reports a failure instead of throwing. TearDown also runs
        // after a skipped SetUp, when m_dir is still empty.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        ThingsDbTest::TearDown();
    }
    // Places a stored picture of that size at the entry; the stored picture's ID.
    unsigned place(unsigned thing, const std::string& name, int w, int h, const std::string& before = "",
                   const std::string& after = "")
    {
        CImage image;
        image.Create(w, h, RGB(10, 120, 200));
        const std::string path = (m_dir / (name + ".jpg")).string();
        EXPECT_TRUE(image.Save(CString(path.c_str())));
        CThingPic pic;
        const unsigned row = pic.Import(thing, path);
        EXPECT_NE(row, 0u);
        // Import gives back the row that places the picture. The row is loaded again to set its
        // texts, while the caller gets IDPicture, since the written files and the links are named
        // after that.
        EXPECT_TRUE(pic.Seek(int(row)));
        pic.Name = name;
        pic.BeforePic = before;
        pic.AfterPic = after;
        pic.Save();
        return unsigned(pic.IDPicture);
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string shop(unsigned id)
    {
        CThing t;
        EXPECT_TRUE(t.Seek(int(id)));
        std::ostringstream out;
        t.WriteShopHtml(out, "https://shop/600/", "https://shop/pdf/");
        return out.str();
    }
    void deal(unsigned thing, double vkb, const char* datum, unsigned thumb = 0, int onlyThumb = 0)
    {
        CThingDeal d;
        // An entry's deal is loaded and overwritten when there is one, so calling this again for
        // the same entry changes its row instead of adding a second. Blank clears the object
        // before a new row is filled.
        if (!d.LoadByParent(thing))
        {
            d.Blank();
            d.IDParent = thing;
        }
        d.VKB = CMoney(vkb);
        d.Datum = CDatum(datum);
        d.IDThumb = thumb;
        d.OnlyThumb = onlyThumb;
        d.Save();
    }

    fs::path m_dir;
};
} // namespace

// The file: the description's lines as "<br>" lines with entities, the pictures between their
// texts, each written once beside the file and reused by the next run; every stored text escaped.
TEST_F(ThingHtmlDbTest, TheFileEscapesTheTextsAndReusesItsPictureFiles)
{
    // The description has a line break, markup, an umlaut and a percent sign, and the picture's
    // name and texts have quotes, a tag and a break, so each place that writes stored text has
    // something to escape.
    const unsigned id = entry("Stuhl", "a\r\nb <b>Größe</b> 5%");
    const unsigned pic = place(id, "Vorne \"1\"", 1600, 1200, "vor<script>", "nach\r\nher");
    CThing t;
    ASSERT_TRUE(t.Seek(int(id)));
    const fs::path file = m_dir / "out" / "stuhl.html";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(t.WriteHtmlFile(file.string()));
    const std::string relative = "./pictures/things/" + std::to_string(pic) + ".jpg";
    // The description, the text before the picture, the picture and the text after it follow one
    // another without separators of their own. A stored CR LF becomes "<br>" and CR LF, and the
    // percent sign becomes &#37;.
    EXPECT_EQ(read(file), "a<br>\r\nb &lt;b&gt;Gr&ouml;&szlig;e&lt;/b&gt; 5&#37;"
                          "vor&lt;script&gt;"
                          "<br>\r\n<br>\r\n<img class=links src=\"" +
                              relative +
                              "\" alt=\"Vorne &quot;1&quot;\"><br>\r\n<br>\r\n"
                              "nach<br>\r\nher");
    const fs::path picture = file.parent_path() / relative;
    CImage written;
    // The file holds a scaled copy, not the stored picture: 1600 by 1200 comes out at 800 by 600,
    // with the proportions kept.
    ASSERT_TRUE(written.Load(CString(picture.string().c_str())));
    EXPECT_EQ(written.Width(), 800);
    EXPECT_EQ(written.Height(), 600);

    // A second run keeps the picture file that is there.
    const auto stamp = fs::last_write_time(picture);
    std::ofstream(picture, std::ios::app) << "";
    // The time is set back an hour so that a rewrite would show: it would stamp the file with the
    // current time, which the comparison after the second run would catch.
    fs::last_write_time(picture, stamp - std::chrono::hours(1));
    ASSERT_TRUE(t.WriteHtmlFile(file.string()));
    EXPECT_EQ(fs::last_write_time(picture), stamp - std::chrono::hours(1));

    EXPECT_FALSE(t.WriteHtmlFile((m_dir / "fehlt" / "x.html").string())) << "the folder does not exist";
}

// The shop fragment: the heading row with name, PDF link and price, date or nothing; the
// thumbnail left out only when it serves as thumbnail only.
TEST_F(ThingHtmlDbTest, TheShopFragmentHeadingAndThumbnail)
{
    // The name needs two kinds of escaping in one fragment: entities in the heading, percent codes
    // such as %3C in the address of the PDF.
    const unsigned id = entry("<script>&\"", "a\r\nb");
    const unsigned first = place(id, "eins", 40, 30);
    const unsigned second = place(id, "zwei", 40, 30);
    const std::string head =
        "<table  width=\"615px\" border=0 cellspacing=0 cellpadding=8>\r\n<tr>\r\n<td class=links align=left "
        "valign=top>\r\n<table width=\"100%\" border=0 cellspacing=0 cellpadding=0>\r\n<tr>\r\n<td "
        "align=\"left\"><h2>&lt;script&gt;&amp;&quot;</h2></td>\r\n<td align=\"right\" width=\"50px\">\r\n<a "
        "href=\"https://shop/pdf/%3Cscript%3E%26%22.pdf\" target=\"_blank\">\r\n<img class=links "
        "src=\"/images/pdf.gif\" width=\"40\" height=\"30\" alt=\"Klicken Sie hier, um dieses Dokument als PDF "
        "auszugeben.\">\r\n</a>\r\n</td>\r\n";
    auto picture = [](unsigned p, const char* name) {
        return "<br>\r\n<br>\r\n<img class=links src=\"https://shop/600/" + std::to_string(p) + ".jpg\"  alt=\"" +
               name + "\"><br>\r\n<br>\r\n";
    };
    const std::string tail = "</tr>\r\n</table>\r\na<br>\r\nb";
    const std::string end = "</td>\r\n</tr>\r\n</table>\r\n";
    struct Case
    {
        const char* name;
        double vkb;
        const char* datum;
        int onlyThumb;
        std::string cell;
        bool firstShown;
    };
    // A price wins over a date when both are set; the date shows when the price is 0, and with
    // neither the cell is left out altogether. The first picture is the thumbnail in all four
    // cases, so its flag alone decides whether it is shown.
    for (const Case& k : {Case{"no deal data", 0, "", 0, "", true},
                          Case{"price", 1234.5, "01.02.2024", 0,
                               "<td align=\"right\" width=\"120px\"><h2>EUR 1.234,50</h2></td>\r\n", true},
                          Case{"date", 0, "01.02.2024", 0,
                               "<td align=\"right\" width=\"120px\"><h2>01.02.2024</h2></td>\r\n", true},
                          Case{"thumbnail only", 0, "", 1, "", false}})
    {
        SCOPED_TRACE(k.name);
        deal(id, k.vkb, k.datum, first, k.onlyThumb);
        const std::string expected = head + k.cell + tail + (k.firstShown ? picture(first, "eins") : "") +
                                     picture(second, "zwei") + end;
        // The whole fragment is compared, so even spacing counts, such as the two blanks before
        // alt in a picture.
        EXPECT_EQ(shop(id), expected);
    }
    const unsigned plain = entry("Leer");
    // The PDF icon is an img tag too, so the search includes the address of the shop's pictures to
    // tell the two apart.
    EXPECT_EQ(shop(plain).find("<img class=links src=\"https://shop/600/"), std::string::npos);
}
