#pragma once
// The property records of the HTML report functions. A caller creates one, fills it through
// ReportProperty and hands its integer handle to the page functions. Handles are keys of a
// registry, never addresses, so a stale or made-up handle finds nothing instead of memory.

class CDatenbank;
class CImmobilie;

// A new, empty property record; its handle (never 0).
int CreateProperty();
// Releases the record; 0 when the handle names none.
int DeleteProperty(int handle);
// The record of a handle; null for 0 or a handle that was released or never given.
CImmobilie* ReportProperty(int handle);
// Points the report functions at the database the property was read from (none: no database).
void ReportDatabase(CDatenbank* db);

// The column list of the next "Tabellen" page: emptied, then filled title by title. 0 for an
// unknown handle, and for a title that no longer fits into the record's column list.
int DeleteAllTableColumns(int handle);
int AddTableColumn(int handle, const char* titel);
