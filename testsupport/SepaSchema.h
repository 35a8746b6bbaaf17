#pragma once
// xmllint's verdict on a SEPA direct-debit file against the published schema, kept in the
// repository beside the tests that read it.

#include "testsupport/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kvtest
{
// Empty when the file validates; else xmllint's output followed by the file.
inline std::string sepaSchemaFehler(const std::string& xml)
{
    namespace fs = std::filesystem;
    const fs::path schema = fs::path(KV_SOURCE_DIR) / "fibu/tests/data/pain.008.002.02.xsd";
    const fs::path dir = uniqueTempDir("sepa");
    const fs::path datei = dir / "sepa.xml", log = dir / "xmllint.log";
    std::ofstream(datei, std::ios::binary) << xml;
    const std::string cmd = "xmllint --noout --schema '" + schema.string() + "' '" + datei.string() +
                            "' > '" + log.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::string ausgabe;
    if (rc != 0)
    {
        std::ifstream in(log, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        ausgabe = "xmllint: " + s.str() + "\n" + xml;
    }
    fs::remove_all(dir);
    return ausgabe;
}
} // namespace kvtest
