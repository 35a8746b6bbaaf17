// Ids of the data library's progress dialog.
#define IDD_KV_PROGRESSION 29020
#define IDC_KV_PROGRESSION_TEXT 29021
#define IDC_KV_PROGRESSION_BAR 29022
