// Ids of the dialog base's test dialogs.
#define IDD_BKTEST 9566
#define IDD_BKSIZE 567
#define IDC_A 1001
#define IDC_B 1002
#define IDC_C 1003
#define IDC_LABEL 1004
