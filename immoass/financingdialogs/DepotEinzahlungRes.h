// Ids of the savings account's deposits by year: monthly ones on the left, one-off ones on
// the right.
#pragma once

#define IDD_DEPOTEINZAHLUNGEN 348
#define IDC_DE_M_JAHR 1358
#define IDC_DE_M_SPIN 1673
#define IDC_DE_M_BETRAG 1078
#define IDC_DE_M_LISTE 1458
#define IDC_DE_M_HINZUFUEGEN 1535
#define IDC_DE_M_LOESCHEN 1216
#define IDC_DE_E_JAHR 1357
#define IDC_DE_E_SPIN 1671
#define IDC_DE_E_BETRAG 1077
#define IDC_DE_E_LISTE 1443
#define IDC_DE_E_HINZUFUEGEN 1531
#define IDC_DE_E_LOESCHEN 1213
