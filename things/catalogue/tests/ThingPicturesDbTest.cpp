/*
 * Tests an entry's pictures from placing to export against a test database. Placing gives a
 * picture its position and name, moving and renumbering change the positions, and the exports
 * write the pictures into size folders, with a notice on the larger sizes. Two numbers must be
 * kept apart throughout: the ID of the placing row, which place returns and Seek takes, and the ID
 * of the stored picture, which names the exported files. Pictures and exports go to a temporary
 * folder of the test's own, removed at the end.
 */
#include "things/catalogue/tests/ThingsDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"

#include "platform/image/Image.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using std::to_string;

namespace
{
class ThingPicturesDbTest : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        // The base's SetUp may have skipped or failed, and its return does not end this function;
        // the folder is made only when the test will run.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("thingpics");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override
    {
        // A folder that cannot be removed must not throw out of TearDown and keep the base from
        // cleaning up.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        ThingsDbTest::TearDown();
    }
    // Stores a picture of one colour; its ID in the picture store.
    unsigned stored(const std::string& name, int w, int h, COLORREF colour = RGB(40, 90, 160))
    {
        // The picture goes through a file because Import takes a path. It is placed at no entry
        // yet; that is left to place.
        CImage image;
        image.Create(w, h, colour);
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(image.Save(CString(path.c_str())));
        CXPicture p;
        p.Import(path);
        EXPECT_NE(p.ID, 0u);
        return p.ID;
    }
    unsigned place(unsigned thing, unsigned picture, const std::string& path = "bild.jpg")
    {
        CThingPic pic;
        return pic.Add(thing, picture, 10, 10, path);
    }
    // The placed pictures as "position:name" in order, such as "1:Bild 1,2:Bild 2", so one
    // comparison covers numbering, naming and sequence.
    std::string positions(unsigned thing)
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(Pos, ':', Name) ORDER BY Pos SEPARATOR ',') FROM thingpic WHERE "
            "IDParent=" +
            to_string(thing));
    }
    CImage read(const fs::path& path)
    {
        CImage image;
        EXPECT_TRUE(image.Load(CString(path.string().c_str()))) << path;
        return image;
    }
    // The export does not create the size folders, so they must be there before it runs; a size
    // without its folder is left out.
    void makeSizeFolders(const fs::path& root)
    {
        for (const char* size : {"1024", "800", "600", "200", "150"})
            fs::create_directories(root / size);
    }

    fs::path m_dir;
};
} // namespace

TEST_F(ThingPicturesDbTest, PlacingPicturesNamesAndPositionsThem)
{
    const unsigned house = entry("Haus"), garden = entry("Garten");
    const unsigned p1 = 101, p2 = 102, p3 = 103;
    const unsigned first = place(house, p1);
    EXPECT_EQ(place(house, p1), first) << "the same stored picture twice gives the first row";
    place(house, p2);
    // Placed elsewhere first: a default name for 7 and a name of its own.
    exec("INSERT INTO thingpic (IDParent, IDPicture, Pos, Name, CRPos, CRColor) VALUES (" +
         to_string(garden) + ", " + to_string(p3) + ", 7, 'Bild 7', 2, 3), (" + to_string(garden) +
         ", 104, 8, 'Terrasse', 1, 1)");
    // "Bild 7" is a default name made from a position, so here the picture is named anew as "Bild
    // 3" after its place in this entry. "Terrasse" was given by hand and comes along unchanged.
    place(house, p3);
    place(house, 104);
    EXPECT_EQ(positions(house), "1:Bild 1,2:Bild 2,3:Bild 3,4:Terrasse");
    EXPECT_EQ(value("SELECT CONCAT(CRPos, CRColor) FROM thingpic WHERE IDParent=" + to_string(house) +
                    " AND IDPicture=104"),
              "11")
        << "the notice settings come along";
    // An entry or a picture with ID 0 is refused with 0, and no row is made.
    EXPECT_EQ(CThingPic().Add(0, p1, 1, 1, "x"), 0u);
    EXPECT_EQ(CThingPic().Add(house, 0, 1, 1, "x"), 0u);

    struct Case
    {
        const char* path;
        const char* bare;
    };
    // The folder is cut off at the last separator of either kind, and then the extension. In
    // "/a.b/c" the dot belongs to the folder, so the name stays "c".
    const Case paths[] = {{"C:\\Fotos\\haus_1.jpg", "haus_1"},
                          {"/home/a/haus_1.jpg", "haus_1"},
                          {"ohne_ordner.png", "ohne_ordner"},
                          {"/a.b/c", "c"}};
    unsigned picture = 200;
    for (const Case& c : paths)
    {
        // Each path needs a picture ID of its own: placing the same picture again would give back
        // the earlier row with the earlier path.
        const unsigned row = place(garden, ++picture, c.path);
        EXPECT_EQ(column("thingpic", "Path", row), c.bare) << c.path;
    }
}

