/*
 * Edits a two-column table in a grid: interest stages, repayment stages or costs by year,
 * depending on the mode. SetMode has to run before Load, since it chooses the record and binds the
 * columns to its members. Load remembers the parent key, and each edit writes its row under that
 * key and loads the grid again.
 */
#include "immoass/financingdialogs/GridZinssatz.h"

#include "platform/afx/WaitCursor.h"

CGridZinssatz::CGridZinssatz() : CMyGridCtrl(0, 0, 0, 0) {}

CGridZinssatz::~CGridZinssatz() = default;

void CGridZinssatz::SetMode(int mode)
{
    m_nMode = mode;
    switch (mode)
    {
    case 0:
        SetTabelle(m_Zinssatz);
        AddColumn("Dauer (Jahre)", 115, "Dauer", 1, 4, 0, &m_Zinssatz.Dauer);
        AddColumn("Zinssatz", 80, "Zinssatz", 2, 5, 2, &m_Zinssatz.Zinssatz);
        break;
    case 1:
        SetTabelle(m_Tilgungssatz);
        AddColumn("Dauer (Jahre)", 115, "Dauer", 1, 4, 0, &m_Tilgungssatz.Dauer);
        AddColumn("Prozent", 80, "Prozent", 2, 5, 2, &m_Tilgungssatz.Prozent);
        break;
    case 2:
        SetTabelle(m_VKosten);
        AddColumn("ab Jahr", 70, "Jahr", 1, 4, 0, &m_VKosten.Jahr);
        AddColumn("Betrag", 80, "Betrag", 2, 1, 2, &m_VKosten.Betrag);
        break;
    default:
        break;
    }
}

void CGridZinssatz::Load(UINT id)
{
    m_nID = id;
    CWaitCursor wait;
    if (m_nMode == 0 || m_nMode == 1)
    {
        // The two records have different types, so one is cast to the common base to give the
        // conditional a single type.
        CTabelle& t = m_nMode == 0 ? static_cast<CTabelle&>(m_Zinssatz) : m_Tilgungssatz;
        // The SQL is passed as an argument, so a percent sign in it is not read as a format.
        SetQueryString("%s", DarlehenStufenSql(t, int(id)).c_str());
    }
    else if (m_nMode == 2)
        SetQueryString("%s", m_VKosten.GridSql(int(id)).c_str());
    LoadData();
}

void CGridZinssatz::OnEndEditCell(int row, int column, CString text)
{
    // The base fetches the edited row into the mode's table object, converts the text into
    // the bound member, writes the row and relabels the parent's OK and Cancel.
    CMyGridCtrl::OnEndEditCell(row, column, text);
    // Rows and columns outside the two data columns get only the base handling.
    if (row < 1 || row >= GetRowCount() || column < 0 || column > 1)
        return;
    if (m_nMode == 0 || m_nMode == 1)
    {
        CTabelle& t = m_nMode == 0 ? static_cast<CTabelle&>(m_Zinssatz) : m_Tilgungssatz;
        int& dauer = m_nMode == 0 ? m_Zinssatz.Dauer : m_Tilgungssatz.Dauer;
        int& owner = m_nMode == 0 ? m_Zinssatz.IDDarlehen : m_Tilgungssatz.IDDarlehen;
        // Sets the parent key before saving, so a newly entered row belongs to the loaded loan.
        owner = int(m_nID);
        // A duration of 0 removes the stage. The cost entries in mode 2 have no such rule and are
        // saved with any value.
        if (dauer == 0)
            t.Delete("");
        else
            t.Save();
    }
    else if (m_nMode == 2)
    {
        m_VKosten.IDParent = m_nID;
        m_VKosten.Save();
    }
    // Loads again so that the grid shows the rows as they are now stored, without a deleted stage.
    Load(m_nID);
    Invalidate();
}
