/*
 * Fills the image list from which the print lists take their row symbols, and finds the row when a
 * click lands on such a symbol.
 */
#include "immoass/lists/DruckSymbole.h"

#include "immoass/lists/resource.h"
#include "platform/afx/Frame.h"

void LoadDruckSymbole(CImageList& images, int count)
{
    // A filled list is left alone, so calling this again does not append the icons twice.
    if (images.GetImageCount() > 0)
        return;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    const UINT symbols[] = {IDI_DRUCK_NEIN, IDI_DRUCK_JA, IDI_DRUCK_NEIN_GRAU, IDI_DRUCK_JA_GRAU};
    for (int i = 0; i < count && i < 4; ++i)
        images.Add(AfxLoadIcon(symbols[i]));
}

MYSQL_ROW DruckSymbolGeklickt(CListe& list, NMHDR* hdr)
{
    constexpr int kSymbolWidth = 21;
    auto* click = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    // Accepts x from 0 to 20; a click below the rows arrives with iItem -1.
    if (!click || click->iItem < 0 || click->ptAction.x < 0 || click->ptAction.x >= kSymbolWidth)
        return nullptr;
    return list.GetRow(click->iItem);
}
