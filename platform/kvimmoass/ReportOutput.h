#pragma once
// The output file of the HTML reports: the report pages print to standard output, so opening
// the file points standard output at it until it is closed again. Standard output is
// restored afterwards, so the process's own output survives a report. The property pages and
// their handles live with the property record in the real-estate module.

#include "core/Datenbank.h"

// The databases the report functions read through: the main and the post-code database of
// the caller (the server connection is theirs). Always 1.
int SetDatabasePointers(MYSQL* server, CDatenbank* main, CDatenbank* plz);

// Creates or empties the file and makes it standard output; a handle for CloseOutpuFile, 0
// after a message when the file cannot be opened.
int OpenOutpuFile(const char* path);
// Writes what the pages printed, closes the file and gives the process its standard output
// back. Nothing to do for the handle 0. Always 1.
int CloseOutpuFile(int handle);
