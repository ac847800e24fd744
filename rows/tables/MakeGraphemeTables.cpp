// Makes the rows' tables of Unicode's rules for user-perceived characters (rows/tables/GraphemeTables.h)
// from the Unicode Character Database:
//
//   MakeGraphemeTables UCD-FOLDER OUTPUT
//
// It reads auxiliary/GraphemeBreakProperty.txt for the characters that join the character after
// them (Prepend), DerivedCoreProperties.txt for the parts of Indic conjuncts
// (Indic_Conjunct_Break), and DerivedAge.txt for the version, from UCD-FOLDER (Debian's package
// unicode-data puts them in /usr/share/unicode), and writes the tables to OUTPUT. The same files
// give the same bytes. The build makes it as the target grapheme-tables, which writes the tables
// into the source tree from UNICODE_DATA_FOLDER (by default /usr/share/unicode).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

[[noreturn]] void Fail(const std::string &why)
{
    std::cerr << "MakeGraphemeTables: " << why << '\n';
    std::exit(1);
}

std::ifstream Open(const std::string &folder, const std::string &name)
{
    std::ifstream file(folder + "/" + name);
    if (!file)
        Fail("cannot read " + folder + "/" + name);
    return file;
}

// The ranges of a property file's lines "XXXX..YYYY ; value" or "XXXX ; value", or with a
// `property` "XXXX..YYYY ; property ; value", that have the value, joined where they meet. A file
// without one is an error: a database too old for the rule.
Ranges ReadProperty(const std::string &folder, const std::string &name, const std::string &property,
                    const std::string &value)
{
    std::ifstream file = Open(folder, name);
    const std::regex entry(
        R"(^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*([^;#\s]+)(?:\s*;\s*([^;#\s]+))?)");
    std::vector<std::pair<char32_t, char32_t>> found;
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
        if (!std::regex_search(line, match, entry))
            continue;
        if (property.empty() ? match[3] != value || match[4].matched
                             : match[3] != property || match[4] != value)
            continue;
        const auto first = char32_t(std::stoul(match[1], nullptr, 16));
        found.emplace_back(first,
                           match[2].matched ? char32_t(std::stoul(match[2], nullptr, 16)) : first);
    }
    if (found.empty())
        Fail(name + " gives no code point " + (property.empty() ? "" : property + " ") + value);
    std::sort(found.begin(), found.end());
    Ranges ranges;
    for (const auto &[first, last] : found) {
        if (!ranges.empty() && ranges.back().second + 1 == first)
            ranges.back().second = last;
        else
            ranges.emplace_back(first, last);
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

void WriteTable(std::ostream &out, const char *name, const Ranges &ranges)
{
    out << "inline constexpr GraphemeRange " << name << "[] = {\n";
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
        Fail("usage: MakeGraphemeTables UCD-FOLDER OUTPUT");
    const std::string folder = argv[1];
    const std::string version = ReadVersion(folder);
    const std::string graphemes = "auxiliary/GraphemeBreakProperty.txt";
    const std::string derived = "DerivedCoreProperties.txt";

    std::ostringstream out;
    out << "// The rows' tables of Unicode's rules for user-perceived characters, made by\n"
           "// MakeGraphemeTables (rows/tables/) from the Unicode Character Database, version "
        << version
        << ".\n"
           "// Do not edit: make them again with the build's target grapheme-tables.\n"
           "#pragma once\n\n"
           "#include <utility>\n\n"
           "using GraphemeRange = std::pair<char32_t, char32_t>;\n\n"
           "// The version of Unicode the tables are of.\n"
           "inline constexpr char GraphemeTablesVersion[] = \""
        << version
        << "\";\n\n"
           "// The characters that join the character after them (Grapheme_Cluster_Break "
           "Prepend).\n";
    WriteTable(out, "Prepends", ReadProperty(folder, graphemes, "", "Prepend"));
    out << "\n// The parts of an Indic conjunct (Indic_Conjunct_Break): its consonants, the "
           "viramas\n"
           "// that link two of them, and the marks that may stand between.\n";
    WriteTable(out, "ConjunctConsonants", ReadProperty(folder, derived, "InCB", "Consonant"));
    out << "\n";
    WriteTable(out, "ConjunctLinkers", ReadProperty(folder, derived, "InCB", "Linker"));
    out << "\n";
    WriteTable(out, "ConjunctExtenders", ReadProperty(folder, derived, "InCB", "Extend"));

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush())
        Fail(std::string("cannot write ") + argv[2]);
}