TEST_F(ThingPicturesDbTest, RenumberingMovingAndTheSequence)
{
    const unsigned thing = entry("Haus");
    std::vector<unsigned> rows;
    for (unsigned p = 1; p <= 4; ++p)
        rows.push_back(place(thing, 20 + p));
    // With the second of four pictures deleted, positions 1, 3 and 4 are left. Renumbering closes
    // the gap and turns the default name "Bild 4" into "Bild 3", while "Küche" keeps its name.
    exec("UPDATE thingpic SET Name='Küche' WHERE ID=" + to_string(rows[2]));
    exec("DELETE FROM thingpic WHERE ID=" + to_string(rows[1]));
    CThing t;
    t.Seek(int(thing));
    t.RenumberPictures();
    EXPECT_EQ(positions(thing), "1:Bild 1,2:Küche,3:Bild 3");

    CThingPic pic;
    pic.Seek(int(rows[0]));
    pic.MoveUp();
    EXPECT_EQ(positions(thing), "1:Bild 1,2:Küche,3:Bild 3") << "up at 1 changes nothing";
    pic.Seek(int(rows[3]));
    pic.MoveDown();
    EXPECT_EQ(positions(thing), "1:Bild 1,2:Küche,3:Bild 3") << "down at the end changes nothing";
    // The refused MoveDown left the object on the last row, so this moves picture 24 from 3 to 2
    // and picture 23 takes its place.
    pic.MoveUp();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPicture ORDER BY Pos) FROM thingpic"), "21,24,23");
    pic.Seek(int(rows[0]));
    pic.MoveDown();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPicture ORDER BY Pos) FROM thingpic"), "24,21,23");

    // The sequence around the row, with the thumbnail left out only when it serves as thumbnail only.
    pic.Seek(int(rows[0]));
    // The order is now 24, 21, 23 and the object stands on 21, so 23 follows it and 24 comes
    // before it.
    EXPECT_EQ(pic.GetFirstPictureID(), 24u);
    EXPECT_EQ(pic.GetLastPictureID(), 23u);
    EXPECT_EQ(pic.GetNextPictureID(), 23u);
    EXPECT_EQ(pic.GetPrevPictureID(), 24u);
    EXPECT_EQ(pic.CountPictures(), 3);
    CThingDeal deal;
    deal.IDParent = thing;
    deal.IDThumb = 24;
    deal.OnlyThumb = 0;
    deal.Save();
    EXPECT_EQ(pic.CountPictures(), 3);
    EXPECT_EQ(t.GetThumbPictureID(), 24u);
    deal.OnlyThumb = 1;
    deal.Save();
    // Picture 24 now serves as thumbnail only and drops out of the sequence: two pictures are
    // left, 21 becomes the first, and 0 says that nothing comes before it.
    EXPECT_EQ(pic.CountPictures(), 2);
    EXPECT_EQ(pic.GetFirstPictureID(), 21u);
    EXPECT_EQ(pic.GetPrevPictureID(), 0u);
    EXPECT_EQ(t.GetFirstPictureID(), 24u) << "the entry's own first picture ignores the deal";

    // The position steps up by one and wraps from 4 to 0.
    const std::pair<int, int> cr[] = {{4, 0}, {0, 1}, {3, 4}};
    for (auto [from, to] : cr)
    {
        exec("UPDATE thingpic SET CRPos=" + to_string(from) + " WHERE ID=" + to_string(rows[0]));
        // The value was changed past the object, so the step has to start from what is stored, not
        // from what pic read earlier.
        pic.NextCRPos();
        EXPECT_EQ(column("thingpic", "CRPos", rows[0]), to_string(to)) << from;
    }
}

