// Build step for resource scripts: checks a script (ids, controls, picture files) and writes
// a source file that compiles it into the program. A faulty script fails the build with
// "file(line): message".
//
//   kv_rccheck SCRIPT RESOURCES_DIR OUTPUT.cpp
#include "platform/afxbase/Resource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps the bytes as they are. A file that cannot be opened gives nullopt, while an
// empty one gives an empty string.
std::optional<std::string> readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A C++ raw string cannot hold every text; an escaped literal can.
std::string literal(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so that bytes above 127 reach the escape branch as 128 to 255 and not as negative
    // numbers.
    for (unsigned char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\', out += char(c);
        else if (c == '\n')
            out += "\\n\"\n\"";
        else if (c < 32 || c >= 127)
        {
            char buf[8];
            // Always three octal digits, because an octal escape ends after the third: a tab
            // followed by "1" becomes \0111 and still reads as two characters. A hex escape would
            // swallow the digit.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        else
            out += char(c);
    }
    return out + "\"";
}
} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means a wrong call, 1 a script or file that failed, 0 success.
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: kv_rccheck SCRIPT RESOURCES_DIR OUTPUT.cpp\n");
        return 2;
    }
    fs::path script = argv[1];
    setenv("KV_RESOURCES", argv[2], 1);
    auto text = readFile(script);
    if (!text)
    {
        std::fprintf(stderr, "%s: cannot read the resource script\n", script.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> headers;
    // Names are taken relative to the script's directory. Each header that could be read is also
    // recorded with its text, in the order the parser asks for them, so the generated file can
    // carry them; an unreadable one goes back to the parser as nullopt.
    kvafx::IncludeReader include = [&](const std::string& name) -> std::optional<std::string> {
        auto t = readFile(script.parent_path() / name);
        if (t)
            headers.emplace_back(name, *t);
        return t;
    };
    kvafx::FileChecker files = [](const std::string& rel) {
        return kvafx::FindResourceFile(rel).has_value();
    };
    kvafx::ResourceSet set;
    kvafx::ParseError error;
    if (!kvafx::ParseResourceScript(*text, script.string(), include, files, set, error))
    {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return 1;
    }
    std::ostringstream out;
    out << "// Generated from " << script.filename().string() << " by kv_rccheck.\n"
        << "#include \"platform/afxbase/Resource.h\"\n\nnamespace\n{\n";
    // A flat list in which name and text alternate, closed by nullptr so that a reader can find
    // the end without a count.
    out << "const char* const headers[] = {\n";
    for (const auto& [name, body] : headers)
        out << literal(name) << ",\n" << literal(body) << ",\n";
    out << "nullptr};\n";
    out << "const char* const text = " << literal(*text) << ";\n";
    // The constructor of a namespace-scope object does the registering during static
    // initialization. Both text and headers hold only literals and are therefore set before it
    // runs, and the unnamed namespace keeps several generated files from clashing at link time.
    out << "struct Registrar\n{\n    Registrar() { kvafx::RegisterResourceScript({"
        << literal(script.filename().string()) << ", text, headers}); }\n} registrar;\n} // namespace\n";
    std::string generated = out.str();
    auto old = readFile(argv[3]);
    // An unchanged result is not written again, so the file keeps its timestamp and causes no
    // needless recompiling.
    if (!old || *old != generated)
    {
        std::ofstream o(argv[3], std::ios::binary);
        o << generated;
        if (!o)
        {
            std::fprintf(stderr, "%s: cannot write\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
