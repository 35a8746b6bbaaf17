// Ids of the list and label test dialog.
#define IDD_XLISTTEST 9310
#define IDC_XLIST_LIST 9311
#define IDC_XLIST_LABEL 9312
#define IDC_XLIST_PLAIN 9313
#define IDD_XFORMTEST 9314
#define IDC_XFORM_LIST 9315
#define IDC_XFORM_NAMED 9316
