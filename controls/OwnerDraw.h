#pragma once
// Owner drawing: the record a control hands to its painter, as the class library gives it.

#include "platform/afx/Dc.h"

enum : UINT
{
    ODT_COMBOBOX = 3,
    ODT_BUTTON = 4,
    ODA_DRAWENTIRE = 0x1,
    ODA_SELECT = 0x2,
    ODA_FOCUS = 0x4,
    ODS_SELECTED = 0x1,
    ODS_GRAYED = 0x2,
    ODS_DISABLED = 0x4,
    ODS_CHECKED = 0x8,
    ODS_FOCUS = 0x10,
};

struct DRAWITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    int itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* pDC = nullptr;
    RECT rcItem{};
    DWORD_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
