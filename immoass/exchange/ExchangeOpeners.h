#pragma once
// The main frame's commands for moving data between installations and for the access counts.
// Each runs its dialog only for a user with maximum rights and says whether it ran.

class CListe;
class CWnd;

bool RunZugriffeDlg(CWnd* parent = nullptr);
// The address base out to the service server, or in from it.
bool RunAdressExport(bool import, CWnd* parent = nullptr);
// The copies through a second database by mode: 6 backup out, 7 backup in, 9 online export
// (not available), 10 online import.
bool RunObjekteExportDlg(int modus, CWnd* parent = nullptr);

// The assistant view's export and import links. The company setting "IMMOASS Altes
// Exportverfahren verwenden" chooses the copy through a second database (the list's selected
// rows go out) or the exchange with the service server (the properties chosen in the object
// selection go out). The import says whether it ended with OK.
void ObjekteExportierenAusAnsicht(CListe& liste, CWnd* parent = nullptr);
bool ObjekteImportierenInAnsicht(CWnd* parent = nullptr);
