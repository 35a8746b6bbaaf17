#pragma once
// What the assistant's route tests share: the rows of a table as text, every column, so a
// test sees any byte that changed; and a click on an arrow control as the mouse gives it.

#include "platform/afx/Dialog.h"

#include <gtest/gtest.h>
#include <wx/spinbutt.h>

#include <functional>
#include <string>

namespace kvtest
{
// value runs a query and returns its first field.
inline std::string zeilenText(const std::function<std::string(const std::string&)>& value, const std::string& table,
                              const std::string& condition)
{
    const std::string spalten = value("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''-'')') ORDER BY "
                                      "ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='" +
                                      table + "'");
    return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', " + spalten + ") ORDER BY ID SEPARATOR '\\n'), '') FROM " +
                 table + " WHERE " + condition);
}

inline void spinPfeil(CDialog& d, int spinId, int richtung)
{
    auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(spinId)->GetWx());
    ASSERT_NE(spin, nullptr);
    const int neu = spin->GetValue() + richtung;
    spin->SetValue(neu);
    wxSpinEvent e(wxEVT_SPIN, spin->GetId());
    e.SetEventObject(spin);
    e.SetPosition(neu);
    spin->GetEventHandler()->ProcessEvent(e);
}
} // namespace kvtest
