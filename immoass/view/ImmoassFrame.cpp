#include "immoass/view/ImmoassFrame.h"

IMPLEMENT_DYNCREATE(CImmoassFrame, CMDIChildWnd)
