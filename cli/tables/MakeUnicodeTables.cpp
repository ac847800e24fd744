// Makes the tool's character tables (cli/tables/UnicodeTables.h) from the Unicode Character
// Database:
//
//   MakeUnicodeTables UCD-FOLDER OUTPUT
//
// It reads UnicodeData.txt for the general categories, HangulSyllableType.txt for the Hangul
// vowels and final consonants, and DerivedAge.txt for the version, from UCD-FOLDER (Debian's
// package unicode-data puts them in /usr/share/unicode), and writes the tables to OUTPUT. The same
// files give the same bytes. The build makes it as the target unicode-tables, which writes the
// tables into the source tree from UNICODE_DATA_FOLDER (by default /usr/share/unicode).
#include "UcdFiles.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Ucd;

namespace {

// The code points of each general category, in order. A range of code points stands in
// UnicodeData.txt as two lines, "<Name, First>" and "<Name, Last>".
std::map<std::string, Ranges> ReadCategories(const std::string &folder)
{
    std::ifstream file = Open(folder, "UnicodeData.txt");
    std::map<std::string, Ranges> categories;
    std::string line;
    char32_t first = 0;
    bool inRange = false;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string code, name, category;
        if (!std::getline(fields, code, ';') || !std::getline(fields, name, ';') ||
            !std::getline(fields, category, ';'))
            Fail("UnicodeData.txt: a line without a category: " + line);
        const auto c = char32_t(std::stoul(code, nullptr, 16));
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ", First>") == 0) {
            first = c;
            inRange = true;
            continue;
        }
        Add(categories[category], inRange ? first : c, c);
        inRange = false;
    }
    return categories;
}

Ranges Joined(std::vector<Ranges> parts)
{
    Ranges all;
    for (const Ranges &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    Ranges joined;
    for (const auto &[first, last] : all)
        Add(joined, first, last);
    return joined;
}

} // namespace

int main(int argc, char **argv)
{
    program = "MakeUnicodeTables";
    if (argc != 3)
        Fail("usage: MakeUnicodeTables UCD-FOLDER OUTPUT");
    const std::string folder = argv[1];
    const std::string version = ReadVersion(folder);
    std::map<std::string, Ranges> categories = ReadCategories(folder);
    const Ranges marks = Joined({categories["Mn"], categories["Me"],
                                 ReadProperty(folder, "HangulSyllableType.txt", "", "V"),
                                 ReadProperty(folder, "HangulSyllableType.txt", "", "T")});

    std::ostringstream out;
    out << "// The tool's character tables, made by MakeUnicodeTables (cli/tables/) from the "
           "Unicode\n"
           "// Character Database, version "
        << version
        << ". Do not edit: make them again with the\n"
           "// build's target unicode-tables.\n"
           "#pragma once\n\n"
           "#include <utility>\n\n"
           "using CodePointRange = std::pair<char32_t, char32_t>;\n\n"
           "// The version of Unicode the tables are of.\n"
           "inline constexpr char UnicodeVersion[] = \""
        << version
        << "\";\n\n"
           "// The combining marks (general categories Mn and Me) and the Hangul vowels and final\n"
           "// consonants (Hangul syllable types V and T), which a terminal draws in the cell of "
           "the\n"
           "// character before them.\n";
    WriteTable(out, "CodePointRange", "CombiningMarks", marks);
    out << "\n// The format characters (general category Cf).\n";
    WriteTable(out, "CodePointRange", "FormatCharacters", categories["Cf"]);

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush())
        Fail(std::string("cannot write ") + argv[2]);
}
