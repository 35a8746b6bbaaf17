// Ids of the bookkeeping tests' own dialog.
#pragma once

#define IDD_FIBUTEST_KONTOFELD 9301
#define IDC_FIBUTEST_KONTO 1001
#define IDC_FIBUTEST_WEITER 1002
