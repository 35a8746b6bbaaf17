#pragma once
// Whole numbers typed into a field whose range is known.

#include "platform/afxbase/String.h"

// A whole number from minimum to maximum that is the whole text (blanks around it aside).
bool ParseIntInRange(const CString& text, int minimum, int maximum, int& value);
// What a number field says when its text is no number of its range.
CString NumberRangeMessage(int minimum, int maximum);
