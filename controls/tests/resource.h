// Ids of the firm's controls' test dialog.
#define IDD_XTEST 9300
#define IDC_X_DATUM 9301
#define IDC_X_ZEIT 9302
#define IDC_X_BETRAG 9303
#define IDC_X_ANZAHL 9304
#define IDC_X_TEXT 9305
#define IDC_X_ART 9306
#define IDC_X_LOESCHEN 9307
#define IDC_X_LINK 9308
#define IDC_X_CHECK 9309
// The dialog IDD_XLISTTEST in xlistres.h has the number 9310 too; here it names a control, there a
// dialog.
#define IDC_X_LISTE 9310
#define IDD_XTEST2 9320
#define IDC_X2_KNOPF 9321
#define IDC_X2_FEST 9322
#define IDC_X2_ZUORDNEN 9323
