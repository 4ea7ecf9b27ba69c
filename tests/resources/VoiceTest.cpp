// One voice: the program's own texts and the user's guide use the words of
// the guide's glossary and the formal address, and never the variants that
// the glossary names as not to use.
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The glossary's "Mitte" column and the familiar address, in the word forms
// that occur; compared as whole words, ASCII letters in any case.
const std::set<std::string> FORBIDDEN = {
    "sari",    "sarja",    "sarjas",      "sarju",     "sarjad", "sarjade", "sarjast", "sarjale", "sarjaga",
    "ruvaski", "ruvaskid", "kirjasuurus", "copyright", "sina",   "sinu",    "sinul",   "sinult",  "sulle",
};

// Texts the forbidden words may stand in: the menu's and open dialog's old
// name, the file format's section and key names, the keys of files already
// written (the settings' "KirjaSuurus", the recent series "Sari1", the
// record's "Sari"), and the licence's English word that the About box translates.
const std::vector<std::string> ALLOWED = {"Avame ruvask", "[Ruvask]",    "RuvaskNimi",
                                          "RUVASK",       "KirjaSuurus", "TARMELIK_COPYRIGHT"};
const std::set<std::string> ALLOWED_LITERALS = {"Sari", "Copyright"};

std::vector<std::string> wordsOf(std::string text)
{
    for (const std::string& allowed : ALLOWED) {
        for (std::size_t at; (at = text.find(allowed)) != std::string::npos;)
            text.erase(at, allowed.size());
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80) {
            word += static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The string literals of a C++ source, comments left out.
std::vector<std::string> literalsOf(const std::string& source)
{
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
        } else if (source[i] == '\'') {
            i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
            if (i == std::string::npos)
                break;
        } else if (source[i] == '"') {
            std::string literal;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size())
                    literal += source[i++];
                literal += source[i];
            }
            literals.push_back(literal);
        }
    }
    return literals;
}

TEST(Voice, TheProgramsOwnTextsUseTheGlossarysWords)
{
    const fs::path root = TARMELIK_SOURCE_DIR;
    int files = 0;
    for (const char* folder : {"app", "data", "formula", "questions", "table", "sheets", "resources",
                               "elements", "tree", "platform", "tools/check"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".in")
                continue;
            ++files;
            for (const std::string& literal : literalsOf(readWholeFile(entry.path()))) {
                if (ALLOWED_LITERALS.count(literal) != 0)
                    continue;
                for (const std::string& word : wordsOf(literal))
                    EXPECT_EQ(FORBIDDEN.count(word), 0u) << entry.path() << ": \"" << literal << "\"";
            }
        }
    }
    EXPECT_GT(files, 100);
}

TEST(Voice, TheGuideUsesTheGlossarysWords)
{
    const std::string guide = readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "docs" / "kasutusjuhend.md");
    const std::size_t glossary = guide.find("## Sõnastik");
    ASSERT_NE(glossary, std::string::npos);
    std::istringstream lines(guide.substr(0, glossary));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        for (const std::string& word : wordsOf(line)) {
            // The one line that says what the menu's old name means.
            if (word == "ruvask" && line.find("vana nimi") != std::string::npos)
                continue;
            EXPECT_EQ(FORBIDDEN.count(word) + (word == "ruvask" ? 1u : 0u), 0u) << number << ": " << line;
        }
    }
}

}  // namespace
