/*
 * Enters elements in the registry and checks the indexes they get, the growth of the storage, the
 * upper limit and the search for answer questions. Slot 0 is kept for the root, so elements count
 * from 1, and an index of 0 tells the caller that nothing was entered. No window is needed here;
 * plain elements on the stack or heap are enough.
 */
#include "elements/ElementRegistry.h"

#include "elements/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives each test element a question number of its own, which is what the search goes by.
class Question : public VisualElement {
public:
    explicit Question(std::int16_t number) : VisualElement(KIND_QUESTION_ITEM), number_(number) {}
    std::int16_t questionNumber() const override { return number_; }

private:
    std::int16_t number_;
};

TEST(ElementRegistry, IndexesFromOneAfterTheRoot)
{
    Element root(KIND_MAIN_WINDOW);
    ElementRegistry registry(&root);
    EXPECT_EQ(registry.count(), 0);
    // The root is not in its slot until the first element is registered, so a new registry has
    // count 0 and no entry 0.
    EXPECT_EQ(registry.at(0), nullptr);

    Element a(KIND_FORMULA);
    Element b(KIND_FORMULA);
    EXPECT_EQ(registry.registerElement(&a, false), 1);
    EXPECT_EQ(registry.registerElement(&b, false), 2);
    EXPECT_EQ(registry.at(0), &root);
    EXPECT_EQ(registry.at(2), &b);
    EXPECT_EQ(registry.at(3), nullptr);
    EXPECT_EQ(registry.at(-1), nullptr);
    EXPECT_EQ(registry.capacity(), ElementRegistry::REGISTRY_STEP);

    // Refused while the answers table is shown: index 0, nothing entered.
    EXPECT_EQ(registry.registerElement(&a, true), 0);
    // Two elements and the root; the refused call added nothing.
    EXPECT_EQ(registry.count(), 3);

    registry.restart();
    // After a restart numbering begins again at 1, with the storage no larger than before.
    EXPECT_EQ(registry.registerElement(&b, false), 1);
    EXPECT_EQ(registry.capacity(), ElementRegistry::REGISTRY_STEP);
}

TEST(ElementRegistry, GrowsInSteps)
{
    Element root(KIND_MAIN_WINDOW);
    ElementRegistry registry(&root);
    std::vector<std::unique_ptr<Element>> elements;
    for (int i = 0; i < 1024; ++i)
        elements.push_back(std::make_unique<Element>(KIND_FORMULA));
    // 1023 elements and the root fill the first 1024 slots exactly, so the next registration must
    // grow the storage.
    for (int i = 0; i < 1023; ++i)
        ASSERT_EQ(registry.registerElement(elements[i].get(), false), i + 1);
    EXPECT_EQ(registry.capacity(), 1024);
    EXPECT_EQ(registry.registerElement(elements[1023].get(), false), 1024);
    EXPECT_EQ(registry.capacity(), 2048);
    // Entries from both sides of the boundary are read back, to show that growing kept the old
    // ones in place.
    EXPECT_EQ(registry.at(0), &root);
    EXPECT_EQ(registry.at(1), elements[0].get());
    EXPECT_EQ(registry.at(1023), elements[1022].get());
    EXPECT_EQ(registry.at(1024), elements[1023].get());
}

TEST(ElementRegistry, StopsAtTheLastControlIdentifier)
{
    ElementRegistry registry;
    Element e(KIND_FORMULA);
    // Slot 0 counts towards MAX_ENTRIES even without a root, so the last index given out is
    // MAX_ENTRIES - 1.
    for (int i = 1; i < ElementRegistry::MAX_ENTRIES; ++i)
        ASSERT_EQ(registry.registerElement(&e, false), i);
    EXPECT_FALSE(registry.overflowed());
    // Even with the registry full, a refusal must not set the overflow flag; only the ordinary
    // attempt below does, and restart() clears it.
    EXPECT_EQ(registry.registerElement(&e, true), 0);
    EXPECT_FALSE(registry.overflowed()) << "a refusal is no overflow";
    EXPECT_EQ(registry.registerElement(&e, false), 0);
    EXPECT_EQ(registry.count(), ElementRegistry::MAX_ENTRIES);
    EXPECT_TRUE(registry.overflowed());
    registry.restart();
    EXPECT_FALSE(registry.overflowed());
    EXPECT_EQ(registry.registerElement(&e, false), 1);
}

TEST(ElementRegistry, NextAnswerQuestionInRegistrationOrder)
{
    ElementRegistry registry;
    Question given(0);
    Element formula(KIND_FORMULA);
    Question hidden(-1);
    Question third(3);
    Question fifth(5);
    Element notQuestion(KIND_QUESTION_LIST);
    for (Element* e : std::vector<Element*>{&given, &formula, &hidden, &third, &notQuestion, &fifth})
        registry.registerElement(e, false);

    // Null asks for the first question. Number 0 still counts as an answer question, while -1 is
    // passed over, as are elements that are not questions.
    EXPECT_EQ(registry.nextAnswerQuestion(nullptr), &given);
    EXPECT_EQ(registry.nextAnswerQuestion(&given), &third);
    // A question that would itself be skipped can still be the starting point.
    EXPECT_EQ(registry.nextAnswerQuestion(&hidden), &third);
    EXPECT_EQ(registry.nextAnswerQuestion(&third), &fifth);
    EXPECT_EQ(registry.nextAnswerQuestion(&fifth), nullptr);
    Question stranger(1);
    // An element that was not registered has no place to continue from, so the result is null and
    // not the first question.
    EXPECT_EQ(registry.nextAnswerQuestion(&stranger), nullptr);

    ElementRegistry empty;
    EXPECT_EQ(empty.nextAnswerQuestion(nullptr), nullptr);
    EXPECT_EQ(empty.nextAnswerQuestion(&given), nullptr);
}

}  // namespace
