#pragma once
// The output file of the HTML reports: the report pages print to standard output, so opening
// the file points standard output at it until it is closed again. Standard output is
// restored afterwards, so the process's own output survives a report. The property pages and
// their handles live with the property record in the real-estate module.

#include "core/Datenbank.h"

#include <string_view>

// The databases the report functions read through: the main and the post-code database of
// the caller (the server connection is theirs). Always 1.
int SetDatabasePointers(MYSQL* server, CDatenbank* main, CDatenbank* plz);

// Makes standard output the new report file: the pages go to a scratch file beside it (0600)
// that takes the file's name only when the report is whole, so an earlier report stays as it
// was until then. A handle for CloseOutpuFile, 0 after a message when the folder is gone or
// cannot be written.
int OpenOutpuFile(const char* path);
// Writes what the pages printed, closes the file and gives the process its standard output
// back. The report takes the file's name only when every write succeeded and no statement on
// the report's databases (SetDatabasePointers) failed for a lost connection meanwhile; else
// the scratch file is removed. A failed write is shown to the user; a lost connection the
// database layer has shown already. True when the report was put in place; false for the
// handle 0 or an unknown one.
bool CloseReportFile(int handle);
// CloseReportFile for the report functions: always 1.
int CloseOutpuFile(int handle);

// Whether a report file is open: the pages write nothing without one.
bool ReportFileOpen();
// The one writer of the report pages: the UTF-8 text goes to the open report file in code page
// 1252, other characters as numeric references. False, and nothing written, without an open
// file; a failed write is remembered for CloseOutpuFile.
bool ReportWrite(std::string_view text);
