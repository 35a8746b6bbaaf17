#pragma once
// CThingPic: the table thingpic, which places a stored picture (xpicture) at a catalogue entry
// with its position, name, the texts printed before and after it, its size and the settings of
// its ownership notice. Only the columns live here, where the picture editor can reach them;
// the catalogue derives its operations from them.

#include "core/Tabelle.h"

#include <string>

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
};
