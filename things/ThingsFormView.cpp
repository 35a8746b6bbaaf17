#include "things/ThingsFormView.h"

IMPLEMENT_DYNCREATE(CThingsFormView, CView)
