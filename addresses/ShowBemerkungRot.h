#pragma once
// The red remark of an address (BemerkungRot) in a white framed box with a drop shadow. The
// box never keeps the focus; a double click edits the remark. On a template it stands as a
// "KvCustom" control, since a native text field cannot be painted over.

#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>
#include <vector>

class CShowBemerkungRot : public CEdit
{
  public:
    CShowBemerkungRot();
    ~CShowBemerkungRot() override;

    // Loads the address and repaints; an unknown ID (or 0) clears the box.
    void Show(int id);
    // The box over the client rectangle, as painting draws it.
    void Paint(CDC& dc, const CRect& client);
    // The lines that are drawn: carriage returns dropped, at most eight.
    static std::vector<std::string> Zeilen(const std::string& bemerkung);

    CAdresse m_Adresse;
    int m_nShadowSize = 8;
    // Stays empty: copied into m_Adresse, it clears the display.
    CAdresse m_LeereAdresse;

  protected:
    void BindControlEvents() override;
    void OnPaint();
    void OnLButtonDblClk(UINT flags, CPoint point);
    void moveFocusOn();

    DECLARE_MESSAGE_MAP()
};
