#pragma once
// What a bound control shares: the record and column it stands for, and how it shows them.

#include "platform/afx/Wnd.h"

#include <string>

class CDialogWithFields;
class CTabelle;

class CFieldBinding
{
  public:
    virtual ~CFieldBinding() = default;
    // Shows the member again.
    virtual void UpdateElement() = 0;
    // Writes the control's value into the member.
    virtual void SaveElement() = 0;
    void SetAutomaticSave(bool on) { m_bAutomaticSave = on; }
    bool GetAutomaticSave() const { return m_bAutomaticSave; }
    CTabelle* GetTabelle() const { return m_pTabelle; }
    const std::string& GetColumn() const { return m_strColumn; }

  protected:
    // Binds the column, registers the control with its field dialog and shows the member.
    void bind(CWnd& control, CTabelle* table, const char* column, int type);
    virtual void registerWith(CDialogWithFields& dialog) = 0;
    // The column's text in the control's form, and the control's text into the column.
    std::string memberText() const;
    void storeText(const std::string& text);
    // The control was left after a change: write the member and, when asked, the records.
    void commit(CWnd& control);
    static CDialogWithFields* dialogOf(CWnd& control);

    CTabelle* m_pTabelle = nullptr;
    std::string m_strColumn;
    int m_nType = 0;
    bool m_bAutomaticSave = true;
};
