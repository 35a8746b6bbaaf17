#pragma once
// Ids of the value prompt.
#define IDD_GETVAL 566
#define IDC_GETVAL_SPEICHERN 158
#define IDC_GETVAL_TITEL 1960
#define IDC_GETVAL_ABBRECHEN 2104
#define IDC_GETVAL_FRAGE 2113
#define IDC_GETVAL_WERT 2120
