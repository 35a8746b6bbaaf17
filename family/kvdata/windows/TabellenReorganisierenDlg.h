#pragma once
// CTabellenReorganisierenDlg: rebuilds every registered table from its class and shows one
// line per table with its latest step, and two bars for the rows read and written back.
// After errors it stays open and offers "Wiederholen".

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

#include <string>

class CTabelle;
class TableReorganizer;

class CTabellenReorganisierenDlg : public CDialog
{
  public:
    explicit CTabellenReorganisierenDlg(CWnd* parent = nullptr);

    // One table; 0 when it was rebuilt, otherwise it keeps its rows.
    int ReorganizeTable(const std::string& name, CTabelle* table);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    TableReorganizer reorganizer();
    void showLine(const std::string& name, const std::string& line);

    CListBox m_Zeilen;
    CProgressCtrl m_Lesen;
    CProgressCtrl m_Schreiben;
    std::string m_strCurrentTable;
    int m_nCurrentLine = -1;
};
