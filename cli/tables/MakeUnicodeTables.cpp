// Makes the tool's character tables (cli/tables/UnicodeTables.h) from the Unicode Character Database:
//
//   MakeUnicodeTables UCD-FOLDER OUTPUT
//
// It reads UnicodeData.txt for the general categories, HangulSyllableType.txt for the Hangul
// vowels and final consonants, and DerivedAge.txt for the version, from UCD-FOLDER (Debian's
// package unicode-data puts them in /usr/share/unicode), and writes the tables to OUTPUT. The same
// files give the same bytes. The build makes it as the target unicode-tables, which writes the
// tables into the source tree from UNICODE_DATA_FOLDER (by default /usr/share/unicode).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

[[noreturn]] void Fail(const std::string &why)
{
    std::cerr << "MakeUnicodeTables: " << why << '\n';
    std::exit(1);
}

std::ifstream Open(const std::string &folder, const std::string &name)
{
    std::ifstream file(folder + "/" + name);
    if (!file)
        Fail("cannot read " + folder + "/" + name);
    return file;
}

// Adds `first`..`last` to `ranges`, joining it to the last range where they meet.
void Add(Ranges &ranges, char32_t first, char32_t last)
{
    if (!ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back(first, last);
}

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

// The ranges of a property file's lines "XXXX..YYYY ; value" or "XXXX ; value" with the value.
Ranges ReadProperty(const std::string &folder, const std::string &name, const std::string &value)
{
    std::ifstream file = Open(folder, name);
    const std::regex entry(R"(^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*(\S+))");
    Ranges ranges;
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
        if (!std::regex_search(line, match, entry) || match[3] != value)
            continue;
        const auto first = char32_t(std::stoul(match[1], nullptr, 16));
        Add(ranges, first, match[2].matched ? char32_t(std::stoul(match[2], nullptr, 16)) : first);
    }
    return ranges;
}

// "17.0.0", from DerivedAge.txt's first line, "# DerivedAge-17.0.0.txt".
std::string ReadVersion(const std::string &folder)
{
    std::ifstream file = Open(folder, "DerivedAge.txt");
    std::string line;
    std::getline(file, line);
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(DerivedAge-([0-9]+\.[0-9]+\.[0-9]+)\.txt)")))
        Fail("DerivedAge.txt names no version: " + line);
    return match[1];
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

void WriteTable(std::ostream &out, const char *name, const Ranges &ranges)
{
    out << "inline constexpr CodePointRange " << name << "[] = {\n";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "{0x%04X, 0x%04X},", unsigned(ranges[i].first),
                      unsigned(ranges[i].second));
        out << (i % 3 == 0 ? "    " : " ") << entry << (i % 3 == 2 ? "\n" : "");
    }
    out << (ranges.size() % 3 == 0 ? "" : "\n") << "};\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        Fail("usage: MakeUnicodeTables UCD-FOLDER OUTPUT");
    const std::string folder = argv[1];
    const std::string version = ReadVersion(folder);
    std::map<std::string, Ranges> categories = ReadCategories(folder);
    const Ranges marks = Joined({categories["Mn"], categories["Me"],
                                 ReadProperty(folder, "HangulSyllableType.txt", "V"),
                                 ReadProperty(folder, "HangulSyllableType.txt", "T")});

    std::ostringstream out;
    out << "// The tool's character tables, made by MakeUnicodeTables (cli/tables/) from the Unicode\n"
           "// Character Database, version " << version << ". Do not edit: make them again with the\n"
           "// build's target unicode-tables.\n"
           "#pragma once\n\n"
           "#include <utility>\n\n"
           "using CodePointRange = std::pair<char32_t, char32_t>;\n\n"
           "// The version of Unicode the tables are of.\n"
           "inline constexpr char UnicodeVersion[] = \"" << version << "\";\n\n"
           "// The combining marks (general categories Mn and Me) and the Hangul vowels and final\n"
           "// consonants (Hangul syllable types V and T), which a terminal draws in the cell of the\n"
           "// character before them.\n";
    WriteTable(out, "CombiningMarks", marks);
    out << "\n// The format characters (general category Cf).\n";
    WriteTable(out, "FormatCharacters", categories["Cf"]);

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush())
        Fail(std::string("cannot write ") + argv[2]);
}
