/*
 * Places stored pictures at catalogue entries, keeps their order and renders them for the web. The
 * loaded row is the shared state: moving, stepping to a neighbour and changing the notice start
 * from its ID, IDParent and Pos, so a row has to be loaded first. Find and Add load into the
 * object itself, while the other look-ups use a second object and leave the row alone. Rendering
 * goes from the stored bytes through scaling and the notice to five files, and its static steps
 * also serve callers without a row.
 */
#include "things/catalogue/ThingPic.h"

#include "controls/XPicture.h"
#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/StoredPicture.h"
#include "platform/image/Image.h"

#include <cstdlib>
#include <vector>

const char* const CThingPic::kNotice = "\xC2\xA9 www.quillmark.de";
const CTextLayerFace CThingPic::kNoticeFace{"DejaVu Sans Condensed", true};

namespace
{
// The first column of the first row as a number; 0 without one.
unsigned firstNumber(CTabelle& via, const std::string& sql)
{
    const std::vector<unsigned> values = ReadFirstColumn(via, sql);
    return values.empty() ? 0 : values.front();
}

std::string defaultName(int pos)
{
    // Add recognises default names by this beginning and CThing::RenumberPictures builds the same
    // text, so the three must change together.
    return Format("Bild %d", pos);
}

// The bare file name of a path: after the last separator, before the following dot.
std::string bareName(std::string path)
{
    Replace(path, "\\", "/");
    const size_t slash = path.rfind('/');
    // The search for the dot starts behind the last separator, so dots in folder names do not
    // count. "C:\pics\a.b.jpg" gives "a", as the first dot ends the name.
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find('.', start);
    return path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}
} // namespace

unsigned CThingPic::Import(unsigned thing, const std::string& path)
{
    CXPicture picture;
    const CSize size = picture.Import(path);
    // If the import leaves the picture ID at 0, Add refuses it and the result is 0.
    return Add(thing, picture.ID, size.cx, size.cy, path);
}

unsigned CThingPic::Add(unsigned thing, unsigned picture, int width, int height, const std::string& path)
{
    if (!thing || !picture)
        return 0;
    // Find has loaded the existing placement, so its ID is returned and the row stays unchanged.
    if (Find(thing, picture))
        return ID;
    // A picture placed elsewhere already brings its name, texts and notice settings along.
    LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPicture=%u", GetFullTableName(), picture));
    // Set after the load above, which may have brought the position from another entry.
    Pos = NextPos(thing);
    // A default name carries the position at the other entry, so it is made anew: "Bild 2" placed
    // fifth becomes "Bild 5". Other names are kept.
    if (!ID || Name.rfind("Bild ", 0) == 0)
        Name = defaultName(Pos);
    // Clears the ID of the row used as a pattern, so that a new row is inserted. The test of ID
    // above needs the old value and must come first.
    SetID(0);
    IDParent = thing;
    IDPicture = int(picture);
    Width = width;
    Height = height;
    Path = bareName(path);
    return unsigned(Insert());
}

unsigned CThingPic::Find(unsigned thing, unsigned picture)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDParent=%u AND IDPicture=%u",
                                      GetFullTableName(), thing, picture));
}

int CThingPic::NextPos(unsigned thing)
{
    CThingPic last;
    LoadFirstRow(last,
                 Format("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos DESC", GetFullTableName(), thing));
    // Continues after the highest position and leaves gaps alone: 1, 2 and 5 give 6. An entry
    // without pictures starts at 1.
    return last.ID ? last.Pos + 1 : 1;
}

int CThingPic::GetMaxPos()
{
    CThingPic scan;
    return int(firstNumber(
        scan, Format("SELECT MAX(Pos) AS MaxPos FROM %s WHERE IDParent=%u ", GetFullTableName(), IDParent)));
}

