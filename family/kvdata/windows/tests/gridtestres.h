#pragma once
// The dialog of the grid tests.
#define IDD_GRIDTEST 4911
#define IDC_GRIDTEST_GRID 2006
