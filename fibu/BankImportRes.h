// Ids of the choice of a collective order's statement line and of the rebooking of lines.
#pragma once

#define IDD_SAMMELLASTSCHRIFT_WAEHLEN 606
#define IDC_SAMMELLASTSCHRIFT_TEXT 1729
#define IDC_SAMMELLASTSCHRIFT_LISTE 1417

#define IDD_FIBU_UMBUCHEN 608
#define IDC_FIBU_UMBUCHEN_KONTO 1370
