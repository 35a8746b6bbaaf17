#pragma once
// CTelefonmarketingCutSelection: "Auswahl einschränken". Lists the distinct positions of the
// persons or sectors of the prospects and replaces the chosen values by one target value in
// every row, so that selections and statistics group fewer spellings.

#include "controls/XComboBox.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "telemarketing/MergeableColumn.h"

#include <memory>

class CTelefonmarketingCutSelection : public CDialog
{
  public:
    explicit CTelefonmarketingCutSelection(CWnd* parent = nullptr);
    ~CTelefonmarketingCutSelection() override;

    void FillListe();
    void FillZielbegriffe();

    CXComboBox m_cbZiel;
    CXComboBox m_cbArt;
    CMyList m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSelchangeArt();
    void OnZusammenfassen();

    DECLARE_MESSAGE_MAP()

  private:
    std::string art() const;
    std::unique_ptr<MergeableColumn> m_pSpalte;
};
