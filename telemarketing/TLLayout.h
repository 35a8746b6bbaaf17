#pragma once
// The work list and the card reach down to 17 pixels above the bottom of the telemarketing
// view; each has its own least and greatest height.

class CWnd;

// Gives the child dialog that height (width and position kept) when it is at least
// minHeight; a greater one is cut to maxHeight.
void ReachViewBottom(CWnd& dialog, int minHeight, int maxHeight);
