#include "immoass/property/ImmoBild.h"

CImmoBild::CImmoBild()
{
    m_strTable = "immobild";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDXPic", &IDXPic, 'i', 10, 0, 1);
    m_Felder.Add("Type", &Type, 'i', 10, 0, 1);
}

void CImmoBild::ersteZeileLaden(MYSQL_RES* res)
{
    if (!res)
        return;
    if (MYSQL_ROW row = FetchRow(res))
        GetData(row);
    FreeResult(res);
}

unsigned CImmoBild::Get(unsigned idImmobilie, unsigned type)
{
    IDXPic = 0;
    ersteZeileLaden(
        NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u AND Type=%u", GetFullTableName(), idImmobilie, type));
    return IDXPic;
}

unsigned CImmoBild::Get(unsigned idImmobilie, unsigned type, unsigned idXPic)
{
    ID = 0;
    ersteZeileLaden(NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u AND Type=%u AND IDXPic=%u",
                             GetFullTableName(), idImmobilie, type, idXPic));
    return ID;
}

unsigned CImmoBild::Add(unsigned idImmobilie, unsigned type, unsigned idXPic)
{
    if (idImmobilie == 0 || idXPic == 0)
        return 0;
    if (unsigned vorhanden = Get(idImmobilie, type, idXPic))
        return vorhanden;
    Get(idImmobilie, type);
    IDImmobilie = idImmobilie;
    IDXPic = idXPic;
    Type = type;
    QuickSave();
    return ID;
}
