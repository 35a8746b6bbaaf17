#pragma once
// CTerminErgebnisDlg: the agent's past appointments that still have no result, shown when the
// telemarketing module opens. The agent types or chooses the result text of each row; a text
// that is one of the nine results is stored at once with its history line.

#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLGrid.h"

#include <string>
#include <vector>

class CTerminErgebnisDlg;

class CTerminErgebnisGrid : public CTLGrid
{
  public:
    explicit CTerminErgebnisGrid(CTerminErgebnisDlg& owner) : m_Owner(owner) {}
    void OnEndEditCell(int row, int column, CString text) override;

  private:
    CTerminErgebnisDlg& m_Owner;
};

class CTerminErgebnisDlg : public CBkDialog
{
  public:
    explicit CTerminErgebnisDlg(CWnd* parent = nullptr);

    // Runs the dialog when the agent has past appointments without result; the dialog's result,
    // 0 when there was nothing to show.
    INT_PTR ShowIfOpen(int idVermittler);
    void FillGrid();
    void SetResult(int row, int column, const std::string& text);
    // The prospects of the rows, in grid order from row 1.
    const std::vector<unsigned>& GetRows() const { return m_Rows; }

    CTerminErgebnisGrid m_Grid{*this};
    CXWnd m_ctrlText;
    CXLink m_linkSchliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSchliessen();

    DECLARE_MESSAGE_MAP()

  private:
    int m_nIDVermittler = 0;
    std::vector<unsigned> m_Rows;
};
