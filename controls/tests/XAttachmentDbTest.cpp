/*
 * Checks how pictures and other files get into the xpicture and xattachment tables and out again.
 * A test writes a source file into its own folder, passes the path to Import or AddFile, and
 * compares the row through a second record object or plain SQL, so that what is checked comes from
 * the database and not from the object that stored it. The path identifies a row: importing it
 * again finds the row instead of adding one. Refused input must leave an ID of 0 and no row. The
 * texts of message boxes are read from boxes.
 */
#include "controls/tests/PictureStoreDb.h"
#include "platform/afx/Toolkit.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace
{
class XAttachmentDbTest : public PictureStoreDbTest
{
  protected:
    // A picture file of our own: a gradient, so that scaling shows.
    std::string picture(const std::string& name, int w, int h)
    {
        CImage image;
        image.Create(w, h, RGB(0, 0, 0));
        // Sets points on a grid, at most 127 per side, since setting every pixel of the large
        // pictures would be slow: 4480 x 1680 gets steps of 70 and 26. The lower bound of 1 keeps
        // the loops moving for sides under 64 pixels.
        for (int y = 0; y < h; y += std::max(1, h / 64))
            for (int x = 0; x < w; x += std::max(1, w / 64))
                image.SetPixel(x, y, RGB(x * 255 / w, y * 255 / h, 128));
        return writePicture(name, image);
    }
    // Written in binary mode so that the bytes arrive unchanged; an existing file of that name is
    // overwritten.
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The stored picture, which must be a JPEG of as many bytes as its row says.
    CImage storedJpeg(unsigned id)
    {
        CXPicture table;
        const StoredPicture row = ReadStoredPicture(table, id);
        EXPECT_EQ(size_t(row.size), row.bytes.size());
        // FF D8 is the marker that opens every JPEG, whatever the extension of the source was.
        EXPECT_EQ(row.bytes.substr(0, 2), std::string("\xFF\xD8")) << "a JPEG";
        return stored(id);
    }
    // The table name goes into the statement as it is, so pass only fixed names.
    int rows(const char* table) { return std::stoi(value(std::string("SELECT COUNT(*) FROM ") + table)); }
};
} // namespace

TEST_F(XAttachmentDbTest, PicturesAreStoredReducedToTheLimitsWithTheirOwnSize)
{
    struct Case
    {
        const char* name;
        int w, h;
        int storedW, storedH;
    };
    // The limits are 2240 x 1680 and one factor serves both sides. 4480 x 1680 is halved for its
    // width to 2240 x 840, 1000 x 3360 for its height to 500 x 1680. Smaller pictures are not
    // enlarged.
    const Case cases[] = {
        {"wide.png", 4480, 1680, 2240, 840},
        {"tall.png", 1000, 3360, 500, 1680},
        {"small.png", 800, 600, 800, 600},
        {"exact.png", 2240, 1680, 2240, 1680},
    };
    for (const Case& c : cases)
    {
        CXPicture p;
        const CSize reported = p.Import(picture(c.name, c.w, c.h));
        EXPECT_EQ(reported, CSize(c.storedW, c.storedH)) << c.name;
        ASSERT_NE(p.ID, 0u) << c.name;
        CImage back = storedJpeg(p.ID);
        EXPECT_EQ(back.Width(), c.storedW) << c.name;
        EXPECT_EQ(back.Height(), c.storedH) << c.name;
        EXPECT_EQ(value("SELECT Extension FROM xpicture WHERE ID=" + std::to_string(p.ID)), "JPG") << c.name;
    }
}

TEST_F(XAttachmentDbTest, ScaleToFitAnswersTheLimitsForAPictureThatFits)
{
    CImage image;
    image.Create(800, 600, RGB(1, 2, 3));
    // For a picture that already fits, the answer is the limits and not its size, and the image
    // stays as it is. Callers who need the real size must ask the image.
    EXPECT_EQ(CXPicture::ScaleToFit(image, 2240, 1680), CSize(2240, 1680));
    EXPECT_EQ(image.Width(), 800);
    image.Create(3000, 10, RGB(1, 2, 3));
    // The width sets the factor: 300 / 3000 turns the height of 10 into 1.
    EXPECT_EQ(CXPicture::ScaleToFit(image, 300, 300), CSize(300, 1)) << "never below one pixel";
}

