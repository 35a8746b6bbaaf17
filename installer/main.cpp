// Instwiz: installs korvane from the payload behind its own program file. Its pictures travel
// inside the program too and are unpacked into a private folder for the run.
#include "installer/EmbeddedFiles.h"
#include "installer/InstwizApp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    char folder[] = "/tmp/instwiz-XXXXXX";
    const bool unpacked = mkdtemp(folder) != nullptr;
    if (unpacked)
    {
        for (const EmbeddedFile* file = kEmbeddedFiles; file->name; ++file)
        {
            std::filesystem::path path = std::filesystem::path(folder) / file->name;
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file->data), std::streamsize(file->size));
        }
        setenv("KV_RESOURCES", folder, 1);
    }
    CInstwizApp app;
    const int result = AfxWinMain(argc, argv);
    if (unpacked)
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return result;
}
