#pragma once
// Pictures painted behind a window's content, kept per window for the program's run.

class CWnd;
class CDC;

enum : int
{
    BP_TILE = 1,
};

// Loads the picture file of the resources folder and attaches it to the window; nothing when
// the file is missing or no picture.
void AttachBackgroundPicture(CWnd* window, const char* resourceFile, int x, int y, int mode);
void PaintBackgroundPictures(CWnd* window, CDC* dc);
void DetachBackgroundPictures(CWnd* window);
