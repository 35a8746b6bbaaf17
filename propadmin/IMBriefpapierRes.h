#pragma once
// Ids of the owner's letterhead dialog.
#define IDD_IMBRIEFPAPIERSELECTDLG 585

#define IDC_IMB_BRIEFKOPF 151
#define IDC_IMB_INITIALEN_LABEL 2079
#define IDC_IMB_INITIALEN 2240
#define IDC_IMB_PAPIER 2230
#define IDC_IMB_DURCHSUCHEN 253
