#include "fibu/FibuFrame.h"

IMPLEMENT_DYNCREATE(CFibuFrame, CMDIChildWnd)
