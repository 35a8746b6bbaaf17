#pragma once
// Ids of the trade library's dialogs.
#define IDD_ARTIKELLISTE_DRUCKEN 4231
