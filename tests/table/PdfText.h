// Reading a printed PDF back: its page count, a page's text and its words
// with their boxes (poppler's pdfinfo and pdftotext).
#pragma once

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace pdf_text {

// The standard output of a command.
inline std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

inline int pageCountOf(const std::string& pdf)
{
    const std::string info = run("pdfinfo '" + pdf + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

inline std::string pageText(const std::string& pdf, int page)
{
    const std::string number = std::to_string(page);
    return run("pdftotext -layout -f " + number + " -l " + number + " '" + pdf + "' - 2>/dev/null");
}

// A word of a page with its box, in points from the page's top left.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

inline std::vector<Word> wordsOf(const std::string& pdf, int page = 1)
{
    const std::string number = std::to_string(page);
    const std::string html =
        run("pdftotext -bbox -f " + number + " -l " + number + " '" + pdf + "' - 2>/dev/null");
    std::vector<Word> words;
    const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return words;
}

}  // namespace pdf_text
