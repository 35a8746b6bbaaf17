#pragma once
// The main frame's commands for moving data between installations and for the access counts.
// Each runs its dialog only for a user with maximum rights and says whether it ran.

class CWnd;

bool RunZugriffeDlg(CWnd* parent = nullptr);
// The address base out to the service server, or in from it.
bool RunAdressExport(bool import, CWnd* parent = nullptr);
// The copies through a second database by mode: 6 backup out, 7 backup in, 9 online export
// (not available), 10 online import.
bool RunObjekteExportDlg(int modus, CWnd* parent = nullptr);
