// Texts tests build their input and their commands from.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// piece times over.
inline std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// count fields of five bytes joined by commas: "12345,12345,…".
inline std::string fives(int count)
{
    return count > 0 ? "12345" + repeated(",12345", count - 1) : std::string();
}

// text in single quotes for the shell, whatever it holds.
inline std::string quoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Lines of tab-separated cells, as the checker prints its tables.
inline std::vector<std::vector<std::string>> tabSeparated(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}
