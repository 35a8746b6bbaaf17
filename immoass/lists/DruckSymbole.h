#pragma once
// The print symbols of the lists whose rows can be switched between printed and not printed:
// index 0 not printed, 1 printed, 2 and 3 the same for a page the chosen output form lacks.

#include "platform/afx/CommonControls.h"
#include "family/kvdata/windows/Liste.h"

// Fills an empty image list with the first count symbols (2 or 4), 16 x 16 with a mask.
void LoadDruckSymbole(CImageList& images, int count);

// The row whose print symbol a click (NM_CLICK) hit: the symbol column is 21 pixels wide. Null
// for a click elsewhere, below the rows, or on a row that cannot be read.
MYSQL_ROW DruckSymbolGeklickt(CListe& list, NMHDR* hdr);
