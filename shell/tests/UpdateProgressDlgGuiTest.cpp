#include "shell/OnlineRes.h"
#include "shell/UpdateProgressDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

TEST(UpdateProgressDlg, ShowsTheStatusAndHowFarTheFileHasCome)
{
    CUpdateProgressDlg dlg;
    ASSERT_NE(dlg.Window().GetWx(), nullptr);
    EXPECT_TRUE(dlg.Window().IsWindowVisible());
    dlg.ShowStatus("Download der Datei 1/2: ./qmInstall.exe");
    dlg.SetProgressRange(0, 4096);
    dlg.SetProgressPos(1024);
    CString status;
    kvtest::waitFor([&] {
        dlg.Window().GetDlgItemText(IDC_UPDATE_STATUS, status);
        return status == CString("Download der Datei 1/2: ./qmInstall.exe");
    });
    EXPECT_EQ(status, CString("Download der Datei 1/2: ./qmInstall.exe"));
    EXPECT_EQ(dlg.Progress().GetPos(), 1024);
}
