#pragma once
// CComboBoxTabellenspalte: a combo box whose list holds the distinct values one column of a
// table already has, so the user picks a value in use or types a new one. Typing or picking
// another entry marks the dialog as edited; a new value joins the list at the focus loss.

#include "platform/afx/Controls.h"

#include <string>

class CTabelle;

class CComboBoxTabellenspalte : public CComboBox
{
  public:
    CComboBoxTabellenspalte() = default;

    // The column (a name or an expression), the condition and the order are the program's own
    // SQL fragments, kept by pointer: the caller keeps them alive.
    void Init(CTabelle* table, const char* column, const char* condition, const char* order);
    void LoadData();
    void SetText(const CString& text) { SetWindowText(text); }
    void SetText(const std::string& text) { SetWindowText(text.c_str()); }
    // The current text in a buffer shared by every such combo; the next call overwrites it.
    char* GetText();

    // "SELECT column AS Text FROM table[ WHERE condition] GROUP BY Text[ ORDER BY order]"
    static std::string BuildStatement(const char* column, const char* table, const char* condition,
                                      const char* order);

  protected:
    BOOL OnSetfocus();
    BOOL OnEditchange();
    BOOL OnSelchange();
    BOOL OnKillfocus();
    void MarkEdited();

    CTabelle* m_pTable = nullptr;
    const char* m_pColumn = nullptr;
    const char* m_pCondition = nullptr;
    const char* m_pOrder = nullptr;
    CString m_strLast;

    DECLARE_MESSAGE_MAP()
};