TEST_F(XAttachmentDbTest, ATransparentPngIsStoredAsPlainJpeg)
{
    // A picture with see-through pixels: the encoder keeps the channel only then.
    kvafx::EnsureImageHandlers();
    wxImage see(40, 30);
    see.SetRGB(wxRect(0, 0, 40, 30), 10, 120, 200);
    see.InitAlpha();
    // Only the top row becomes transparent; InitAlpha has made the rest opaque.
    for (int x = 0; x < 40; ++x)
        see.SetAlpha(x, 0, 0);
    const std::string path = (m_dir / "alpha.png").string();
    ASSERT_TRUE(see.SaveFile(path, wxBITMAP_TYPE_PNG));
    CImage source;
    ASSERT_TRUE(source.Load(CString(path.c_str())));
    // Without this the test could pass with a source that had lost its transparency on saving.
    ASSERT_EQ(source.BitsPerPixel(), 32) << "the test picture carries transparency";
    CXPicture p;
    EXPECT_EQ(p.Import(path), CSize(40, 30));
    CImage back = storedJpeg(p.ID);
    // JPEG has no alpha channel, so the stored picture must come back with 24 bits.
    EXPECT_EQ(back.BitsPerPixel(), 24);
    EXPECT_EQ(back.Width(), 40);
}

TEST_F(XAttachmentDbTest, OnePathOneRowAndTheSecondImportReadsNoFile)
{
    const std::string path = picture("haus.png", 300, 200);
    std::string backslashed = path;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

    CXPicture first;
    // Imported with backslashes and later with slashes: both spellings must lead to the same row.
    EXPECT_EQ(first.Import(backslashed), CSize(300, 200));
    ASSERT_NE(first.ID, 0u);
    EXPECT_EQ(value("SELECT Path FROM xpicture"), path) << "kept with forward slashes";
    // With the file gone, the second import can get its size only from the stored row.
    fs::remove(path);

    CXPicture second;
    EXPECT_EQ(second.Import(path), CSize(300, 200)) << "the stored picture answers, the file is gone";
    EXPECT_EQ(second.ID, first.ID);
    EXPECT_EQ(rows("xpicture"), 1);

    CXAttachment a;
    const std::string doc = file("vertrag.pdf", "%PDF-1.4 Inhalt");
    const unsigned id = a.AddFile(doc);
    ASSERT_NE(id, 0u);
    fs::remove(doc);
    std::string docBackslashed = doc;
    std::replace(docBackslashed.begin(), docBackslashed.end(), '/', '\\');
    // The same rule for attachments: the deleted document is found by its path, spelled the other
    // way.
    EXPECT_EQ(CXAttachment().AddFile(docBackslashed), id);
    EXPECT_EQ(rows("xattachment"), 1);
}

TEST_F(XAttachmentDbTest, FilesWithoutBytesOrRowsStoreNothing)
{
    CXAttachment a;
    EXPECT_EQ(a.AddFile(file("leer.txt", "")), 0u);
    EXPECT_EQ(a.AddFile((m_dir / "fehlt.txt").string()), 0u);
    EXPECT_EQ(a.AddFile(m_dir.string()), 0u) << "a folder is no file";
    EXPECT_EQ(rows("xattachment"), 0);

    CXAttachment unloaded;
    // UpdateFile needs a loaded row. On an empty object it answers 0 and does not fall back to
    // inserting one.
    EXPECT_EQ(unloaded.UpdateFile(file("neu.txt", "neu")), 0u);
    EXPECT_EQ(rows("xattachment"), 0);
}

