#pragma once
// Ids of the grid dialog.
#define IDD_MYGRIDDLG 564
#define IDC_MYGRID_SPEICHERN 1641
#define IDC_MYGRID_TITEL 1960
#define IDC_MYGRID_GRID 2006
