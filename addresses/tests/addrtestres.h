// Ids of the host dialog of the address displays' tests.
#define IDD_ADRTEST 9470
#define IDC_ADRTEST_VORHER 9471
#define IDC_ADRTEST_ROT 9472
#define IDC_ADRTEST_NACHHER 9473
