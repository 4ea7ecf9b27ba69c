// Texts tests build their input and their commands from.
#pragma once

#include <string>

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
