// The view's command for the sample exposé; no menu item or control carries it.
#define ID_IA_EXPOSE 1630

// The exposé input prototype; no command opens it.
#define IDD_DOC_INPUT 499
#define IDC_DOC_TEXT 1912
#define IDC_DOC_GRID 1913
#define IDC_DOC_BUTTON3 1914
#define IDC_DOC_SCHRIFTGROESSE 1915
