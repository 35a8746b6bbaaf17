// Ids of the window layer's own test script.
#define IDR_MAINFRAME 128
#define IDD_TEST 100
#define IDD_PANEL 101
#define IDD_EMPTY 102
#define IDC_NAME 1001
#define IDC_BETRAG 1002
#define IDC_ART 1003
#define IDC_AKTIV 1004
#define IDC_PRUEFEN 1005
#define IDC_LISTE 1006
#define IDC_PANEL_TEXT 1010
#define IDS_HELLO 2001
#define IDS_UMLAUT 2002
#define ID_DATEI_NEU 32771
#define ID_DATEI_OEFFNEN 32772
