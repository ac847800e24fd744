#pragma once

// What the programs that make the project's character tables (rows/tables/, cli/tables/) share:
// reading the Unicode Character Database's files, and writing a table of code point ranges. Plain
// C++ that needs nothing but the compiler; every fault ends the program with a message.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace Ucd {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// The name that the messages start with: the program's, which sets it first.
inline const char *program = "";

[[noreturn]] inline void Fail(const std::string &why)
{
    std::cerr << program << ": " << why << '\n';
    std::exit(1);
}

inline std::ifstream Open(const std::string &folder, const std::string &name)
{
    std::ifstream file(folder + "/" + name);
    if (!file)
        Fail("cannot read " + folder + "/" + name);
    return file;
}

// Adds `first`..`last` to `ranges`, joining it to the last range where they meet.
inline void Add(Ranges &ranges, char32_t first, char32_t last)
{
    if (!ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back(first, last);
}

// The ranges of a property file's lines "XXXX..YYYY ; value" or "XXXX ; value", or with a
// `property` "XXXX..YYYY ; property ; value", that have the value, in order and joined where they
// meet. A file without one is an error: a database too old for the rule.
inline Ranges ReadProperty(const std::string &folder, const std::string &name,
                           const std::string &property, const std::string &value)
{
    std::ifstream file = Open(folder, name);
    const std::regex entry(
        R"(^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*([^;#\s]+)(?:\s*;\s*([^;#\s]+))?)");
    Ranges found;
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
    for (const auto &[first, last] : found)
        Add(ranges, first, last);
    return ranges;
}

// "17.0.0", from DerivedAge.txt's first line, "# DerivedAge-17.0.0.txt".
inline std::string ReadVersion(const std::string &folder)
{
    std::ifstream file = Open(folder, "DerivedAge.txt");
    std::string line;
    std::getline(file, line);
    std::smatch match;
    if (!std::regex_search(line, match, std::regex(R"(DerivedAge-([0-9]+\.[0-9]+\.[0-9]+)\.txt)")))
        Fail("DerivedAge.txt names no version: " + line);
    return match[1];
}

// Writes `ranges` as the table `name` of pairs of the type `type`, three to a line.
inline void WriteTable(std::ostream &out, const char *type, const char *name, const Ranges &ranges)
{
    out << "inline constexpr " << type << " " << name << "[] = {\n";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "{0x%04X, 0x%04X},", unsigned(ranges[i].first),
                      unsigned(ranges[i].second));
        out << (i % 3 == 0 ? "    " : " ") << entry << (i % 3 == 2 ? "\n" : "");
    }
    out << (ranges.size() % 3 == 0 ? "" : "\n") << "};\n";
}

} // namespace Ucd
