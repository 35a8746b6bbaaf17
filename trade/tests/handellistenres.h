#pragma once
// The dialog of the trade list tests.
#define IDD_HANDELLISTE 4951
#define IDC_HANDELLISTE_LIST 4952
