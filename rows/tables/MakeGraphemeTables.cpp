// Makes the rows' tables of Unicode's rules for user-perceived characters
// (rows/tables/GraphemeTables.h) from the Unicode Character Database:
//
//   MakeGraphemeTables UCD-FOLDER OUTPUT
//
// It reads auxiliary/GraphemeBreakProperty.txt for the characters that join the character after
// them (Prepend), DerivedCoreProperties.txt for the parts of Indic conjuncts
// (Indic_Conjunct_Break), and DerivedAge.txt for the version, from UCD-FOLDER (Debian's package
// unicode-data puts them in /usr/share/unicode), and writes the tables to OUTPUT. The same files
// give the same bytes. The build makes it as the target grapheme-tables, which writes the tables
// into the source tree from UNICODE_DATA_FOLDER (by default /usr/share/unicode).
#include "UcdFiles.h"

#include <sstream>
#include <string>

using namespace Ucd;

int main(int argc, char **argv)
{
    program = "MakeGraphemeTables";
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
    WriteTable(out, "GraphemeRange", "Prepends", ReadProperty(folder, graphemes, "", "Prepend"));
    out << "\n// The parts of an Indic conjunct (Indic_Conjunct_Break): its consonants, the "
           "viramas\n"
           "// that link two of them, and the marks that may stand between.\n";
    WriteTable(out, "GraphemeRange", "ConjunctConsonants",
               ReadProperty(folder, derived, "InCB", "Consonant"));
    out << "\n";
    WriteTable(out, "GraphemeRange", "ConjunctLinkers",
               ReadProperty(folder, derived, "InCB", "Linker"));
    out << "\n";
    WriteTable(out, "GraphemeRange", "ConjunctExtenders",
               ReadProperty(folder, derived, "InCB", "Extend"));

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush())
        Fail(std::string("cannot write ") + argv[2]);
}
