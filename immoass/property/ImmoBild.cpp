#include "immoass/property/ImmoBild.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/StoreChanged.h"

CImmoBild::CImmoBild()
{
    m_strTable = "immobild";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDXPic", &IDXPic, 'i', 10, 0, 1);
    m_Felder.Add("Type", &Type, 'i', 10, 0, 1);
}

unsigned CImmoBild::Get(unsigned idImmobilie, unsigned type)
{
    // A miss leaves no earlier row's ID behind, so a later save cannot overwrite that row.
    LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDImmobilie=%u AND Type=%u", GetFullTableName(),
                               idImmobilie, type));
    return IDXPic;
}

unsigned CImmoBild::Get(unsigned idImmobilie, unsigned type, unsigned idXPic)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDImmobilie=%u AND Type=%u AND IDXPic=%u",
                                      GetFullTableName(), idImmobilie, type, idXPic));
}

unsigned CImmoBild::Add(unsigned idImmobilie, unsigned type, unsigned idXPic)
{
    if (idImmobilie == 0 || idXPic == 0)
        return 0;
    if (unsigned vorhanden = Get(idImmobilie, type, idXPic))
        return vorhanden;
    // Without an answer the page's row is unknown, not absent: adding one could make a second.
    if (!GetStatus())
        return 0;
    Get(idImmobilie, type);
    if (!GetStatus())
        return 0;
    // The page's row gets only its new picture, over the row as read: another desk's change of
    // the row meanwhile stays (and one of the picture itself is told and not overwritten).
    if (ID)
        return StoreChanged(*this, [idXPic](CImmoBild& zeile) { zeile.IDXPic = idXPic; }, false) == 1 ? ID : 0;
    IDImmobilie = idImmobilie;
    IDXPic = idXPic;
    Type = type;
    return QuickSave() ? ID : 0;
}

bool CImmoBild::Entfernen(unsigned idImmobilie, unsigned type, unsigned idXPic)
{
    return ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDImmobilie=%u AND Type=%u AND IDXPic=%u",
                                      GetFullTableName(), idImmobilie, type, idXPic)) != 0;
}
