#include "telemarketing/TelefonmarketingFrame.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingFrame, CMDIChildWnd)