TEST_F(XAttachmentDbTest, UpdateFileReplacesTheLoadedRowAndCanBeUndone)
{
    CXAttachment a;
    const unsigned id = a.AddFile(file("brief.txt", "alt"));
    ASSERT_NE(id, 0u);
    // Forgets the insertion, so that UndoChanges below takes back the update alone and the row
    // itself remains.
    a.ClearUndoList();
    EXPECT_EQ(a.UpdateFile(file("brief2.doc", "neuer Text")), id);
    EXPECT_EQ(a.GetFileName(), "brief2.doc");
    CXAttachment back;
    ASSERT_TRUE(back.Seek(int(id)));
    // Built with the explicit size, as binary data may contain zero bytes and need not end with
    // one.
    EXPECT_EQ(std::string(back.BinData.Buffer(), back.BinData.Size()), "neuer Text");
    EXPECT_EQ(back.Size, 10);
    EXPECT_EQ(back.Extension, "doc");
    a.UndoChanges();
    // The object still holds the updated row and must seek again to see the undone one.
    ASSERT_TRUE(back.Seek(int(id)));
    EXPECT_EQ(std::string(back.BinData.Buffer(), back.BinData.Size()), "alt");
}

TEST_F(XAttachmentDbTest, ALargeAttachmentRoundTripsByteForByte)
{
    // 20 MiB of random bytes contain zeros, quotes and backslashes, which must all survive the way
    // through the statement. The fixed seed makes every run use the same data.
    std::string bytes(20 * 1024 * 1024, '\0');
    std::mt19937 random(54);
    for (char& b : bytes)
        b = char(random() & 0xFF);
    CXAttachment a;
    const unsigned id = a.AddFile(file("gross.bin", bytes));
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(boxes.empty());
    CXAttachment back;
    ASSERT_EQ(back.GetIDByPath((m_dir / "gross.bin").string()), id);
    EXPECT_EQ(back.Size, int(bytes.size()));
    ASSERT_EQ(back.BinData.Size(), bytes.size());
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 20 MiB strings on a
    // mismatch.
    EXPECT_TRUE(std::string(back.BinData.Buffer(), back.BinData.Size()) == bytes);
    EXPECT_EQ(back.Extension, "bin");
}

