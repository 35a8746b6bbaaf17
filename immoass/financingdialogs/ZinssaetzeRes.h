#pragma once
// Ids of the rate periods of a loan.
#define IDD_ZINSSAETZE 369
#define IDC_ZS_GRID 1476
#define IDC_ZS_HINZUFUEGEN 1535
#define IDC_ZS_LOESCHEN 1216
