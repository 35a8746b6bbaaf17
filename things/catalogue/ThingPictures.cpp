// The picture members of CThing: the entry's picture order and the picture files written for
// the shop and for plain exports.
#include "things/catalogue/Thing.h"

#include "things/catalogue/ThingPic.h"
#include "controls/XPicture.h"
#include "core/Escape.h"
#include "core/RowReading.h"
#include "platform/image/Image.h"

#include <fstream>

unsigned CThing::GetFirstPictureID()
{
    // Unlike the method of the same name in CThingPic, this does not leave out a picture kept as
    // thumbnail only.
    CThingPic pic;
    LoadFirstRow(pic, Format("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos", pic.GetFullTableName(), ID));
    return unsigned(pic.IDPicture);
}

unsigned CThing::GetThumbPictureID()
{
    CThingDeal deal;
    // A thumbnail chosen in the shop data wins; without shop data or with the choice at 0, the
    // first picture serves.
    if (deal.LoadByParent(ID) && deal.IDThumb)
        return deal.IDThumb;
    return GetFirstPictureID();
}

void CThing::RenumberPictures()
{
    CThingPic pic;
    // The IDs are read completely before the loop changes the positions they are sorted by. The ID
    // as second key gives rows with equal positions a fixed order.
    const std::vector<unsigned> rows = ReadFirstColumn(
        pic, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY Pos, ID", pic.GetFullTableName(), ID));
    int n = 0;
    for (unsigned id : rows)
    {
        ++n;
        if (!pic.Seek(int(id)))
            continue;
        const std::string name = Format("Bild %d", n);
        const bool defaultNamed = pic.Name.rfind("Bild", 0) == 0;
        // Rows that are already right are not written. Positions 2 and 5 named "Bild 2" and
        // "Front" become 1 with "Bild 1" and 2 with "Front".
        if (pic.Pos == n && (pic.Name == name || !defaultNamed))
            continue;
        if (defaultNamed)
            pic.Name = name;
        pic.Pos = n;
        pic.QuickUpdate();
    }
}

void CThing::ExportPictureFiles(const std::string& folder, int maxWidth, int maxHeight)
{
    CThingPic pic;
    for (unsigned picture :
         ReadFirstColumn(pic, Format("SELECT IDPicture FROM %s WHERE IDParent=%u ORDER BY Pos",
                                     pic.GetFullTableName(), ID)))
    {
        // The number follows the folder text directly, so the folder must end with a separator:
        // "out/" and 7 give "out/7.jpg". ExportWebImages accepts it with or without one.
        const std::string path = Format("%s%u.jpg", folder.c_str(), picture);
        // Files of earlier runs stay: a second run only fills the gaps.
        if (std::ifstream(path).is_open())
            continue;
        CImage image;
        // A picture that is missing or cannot be decoded is passed over and the export goes on.
        if (!CThingPic::LoadStored(picture, image))
            continue;
        CXPicture::ScaleToFit(image, maxWidth, maxHeight);
        image.Save(CString(path.c_str()));
    }
}

void CThing::ExportWebImages(const std::string& folder)
{
    const std::string base = CThingPic::TrimFolder(folder);
    CThingPic pic;
    for (unsigned picture :
         ReadFirstColumn(pic, Format("SELECT IDPicture FROM %s WHERE IDParent=%u ORDER BY Pos",
                                     pic.GetFullTableName(), ID)))
    {
        CImage image;
        if (!CThingPic::LoadStored(picture, image))
            continue;
        CXPicture::ScaleToFit(image, 1024, 768);
        // One notice for every picture of a whole export, whatever the rows' own settings.
        const CTextLayer layer = CThingPic::NoticeLayer(18, RGB(50, 50, 50));
        // The distances from the right and bottom edges are fixed. A layer of 200 by 20 on a
        // picture of 1024 by 768 starts at x = 744 and y = 688.
        BlendTextLayer(image, layer, image.Width() - layer.Width() - 80, image.Height() - layer.Height() - 60,
                       30);
        // Copied after the notice is drawn, so here the two small sizes carry it too, unlike in
        // CThingPic::MakeWebImages. A second image is needed because WriteWebSizes shrinks both
        // separately.
        CImage thumbs = image;
        CThingPic::WriteWebSizes(base, picture, image, thumbs);
    }
}

// Exports the entry itself, then goes down through its children. The set is passed by reference
// through the whole descent, so an entry below several categories is handled at its first
// occurrence.
void CThing::exportTree(const std::string& folder, std::set<unsigned>& visited,
                        void (CThing::*each)(const std::string&, int, int), int maxWidth, int maxHeight)
{
    // Each entry once, so categories that hold one another still end.
    if (!visited.insert(ID).second)
        return;
    (this->*each)(folder, maxWidth, maxHeight);
    CThingPC pc;
    // The child IDs are collected before the descent, so pc is not in the middle of reading when
    // deeper levels run their own queries.
    for (unsigned child :
         ReadFirstColumn(pc, Format("SELECT IDChild FROM %s WHERE IDParent=%u ", pc.GetFullTableName(), ID)))
    {
        CThing entry;
        if (entry.Seek(int(child)))
            entry.exportTree(folder, visited, each, maxWidth, maxHeight);
    }
}

void CThing::ExportPictureFilesTree(const std::string& folder, int maxWidth, int maxHeight)
{
    // A new set for each call, so a later export visits all entries again.
    std::set<unsigned> visited;
    exportTree(folder, visited, &CThing::ExportPictureFiles, maxWidth, maxHeight);
}

void CThing::ExportWebImagesTree(const std::string& folder)
{
    std::set<unsigned> visited;
    exportTree(folder, visited, &CThing::exportWebImages, 0, 0);
}
