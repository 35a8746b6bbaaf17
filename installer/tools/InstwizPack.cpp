// instwiz-pack <instwiz program> <manifest> <output>: writes an installer that carries the files
// the manifest names.
#include "installer/Packer.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: instwiz-pack <instwiz program> <manifest> <output>\n";
        return 2;
    }
    std::string error;
    if (!PackFromManifest(argv[1], argv[2], argv[3], error))
    {
        std::cerr << "instwiz-pack: " << error << "\n";
        return 1;
    }
    return 0;
}
