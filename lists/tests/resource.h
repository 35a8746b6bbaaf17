#pragma once
// Dialogs of the list tests.
#define IDD_LISTTEST 4901
#define IDC_LISTTEST_LIST 4902
