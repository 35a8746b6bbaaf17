#include "propadmin/IMFrame.h"

IMPLEMENT_DYNCREATE(CIMFrame, CMDIChildWnd)
