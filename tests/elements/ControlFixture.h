// Controls and other elements built under the real main window, but with an
// owner that records what the elements send it, and a parent that records
// what reaches it and answers UM_CHECKANSWER as told.
#pragma once

#include "questions/QuestionViewFixture.h"
#include "support/Rect.h"
#include "tree/ElementOwner.h"

#include <utility>
#include <vector>

namespace questions_test {

struct Sent {
    std::string to;  // "owner" or "parent"
    UINT message;
    WPARAM wParam;
    bool operator==(const Sent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << sent.to << ' ' << sent.message << '(' << sent.wParam << ')';
}

// Everything but handleMessage goes to the main window.
class RecordingOwner : public ElementOwner {
public:
    RecordingOwner(MainWindow& window, std::vector<Sent>& log) : window_(window), log_(log) {}

    std::uint16_t registerElement(Element* element) override { return window_.registerElement(element); }
    VariantTable* variantTable() const override { return variants ? variants : window_.variantTable(); }
    FormulaPool* formulaPool() const override { return window_.formulaPool(); }
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log_.push_back({"owner", message, wParam});
        return window_.handleMessage(message, wParam, lParam);
    }
    OwnerWindow* ownerWindow() override { return &window_; }

    VariantTable* variants = nullptr;

private:
    MainWindow& window_;
    std::vector<Sent>& log_;
};

class ProbeParent : public VisualElement {
public:
    explicit ProbeParent(std::vector<Sent>& log) : VisualElement(KIND_QUESTION_ITEM), log_(log) {}

    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_CHECKANSWER || message == UM_MARKCHANGED) {
            log_.push_back({"parent", message, wParam});
            return checkAnswerResult;
        }
        return VisualElement::handleMessage(message, wParam, lParam);
    }

    std::uint16_t checkAnswerResult = MESSAGE_HANDLED;

private:
    std::vector<Sent>& log_;
};

class ControlTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        owner_ = std::make_unique<RecordingOwner>(window(), log);
        currentOwner = owner_.get();
        // The main window deletes the probe, and the elements in it, when it closes.
        parent = new ProbeParent(log);
        window().appendChild(parent);
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        owner_.reset();
    }

    RecordingOwner& owner() { return *owner_; }

    // A new element in the probe parent, its window made.
    template <typename T, typename... Args>
    T* add(Args&&... args)
    {
        T* element = new T(std::forward<Args>(args)...);
        parent->appendChild(element);
        element->create();
        return element;
    }

    std::vector<Sent> log;
    ProbeParent* parent = nullptr;

private:
    std::unique_ptr<RecordingOwner> owner_;
};

inline RECT rectOf(int left, int top, int right, int bottom)
{
    RECT r;
    SetRect(&r, left, top, right, bottom);
    return r;
}

// The window's rectangle in the main window's client coordinates.
inline RECT clientRectOf(HWND child)
{
    RECT screen;
    GetWindowRect(child, &screen);
    POINT corner{screen.left, screen.top};
    ScreenToClient(GetParent(child), &corner);
    return rectOf(corner.x, corner.y, corner.x + (screen.right - screen.left),
                  corner.y + (screen.bottom - screen.top));
}

}  // namespace questions_test
