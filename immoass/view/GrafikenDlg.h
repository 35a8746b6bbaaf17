#pragma once
// CGrafikenDlg: which of the six charts a financing proposal prints, with title and text.
// Everything is company-wide in the settings store; a stored value, even an empty one, wins
// over the fresh property record's default. OK stores all 18 keys, Cancel stores nothing.

#include "core/Global.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CGrafikenDlg : public CDialog
{
  public:
    static constexpr int kAnzahl = 6;

    explicit CGrafikenDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter steps to the next field; only OK with the focus on it stores.
    void OnOK() override;

    CButton m_btnDrucken[kAnzahl];
    CEditAutokorrektur m_editTitel[kAnzahl];
    CEditAutokorrektur m_editText[kAnzahl];
    int m_nDrucken[kAnzahl] = {};
    CString m_strTitel[kAnzahl];
    CString m_strText[kAnzahl];

    // Never loaded: the source of the default titles and texts.
    CImmobilie m_Immobilie;
    CGlobal m_Global{0};

  private:
    std::string schluessel(int grafik, const char* was) const;
};
