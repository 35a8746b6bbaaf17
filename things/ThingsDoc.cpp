/*
 * Lets the framework create the document through its runtime class.
 */
#include "things/ThingsDoc.h"

IMPLEMENT_DYNCREATE(CThingsDoc, CDocument)
