// Ids of the host dialogs of the address module's tests: the red remark box, the account combo.
#define IDD_ADRTEST 9470
#define IDC_ADRTEST_VORHER 9471
#define IDC_ADRTEST_ROT 9472
#define IDC_ADRTEST_NACHHER 9473
#define IDD_KONTOAUSWAHLTEST 4932
#define IDC_KONTOAUSWAHL 1642
