#pragma once
// The print symbols of the lists whose rows can be switched between printed and not printed:
// index 0 not printed, 1 printed, 2 and 3 the same for a page the chosen output form lacks.

#include "platform/afx/CommonControls.h"

// Fills an empty image list with the first count symbols (2 or 4), 16 x 16 with a mask.
void LoadDruckSymbole(CImageList& images, int count);