unsigned CThingPic::MoveUp()
{
    if (Pos <= 1)
        return ID;
    // This follows one step behind the loop. For the rows 11, 12, 13 and the own ID 13 it holds 12
    // at the break; for the first row it stays 0 and nothing moves.
    unsigned before = 0;
    CThingPic scan;
    for (unsigned id : ReadFirstColumn(
             scan, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY Pos", GetFullTableName(), IDParent)))
    {
        if (id == ID)
            break;
        before = id;
    }
    if (!before)
        return ID;
    --Pos;
    // Only the position, over what this desk read; a refused move (told) moves no other.
    if (!UpdateChanged())
        return ID;
    CThingPic other;
    if (other.Seek(int(before)))
    {
        // Both rows shift by one, which exchanges them when their positions are consecutive: 3 and
        // 4 become 4 and 3. CThing::RenumberPictures produces such positions.
        ++other.Pos;
        other.UpdateChanged();
    }
    return ID;
}

unsigned CThingPic::MoveDown()
{
    if (Pos >= GetMaxPos())
        return ID;
    // The list runs from the last position down, so this ends up as the row that follows the own
    // one.
    unsigned after = 0;
    CThingPic scan;
    for (unsigned id : ReadFirstColumn(scan, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY Pos DESC",
                                                    GetFullTableName(), IDParent)))
    {
        if (id == ID)
            break;
        after = id;
    }
    if (!after)
        return ID;
    ++Pos;
    // Only the position, over what this desk read; a refused move (told) moves no other.
    if (!UpdateChanged())
        return ID;
    CThingPic other;
    if (other.Seek(int(after)))
    {
        --other.Pos;
        other.UpdateChanged();
    }
    return ID;
}

std::string CThingPic::thumbFilter()
{
    // The shop data belongs to the catalogue above; its two thumbnail columns are read here.
    CTabelle deal;
    deal.SetTableName("thingdeal");
    // The table is looked up in the database of this row, so both stay in the same one.
    deal.SetDatabase(GetDatabase());
    std::string filter;
    MYSQL_RES* res = deal.Query(Format("SELECT IDThumb, OnlyThumb FROM %s WHERE IDParent=%u LIMIT 1",
                                       deal.GetFullTableName(), IDParent)
                                    .c_str());
    if (!res)
        return filter;
    // NULL in either column means no filter, just like a missing row.
    if (MYSQL_ROW row = deal.FetchRow(res); row && row[0] && row[1])
    {
        const unsigned thumb = unsigned(std::strtoul(row[0], nullptr, 10));
        if (thumb && std::atoi(row[1]))
            filter = Format(" AND IDPicture!=%u", thumb);
    }
    // From here on there is a result to release, so a new early return above would have to free it
    // too.
    deal.FreeResult(res);
    return filter;
}

unsigned CThingPic::pictureOf(const std::string& sql)
{
    CThingPic scan;
    return unsigned(firstNumber(scan, sql));
}

unsigned CThingPic::GetFirstPictureID()
{
    return pictureOf(Format("SELECT IDPicture FROM %s WHERE IDParent=%u%s ORDER BY Pos", GetFullTableName(),
                            IDParent, thumbFilter().c_str()));
}

unsigned CThingPic::GetLastPictureID()
{
    return pictureOf(Format("SELECT IDPicture FROM %s WHERE IDParent=%u%s ORDER BY Pos DESC",
                            GetFullTableName(), IDParent, thumbFilter().c_str()));
}

// The strict comparison and the sorting give the nearest row. From position 4 among 1, 3, 4 and 6
// this finds 6, and GetPrevPictureID finds 3 because it sorts downwards.
unsigned CThingPic::GetNextPictureID()
{
    return pictureOf(Format("SELECT IDPicture FROM %s WHERE IDParent=%u AND Pos>%d%s ORDER BY Pos",
                            GetFullTableName(), IDParent, Pos, thumbFilter().c_str()));
}

unsigned CThingPic::GetPrevPictureID()
{
    return pictureOf(Format("SELECT IDPicture FROM %s WHERE IDParent=%u AND Pos<%d%s ORDER BY Pos DESC",
                            GetFullTableName(), IDParent, Pos, thumbFilter().c_str()));
}

int CThingPic::CountPictures()
{
    CThingPic scan;
    // Uses the same filter as the stepping methods, so the count agrees with the pictures they
    // reach.
    return int(firstNumber(scan, Format("SELECT COUNT(*) AS Anzahl FROM %s WHERE IDParent=%u%s",
                                        GetFullTableName(), IDParent, thumbFilter().c_str())));
}

void CThingPic::NextCRPos()
{
    // The row is read again first, so the step starts from the stored value; unsaved changes in
    // this object are lost.
    if (!Seek(int(ID)))
        return;
    CRPos = CRPos >= 4 ? 0 : CRPos + 1;
    QuickSave();
}

void CThingPic::NextCRColor()
{
    if (!Seek(int(ID)))
        return;
    // The step from 0 to 1 changes nothing visible, since MakeWebImages draws both alike.
    CRColor = CRColor >= 4 ? 0 : CRColor + 1;
    QuickSave();
}

int CThingPic::NoticeFontSize(int width)
{
    // The notice is 18 at a width of 1024 and shrinks in proportion, but not below 12: 800 gives
    // 14, and 600 gives 10.5 and so 12. The division must stay in floating point, or widths below
    // 1024 would all yield 0.
    const double size = 18 * (width / 1024.0);
    return size > 12 ? int(size) : 12;
}

CTextLayer CThingPic::NoticeLayer(int fontSize, COLORREF color)
{
    CTextLayer layer;
    layer.Render(kNotice, kNoticeFace, fontSize, color);
    return layer;
}

bool CThingPic::LoadStored(unsigned picture, CImage& image)
{
    CXPicture store;
    const StoredPicture stored = ReadStoredPicture(store, picture);
    return stored.found && image.LoadFromMemory(stored.bytes.data(), stored.bytes.size());
}

std::string CThingPic::TrimFolder(const std::string& folder)
{
    std::string trimmed = folder;
    // A folder of separators alone becomes empty. WriteWebSizes adds its own slash, so "/" still
    // leads to the root.
    while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/'))
        trimmed.pop_back();
    return trimmed;
}

void CThingPic::WriteWebSizes(const std::string& folder, unsigned picture, CImage& marked, CImage& plain)
{
    auto save = [&](const CImage& image, int size) {
        image.Save(CString(Format("%s/%d/%u.jpg", folder.c_str(), size, picture).c_str()));
    };
    // Saved without scaling, so the caller must already have reduced the picture to this size.
    save(marked, 1024);
    // Both images are changed for the caller. The sizes must go downwards, as each starts from the
    // result of the one before. The height limit is twice the width, so the width decides unless a
    // picture is taller than that.
    CXPicture::ScaleToFit(marked, 800, 1600);
    save(marked, 800);
    CXPicture::ScaleToFit(marked, 600, 1200);
    save(marked, 600);
    CXPicture::ScaleToFit(plain, 200, 400);
    save(plain, 200);
    CXPicture::ScaleToFit(plain, 150, 300);
    save(plain, 150);
}

void CThingPic::MakeWebImages(const std::string& folder)
{
    const std::string base = TrimFolder(folder);
    CImage marked;
    if (!LoadStored(unsigned(IDPicture), marked))
        return;
    CXPicture::ScaleToFit(marked, 1024, 768);
    // Copied before the notice is drawn, so the two small sizes stay without it. The scaling comes
    // earlier still, because the font size and the margins depend on the final size.
    CImage plain = marked;
    if (CRPos)
    {
        // Newly placed pictures have no colour chosen yet: they get the first one.
        struct Look
        {
            COLORREF color;
            int opacity;
        };
        static const Look looks[] = {{RGB(255, 255, 255), 50},
                                     {RGB(255, 255, 255), 50},
                                     {RGB(255, 255, 255), 90},
                                     {RGB(50, 50, 50), 30},
                                     {RGB(50, 50, 50), 90}};
        // A colour outside the table falls back to the first entry instead of reading past the
        // end.
        const Look look = looks[CRColor >= 0 && CRColor <= 4 ? CRColor : 0];
        const CTextLayer layer = NoticeLayer(NoticeFontSize(marked.Width()), look.color);
        const int W = marked.Width(), H = marked.Height(), w = layer.Width(), h = layer.Height();
        int x = 0, y = 0;
        switch (CRPos)
        {
        case 1:
            x = W / 50, y = H / 50;
            break;
        case 2:
            x = int(W - w - W / 50.0), y = H / 50;
            break;
        case 3:
            x = W / 50, y = int(H - h - H / 50.0);
            break;
        case 4:
            // The margins are about 20 each at 1024 by 768. A layer of 200 by 20 then starts at x
            // = 803 and y = 728.
            x = int(W - w - W / 50.0), y = int(H - h - H / 38.4);
            break;
        }
        BlendTextLayer(marked, layer, x, y, look.opacity);
    }
    WriteWebSizes(base, unsigned(IDPicture), marked, plain);
}
