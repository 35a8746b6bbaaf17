// Ids of the element-rights editor.
#define IDD_KV_BUTTON_RIGHTS 9102
#define IDC_KV_RIGHTS_TITLE 9110
#define IDC_KV_RIGHTS_LEVEL 9111
