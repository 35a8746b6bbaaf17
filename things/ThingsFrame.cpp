#include "things/ThingsFrame.h"

IMPLEMENT_DYNCREATE(CThingsFrame, CMDIChildWnd)
