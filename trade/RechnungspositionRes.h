#pragma once
// The line dialog of the older invoice view.
#define IDD_RECHNUNGSPOSITION 396
#define IDC_RP_ARTIKELLISTE 137
#define IDC_RP_BEZEICHNUNG 149
#define IDC_RP_MENGE 217
#define IDC_RP_EINZELPREIS 237
#define IDC_RP_SPIN 266
#define IDC_RP_TEXT 1729
#define IDC_RP_ERLOESKONTO 1899
