#pragma once
// The dialogs of the address display and account choice tests.
#define IDD_SHOWTEST 4931
#define IDC_SHOW_ADRESSE 151
#define IDC_SHOW_TELEFON 268
#define IDC_SHOW_BEMERKUNG 146
#define IDD_KONTOAUSWAHLTEST 4932
#define IDC_KONTOAUSWAHL 1642
