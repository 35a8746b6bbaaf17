#pragma once
// The dialog of the assistant's list tests: one list and the owner's move buttons.
#define IDD_IMMOLISTTEST 4960
#define IDC_IMMOLISTTEST_LIST 4961
#define IDC_IMMOLISTTEST_HOCH 30079
#define IDC_IMMOLISTTEST_RUNTER 30011
