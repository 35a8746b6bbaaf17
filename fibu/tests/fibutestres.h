// Ids of the bookkeeping tests' own dialogs.
#pragma once

#define IDD_FIBUTEST_KONTOFELD 9301
#define IDC_FIBUTEST_KONTO 1001
#define IDC_FIBUTEST_WEITER 1002
#define IDD_FIBUTEST_LISTE 9302
#define IDC_FIBUTEST_LISTE 1003
