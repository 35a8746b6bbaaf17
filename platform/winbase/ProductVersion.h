#pragma once
// The product version as the version resource gives it ("1, 0, 3, 2"), and its display form.

#include "platform/afxbase/String.h"

CString GetProductVersion();
// "1, 0, 3, 2" -> "1.0.3.2": commas become points, blanks go.
CString VersionForDisplay(const CString& version);
