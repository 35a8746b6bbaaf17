#pragma once
// The dialogs of the address display tests.
#define IDD_SHOWTEST 4931
#define IDC_SHOW_ADRESSE 151
#define IDC_SHOW_TELEFON 268
#define IDC_SHOW_BEMERKUNG 146
