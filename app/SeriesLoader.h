// Building a series' tree from a file, all or nothing: the seven children
// are made under the window, every line is read into them, and the caller
// learns whether it failed. The window makes the controls and clears the
// tree again on a failure.
#pragma once

#include "app/LoadBoxes.h"
#include "platform/Kernel.h"
#include "platform/Types.h"

#include <cstdint>

class Element;
class VariantTable;
class FormulaPool;
class HeaderPanel;
class GivenList;
class QuestionList;

// The failure code of a series that was read but has no variant to show.
inline constexpr std::uint16_t LOAD_NO_VARIANTS = 0x100;
// A file that cannot be read would otherwise load as an empty series.
inline constexpr std::uint16_t LOAD_UNREADABLE = 0x7FFF;

// The seven children of a loaded series; the tree owns them.
struct SeriesChildren {
    VariantTable* variants = nullptr;
    HeaderPanel* header = nullptr;
    GivenList* given = nullptr;
    QuestionList* questions = nullptr;
    FormulaPool* pool = nullptr;
};

struct SeriesRead {
    // 0 when every line was read and there are variants to show.
    std::uint16_t failure = 0;
    // The file's own word on graded work.
    bool graded = false;
    // The file's own tolerance in percent; negative when it gives none that reads.
    int tolerance = -1;
};

class SeriesLoader {
public:
    // Boxes go to owner, or into held when there is one; a quiet load keeps
    // the warnings that do not fail it to itself.
    SeriesLoader(HWND owner, bool quiet, LoadBoxes* held = nullptr)
        : owner_(owner), quiet_(quiet), held_(held)
    {}

    // Appends the children, empty, to root (itself empty). The owner must
    // know them before the read: the items find their pool through it.
    static SeriesChildren makeChildren(Element& root);
    // Reads the series into children from source when it is open, else from
    // path; seriesName takes the file's name line. Faults are told before
    // the result is returned.
    SeriesRead read(const SeriesChildren& children, char*& seriesName, const char* path, HFILE source) const;

private:
    HWND owner_;
    bool quiet_;
    LoadBoxes* held_;
};
