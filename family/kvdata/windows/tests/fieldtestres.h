#pragma once
// The dialogs of the field control tests.
#define IDD_FIELDTEST 4921
#define IDC_FT_NAME 2101
#define IDC_FT_BETRAG 2102
#define IDC_FT_DATUM 2103
#define IDC_FT_AKTIV 2104
#define IDC_FT_ORT 2105
#define IDC_FT_MONEY 2106
#define IDC_FT_TAG 2107
#define IDC_FT_TEXT 2108
#define IDC_FT_NOTIZ 2109
#define IDC_FT_VERMITTLER 2110
#define IDC_FT_LISTE 2111
