// Ids of the pick-one dialog.
#define IDD_SELECT_DLG 554
#define IDC_SELECT_LISTE 1417