// Another desk works on a picture between this desk's reading it and moving it: the move writes
// only the positions, over what this desk read. Another desk's name stays; a position it set
// meanwhile or a picture it deleted is told, and no picture moves.
TEST_F(ThingPicturesDbTest, AMoveKeepsAnotherDesksWorkOnThePicture)
{
    struct Case
    {
        const char* name;
        bool hoch; // MoveUp of the last picture, else MoveDown of the first
        std::function<bool(CThingPic&)> andererPlatz; // on the moved picture
        const char* danach;
        const char* meldung; // the start of the one message, or empty
    } cases[] = {
        {"down, other column", false,
         [](CThingPic& p) {
             p.Name = "Garten";
             return p.UpdateChanged() == 1;
         },
         "1:Bild 2,2:Garten,3:Bild 3", ""},
        {"down, same column", false,
         [](CThingPic& p) {
             p.Pos = 0;
             return p.UpdateChanged() == 1;
         },
         "0:Bild 1,2:Bild 2,3:Bild 3", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"down, deleted", false, [](CThingPic& p) { return p.Delete("") == 1; }, "2:Bild 2,3:Bild 3",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
        {"up, other column", true,
         [](CThingPic& p) {
             p.Name = "Garten";
             return p.UpdateChanged() == 1;
         },
         "1:Bild 1,2:Garten,3:Bild 2", ""},
        {"up, same column", true,
         [](CThingPic& p) {
             p.Pos = 9;
             return p.UpdateChanged() == 1;
         },
         "1:Bild 1,2:Bild 2,9:Bild 3", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"up, deleted", true, [](CThingPic& p) { return p.Delete("") == 1; }, "1:Bild 1,2:Bild 2",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Placing takes over a name the picture has at another entry, so a row left from an
        // earlier case would bring "Garten" into this one.
        exec("DELETE FROM thingpic");
        boxes.clear();
        const unsigned thing = entry("Haus");
        std::vector<unsigned> rows;
        for (unsigned p = 1; p <= 3; ++p)
            rows.push_back(place(thing, 20 + p));
        CThingPic pic;
        ASSERT_EQ(pic.Seek(int(c.hoch ? rows[2] : rows[0])), 1);
        CThingPic dort;
        // The order matters: pic has been read before the other desk reads and changes the same
        // row, so the move below works from outdated values.
        ASSERT_TRUE(zweiter.Lesen(dort, pic.ID));
        ASSERT_TRUE(c.andererPlatz(dort));

        // The row's ID comes back even when the move was refused; the message is what tells the
        // two apart.
        EXPECT_EQ(c.hoch ? pic.MoveUp() : pic.MoveDown(), pic.ID);
        EXPECT_EQ(positions(thing), c.danach);
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

TEST_F(ThingPicturesDbTest, ShopSizesCarryTheNoticeAtItsCorner)
{
    const unsigned thing = entry("Haus");
    struct Case
    {
        int w, h, crPos;
        int width1024, height1024, fontSize;
    };
    // A large picture is scaled down to fit 1024 by 768, but 640 by 480 is not enlarged. The
    // notice's font follows the resulting width: 18 at 1024 and 12 at 640.
    const Case cases[] = {
        {2048, 1536, 2, 1024, 768, 18}, {640, 480, 4, 640, 480, 12}, {1600, 1200, 3, 1024, 768, 18}};
    for (const Case& c : cases)
    {
        const std::string label = to_string(c.w) + "x" + to_string(c.h);
        const unsigned picture = stored("p" + label + ".png", c.w, c.h);
        CThingPic pic;
        pic.Seek(int(place(thing, picture)));
        pic.CRPos = c.crPos;
        pic.CRColor = 2;
        pic.QuickSave();
        const fs::path root = m_dir / ("shop" + label);
        makeSizeFolders(root);
        // The extra separators at the end must not matter: the files are expected directly in the
        // size folders.
        pic.MakeWebImages(root.string() + "\\/");
        EXPECT_EQ(CThingPic::NoticeFontSize(c.width1024), c.fontSize) << label;

        const std::pair<const char*, int> sizes[] = {
            {"1024", 1024}, {"800", 800}, {"600", 600}, {"200", 200}, {"150", 150}};
        for (auto [folder, limit] : sizes)
        {
            const fs::path file = root / folder / (to_string(picture) + ".jpg");
            ASSERT_TRUE(fs::exists(file)) << file;
            const CImage image = read(file);
            // A picture narrower than the folder's size keeps its width: one of 640 stays 640 in
            // "1024" and "800" and shrinks to 600 in "600".
            const int expectedW = std::min(c.width1024, limit);
            EXPECT_EQ(image.Width(), expectedW) << file;
        }
        const CImage big = read(root / "1024" / (to_string(picture) + ".jpg"));
        EXPECT_EQ(big.Height(), c.height1024);

        // The unmarked picture at the same size and through the same encoder.
        CImage plain;
        ASSERT_TRUE(CThingPic::LoadStored(picture, plain));
        CXPicture::ScaleToFit(plain, 1024, 768);
        const fs::path plainFile = m_dir / ("plain" + label + ".jpg");
        ASSERT_TRUE(plain.Save(CString(plainFile.string().c_str())));
        const CImage reference = read(plainFile);
        // The box starts inside out, so if no pixel differs right stays at -1 and the assertion
        // below fails.
        int left = big.Width(), top = big.Height(), right = -1, bottom = -1;
        for (int y = 0; y < big.Height(); ++y)
            for (int x = 0; x < big.Width(); ++x)
            {
                const COLORREF a = big.GetPixel(x, y), b = reference.GetPixel(x, y);
                // The three colour differences are added up and small sums are passed over,
                // because JPEG loss around the notice also alters pixels slightly.
                if (std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                        std::abs(GetBValue(a) - GetBValue(b)) >
                    24)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                    bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0) << label << ": the notice is visible";
        // The layer is built for its width and height, which give the rectangle the notice must
        // lie in.
        const CTextLayer layer = CThingPic::NoticeLayer(c.fontSize, RGB(255, 255, 255));
        const int W = big.Width(), H = big.Height();
        // The changed pixels lie within the notice's rectangle (a JPEG block of slack).
        int x0 = 0, y0 = 0;
        // Position 2 is the top right corner, 3 the bottom left and 4 the bottom right. The margin
        // is a fiftieth of the side, except at the bottom for 4: a 640 by 480 picture there has
        // 12.8 pixels on the right and 480 / 38.4 = 12.5 below.
        if (c.crPos == 2)
            x0 = int(W - layer.Width() - W / 50.0), y0 = H / 50;
        else if (c.crPos == 3)
            x0 = W / 50, y0 = int(H - layer.Height() - H / 50.0);
        else
            x0 = int(W - layer.Width() - W / 50.0), y0 = int(H - layer.Height() - H / 38.4);
        EXPECT_GE(left, x0 - 16) << label;
        EXPECT_GE(top, y0 - 16) << label;
        EXPECT_LE(right, x0 + layer.Width() + 16) << label;
        EXPECT_LE(bottom, y0 + layer.Height() + 16) << label;
        // The changes must also span more than half the notice's width, so a few stray pixels
        // inside the rectangle are not taken for it.
        EXPECT_GT(right - left, layer.Width() / 2) << label;

        for (const char* folder : {"200", "150"})
        {
            const CImage thumb = read(root / folder / (to_string(picture) + ".jpg"));
            // The thumbnails are rebuilt in the export's own steps: from the unmarked picture
            // already scaled to 1024, then to 200, and for "150" from that 200 version. Scaling
            // straight to 150 could give other pixels, and the comparison allows none to differ.
            CImage expected = plain;
            CXPicture::ScaleToFit(expected, 200, 400);
            if (std::string(folder) == "150")
                CXPicture::ScaleToFit(expected, 150, 300);
            const fs::path expectedFile = m_dir / ("thumb" + label + folder + ".jpg");
            expected.Save(CString(expectedFile.string().c_str()));
            const CImage want = read(expectedFile);
            int differing = 0;
            for (int y = 0; y < thumb.Height(); ++y)
                for (int x = 0; x < thumb.Width(); ++x)
                    differing += thumb.GetPixel(x, y) != want.GetPixel(x, y);
            EXPECT_EQ(differing, 0) << folder << " carries no mark";
        }
    }
}

TEST_F(ThingPicturesDbTest, MissingFoldersAndBrokenPicturesLeaveOnlyThoseFilesOut)
{
    const unsigned thing = entry("Haus");
    const unsigned good = stored("gut.png", 300, 200);
    const unsigned broken = stored("kaputt.png", 300, 200);
    // Ten bytes of the picture are kept and followed by plain text, so there is data but it cannot
    // be read as an image.
    exec("UPDATE xpicture SET BinData=CONCAT(LEFT(BinData, 10), 'kein Bild') WHERE ID=" + to_string(broken));
    // The broken picture is placed first, so the good one is written only if the export carries on
    // after a failure.
    place(thing, broken);
    place(thing, good);
    const fs::path root = m_dir / "teil";
    fs::create_directories(root / "1024");
    fs::create_directories(root / "150");
    CThing t;
    t.Seek(int(thing));
    t.ExportWebImages(root.string());
    EXPECT_TRUE(fs::exists(root / "1024" / (to_string(good) + ".jpg")));
    // The 150 file is written although there is no "200" folder, so a missing larger size does not
    // stop the smaller ones.
    EXPECT_TRUE(fs::exists(root / "150" / (to_string(good) + ".jpg")));
    EXPECT_FALSE(fs::exists(root / "800"));
    EXPECT_FALSE(fs::exists(root / "1024" / (to_string(broken) + ".jpg")));

    const fs::path plain = m_dir / "plain";
    fs::create_directories(plain);
    t.ExportPictureFiles(plain.string() + "/", 100, 100);
    const fs::path file = plain / (to_string(good) + ".jpg");
    ASSERT_TRUE(fs::exists(file));
    // The 300 by 200 picture is fitted into 100 by 100, so its width sets the scale.
    EXPECT_EQ(read(file).Width(), 100);
    EXPECT_FALSE(fs::exists(plain / (to_string(broken) + ".jpg")));
    // A second run leaves what is there.
    fs::resize_file(file, 3);
    t.ExportPictureFiles(plain.string() + "/", 100, 100);
    // The file is still the 3 bytes it was cut to: being there is enough for it to be kept,
    // whatever it contains.
    EXPECT_EQ(fs::file_size(file), 3u);
}
