#pragma once
// CGesamttabelleDlg: how the overall year table of a proposal looks. Each coloured label opens
// the colour chooser and stores its colour company-wide at once; the text under the table
// belongs to the print layout and the text under the loan list to the property, both stored
// on "Speichern" only, each with only what this desk changed over what it read. The caller sets
// both pointers before DoModal and keeps them.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "core/Global.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Immobilie.h"
#include "shell/BkDialog.h"

class CGesamttabelleDlg : public CBkDialog
{
  public:
    static constexpr int kFarben = 17;
    static constexpr const char* kFarbschluessel = "IMMOASS Gesamttab Farbe ";

    explicit CGesamttabelleDlg(CWnd* parent = nullptr);
    ~CGesamttabelleDlg() override;

    CImmobilie* m_pImmobilie = nullptr;
    CImmoLayout* m_pLayout = nullptr;
    // Whether a store read the property back with another desk's values, which the caller's
    // form is then to show.
    bool m_bObjektNeuGelesen = false;

    CXLink m_linkSpeichern;
    CXLink m_linkAbbrechen;
    CXLink m_linkFarbe[kFarben];
    CXEdit m_editTextTabelle;
    CXEdit m_editTextDarlehen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnChangeHandler() override;
    void OnFarbe(UINT id);

    DECLARE_MESSAGE_MAP()

  private:
    CGlobal m_Global{0};
};
