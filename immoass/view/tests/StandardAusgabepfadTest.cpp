// Where the proposal goes by default: the program folder when the user may write there, else
// the user's own data folder, made for the user alone.
#include "immoass/view/ImmobilienPrintOptions.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

TEST(StandardAusgabepfad, TheProgramFolderWhenWritableElseThePrivateDataFolder)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("ausgabepfad");
    const std::filesystem::path programm = dir / "programm";
    const std::filesystem::path daten = dir / "daten";
    std::filesystem::create_directories(programm);
    const char* alt = std::getenv("XDG_DATA_HOME");
    const std::string altWert = alt ? alt : "";
    setenv("XDG_DATA_HOME", daten.c_str(), 1);

    EXPECT_EQ(CImmobilienPrintOptions::StandardAusgabepfad("Berechnung.html", programm.string()),
              (programm / "Berechnung.html").string());
    EXPECT_FALSE(std::filesystem::exists(daten)) << "nothing is made while the program folder serves";

    // A program folder the user cannot write to (here: one that is gone, which holds for every
    // user, also the administrator).
    const std::filesystem::path weg = dir / "weg";
    EXPECT_EQ(CImmobilienPrintOptions::StandardAusgabepfad("Tabellen.html", weg.string()),
              (daten / "korvane" / "Tabellen.html").string());
    struct stat st{};
    ASSERT_EQ(::stat((daten / "korvane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder is the user's alone";
    if (alt)
        setenv("XDG_DATA_HOME", altWert.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dir);
}