TEST_F(XAttachmentDbTest, PathsWithQuotesAndPercentSignsStayText)
{
    // The quote would end an SQL text and %s or %d would be taken as format fields if the path
    // were used as either.
    const std::string path = picture("O'Neil 100%s %d.png", 64, 48);
    CXPicture p;
    EXPECT_EQ(p.Import(path), CSize(64, 48));
    ASSERT_NE(p.ID, 0u);
    EXPECT_EQ(value("SELECT Path FROM xpicture"), path);
    CXPicture again;
    EXPECT_EQ(again.GetIDByPath(path), p.ID);
    EXPECT_EQ(CXAttachment().AddFile(file("a'b%.txt", "x")), 1u);
    EXPECT_EQ(CXAttachment().GetIDByPath((m_dir / "a'b%.txt").string()), 1u);
    // Pasted unquoted into a condition, this text would match every row, and there is one to
    // match. The 0 shows that it was compared as a path.
    EXPECT_EQ(CXPicture().GetIDByPath("' OR ''='"), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(XAttachmentDbTest, FilesThatAreNoPicturesStoreNothing)
{
    const std::string png = picture("ganz.png", 200, 100);
    std::ifstream in(png, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case
    {
        const char* name;
        std::string path;
    };
    // The .psd file holds the bytes of a complete PNG, so only its extension sets it apart from a
    // readable picture. The truncated one keeps the first third and thus a valid beginning.
    const Case cases[] = {
        {"text with a picture extension", file("text.jpg", "kein Bild")},
        {"truncated picture", file("halb.png", whole.substr(0, whole.size() / 3))},
        {"unread format", file("ebene.psd", whole)},
        {"missing file", (m_dir / "fehlt.png").string()},
    };
    for (const Case& c : cases)
    {
        CXPicture p;
        EXPECT_EQ(p.Import(c.path), CSize(0, 0)) << c.name;
        EXPECT_EQ(p.ID, 0u) << c.name;
    }
    EXPECT_EQ(rows("xpicture"), 0);
}

// A few hundred bytes that declare 20000 x 20000 pixels would cost gigabytes and half a minute
// to decode; the picture is refused by its header and the user is told why.
TEST_F(XAttachmentDbTest, APictureDeclaringMorePixelsThanAnyPhotoIsRefusedUnread)
{
    CImage small;
    small.Create(16, 16, RGB(10, 20, 30));
    std::string jpeg = small.EncodeJpeg();
    // FF C0 opens the frame header of a baseline JPEG. After the marker come two bytes of length
    // and one of precision, then the height at offset 5 and the width at offset 7.
    const size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    for (size_t at : {frame + 5, frame + 7})
    {
        // Both are stored high byte first: 20000 is 0x4E20, written as 4E and 20.
        jpeg[at] = char(20000 >> 8);
        jpeg[at + 1] = char(20000 & 0xff);
    }
    // Cuts the file shortly after FF DA, where the picture data starts. The header stays whole and
    // declares 400 million pixels, twice the limit.
    const std::string bomb = file("bombe.jpg", jpeg.substr(0, jpeg.find("\xff\xda") + 20));
    CXPicture p;
    EXPECT_EQ(p.Import(bomb), CSize(0, 0));
    EXPECT_EQ(p.ID, 0u);
    EXPECT_EQ(p.Refusal(), "Das Bild ist mit 20000 × 20000 Bildpunkten zu groß: gelesen werden Bilder mit höchstens "
                           "200 Millionen Bildpunkten.");
    EXPECT_EQ(rows("xpicture"), 0);
    EXPECT_NE(p.Import(picture("klein.png", 40, 30)), CSize(0, 0)) << "the next picture is read";
    // The same object is used again, so a successful import has to clear the earlier refusal.
    EXPECT_EQ(p.Refusal(), "");
}

TEST_F(XAttachmentDbTest, AFileOverThePacketLimitIsRefusedWhole)
{
    // Asked from the server, so that the file exceeds the limit by 1024 bytes whatever the setting
    // is.
    const long limit = std::stol(value("SELECT @@max_allowed_packet"));
    CXAttachment a;
    const unsigned id = a.AddFile(file("riesig.bin", std::string(size_t(limit) + 1024, 'x')));
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(a.ID, 0u);
    EXPECT_EQ(boxes, std::vector<std::string>{"Die Daten sind zu groß für den Datenbankserver und wurden nicht gespeichert."});
    // The server drops the connection over such a statement; the record layer connects again.
    CXAttachment after;
    EXPECT_EQ(after.GetIDByPath((m_dir / "riesig.bin").string()), 0u);
    EXPECT_EQ(rows("xattachment"), 0);
    EXPECT_NE(CXAttachment().AddFile(file("klein.bin", "klein")), 0u) << "the store works on";
}

TEST_F(XAttachmentDbTest, ReimportsReadEveryStoredPathAgain)
{
    const std::string one = picture("eins.png", 100, 50);
    const std::string two = picture("zwei.png", 60, 40);
    const std::string three = picture("drei.png", 30, 20);
    CXPicture p;
    // One object imports all three; its ID is that of the latest import and has to be noted before
    // the next.
    p.Import(one);
    const unsigned idOne = p.ID;
    p.Import(two);
    const unsigned idTwo = p.ID;
    p.Import(three);
    const unsigned idThree = p.ID;

    // Overwrites the files under their old paths with the sides swapped, so the stored width tells
    // whether a row was read again.
    picture("eins.png", 50, 100);
    picture("zwei.png", 40, 60);
    fs::remove(three);
    p.ReimportAll();
    EXPECT_EQ(stored(idOne).Width(), 50);
    EXPECT_EQ(stored(idTwo).Width(), 40);
    EXPECT_EQ(stored(idThree).Width(), 30) << "a row whose file is gone keeps its picture";
    EXPECT_EQ(rows("xpicture"), 3);

    picture("zwei.png", 20, 10);
    // Takes the row by its ID, so a fresh object without a loaded row will do.
    CXPicture().Reimport(idTwo);
    EXPECT_EQ(stored(idTwo).Width(), 20);
    EXPECT_EQ(stored(idOne).Width(), 50);
}
