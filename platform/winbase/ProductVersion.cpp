/*
 * Supplies a fixed version text and rewrites such comma-separated texts with points.
 */
#include "platform/winbase/ProductVersion.h"

CString GetProductVersion()
{
    return "1, 0, 0, 1";
}

CString VersionForDisplay(const CString& version)
{
    CString text = version;
    text.Replace(",", ".");
    text.Replace(" ", "");
    return text;
}
