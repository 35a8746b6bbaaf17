#pragma once
// CThingPic: the table thingpic, which places a stored picture (xpicture) at a catalogue entry
// with its position, name, the texts printed before and after it, its size and the settings of
// its ownership notice. The shop's data of an entry is read here by a statement of its own.

#include "core/Tabelle.h"
#include "platform/image/TextLayer.h"

#include <string>

class CImage;

class CThingPic : public CTabelle
{
  public:
    CThingPic()
    {
        m_strTable = "thingpic";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
        m_Felder.Add("IDPicture", &IDPicture, 'i', 10, 0, 1);
        m_Felder.Add("Pos", &Pos, 'i', 3, 0, 1);
        m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
        m_Felder.Add("Description", &Description, 'S', 0, 0, 0);
        m_Felder.Add("BeforePic", &BeforePic, 'S', 0, 0, 0);
        m_Felder.Add("AfterPic", &AfterPic, 'S', 0, 0, 0);
        m_Felder.Add("Width", &Width, 'i', 10, 0, 1);
        m_Felder.Add("Height", &Height, 'i', 10, 0, 1);
        m_Felder.Add("Path", &Path, 'S', 0, 0, 0);
        m_Felder.Add("CRPos", &CRPos, 'i', 1, 0, 0);
        m_Felder.Add("CRColor", &CRColor, 'i', 1, 0, 0);
    }

    // Stores the file in the picture store and places it at the entry; the row's ID.
    unsigned Import(unsigned thing, const std::string& path);
    // Places a stored picture at the entry once; the row's ID, 0 when an ID is 0.
    unsigned Add(unsigned thing, unsigned picture, int width, int height, const std::string& path);
    unsigned Find(unsigned thing, unsigned picture);
    int NextPos(unsigned thing);
    int GetMaxPos();
    // Swap the loaded row with its neighbour in the entry's order; the row's ID.
    unsigned MoveUp();
    unsigned MoveDown();
    // The entry's picture sequence around the loaded row; the thumbnail is left out when the
    // entry's shop data keeps it for the thumbnail only. 0 at either end.
    unsigned GetFirstPictureID();
    unsigned GetLastPictureID();
    unsigned GetNextPictureID();
    unsigned GetPrevPictureID();
    int CountPictures();
    void NextCRPos();
    void NextCRColor();
    // Writes the shop sizes of the loaded row's picture into the size folders of the folder,
    // the larger three carrying the notice as the row's settings say.
    void MakeWebImages(const std::string& folder);

    // The font size of the notice for a picture of that width.
    static int NoticeFontSize(int width);
    // The notice as a layer of its own.
    static CTextLayer NoticeLayer(int fontSize, COLORREF color);
    // Decodes a stored picture; false when there is none or it cannot be decoded.
    static bool LoadStored(unsigned picture, CImage& image);
    // The folder without trailing separators.
    static std::string TrimFolder(const std::string& folder);
    // Writes the five shop sizes of a picture: 1024, 800 and 600 reduced step by step from the
    // marked picture, 200 and 150 from the plain one. A size whose folder is missing is left out.
    static void WriteWebSizes(const std::string& folder, unsigned picture, CImage& marked, CImage& plain);

    // The shop's ownership notice, and the heavy condensed face that stands in for Impact.
    static const char* const kNotice;
    static const CTextLayerFace kNoticeFace;

    int IDPicture = 0;
    int Pos = 0;
    std::string Name;
    std::string Description;
    std::string BeforePic;
    std::string AfterPic;
    int Width = 0;
    int Height = 0;
    std::string Path;
    // 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    int CRPos = 4;
    // 0 not chosen, 1 white 50 %, 2 white 90 %, 3 dark grey 30 %, 4 dark grey 90 %.
    int CRColor = 0;

  private:
    // " AND IDPicture!=n" while the entry's thumbnail serves as thumbnail only, else empty.
    std::string thumbFilter();
    unsigned pictureOf(const std::string& sql);
};
