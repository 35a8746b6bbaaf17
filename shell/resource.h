// Ids of the application shell's resources.

// The list dialog of telemarketing's tools; window tests of several folders use it as host.
#define IDD_LISTDLG 553
#define IDC_LISTDLG_TITEL 1960
#define IDC_LISTDLG_LISTE 1417
#define IDC_LISTDLG_SCHLIESSEN 2050
#define IDI_LISTDLG_SCHLIESSEN 450

// The About box.
#define IDD_ABOUTBOX 278
#define IDB_ABOUT 103
#define IDC_ABOUT_SCHLIESSEN 158
#define IDC_ABOUT_WEB 1323
#define IDC_ABOUT_EMAIL 1489
#define IDC_ABOUT_VERSION 1803
