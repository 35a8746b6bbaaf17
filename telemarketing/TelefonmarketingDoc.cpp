/*
 * Makes the document class creatable at run time by name.
 */
#include "telemarketing/TelefonmarketingDoc.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingDoc, CDocument)
