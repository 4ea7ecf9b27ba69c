#include "data/FaultyLine.h"

#include "data/Fields.h"
#include "data/MessageSink.h"

std::string faultyLineMessage(const char* line, const std::string& reason)
{
    std::string text = "Mingi viga on andmete reas:\n\n";
    if (!reason.empty())
        text += reason + "\n\n";
    if (line != nullptr)
        text += line;
    if (text.size() > FAULTY_LINE_MESSAGE_SIZE - 1)
        text.resize(characterCut(text.c_str(), FAULTY_LINE_MESSAGE_SIZE - 1));
    return text;
}

void showFaultyLine(const char* line, const std::string& reason)
{
    showMessage(faultyLineMessage(line, reason).c_str(), "Andmed vigased");
}

std::string fieldTooLongReason(std::size_t longest)
{
    return "Väli on liiga pikk: pikim lubatud on " + std::to_string(longest) + " baiti.";
}

std::string rowTooLongReason(std::size_t longest)
{
    return "Rida on liiga pikk: väljad komadega kokku võivad olla kuni " + std::to_string(longest) + " baiti.";
}

std::string lineTooLongReason(std::size_t longest)
{
    return "Rida on liiga pikk: pikim lubatud on " + std::to_string(longest) + " baiti.";
}
