#pragma once
// Dialogs of the list tests.
#define IDD_LISTTEST 4901
#define IDC_LISTTEST_LIST 4902
#define IDC_LISTTEST_COMBO 4903
#define IDC_LISTTEST_EDIT 4904
