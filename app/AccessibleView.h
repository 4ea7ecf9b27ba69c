// What a screen reader is told about the question view and the answers
// table: the fields named by their questions, the drawn texts as labels of
// the fields they belong to, the score as a status, the table as a table.
// Told anew after every layout, scroll and change of marks; the platform
// layer reports what changed.
#pragma once

#include "platform/Types.h"

class MainWindow;

void publishAccessibleView(const MainWindow& window);
// After field, an edit of the question view, was judged on leaving it: the
// verdict, or the note on a text that is no number, is read out with the
// score while the focus is still in the field.
void announceJudgement(const MainWindow& window, HWND field);
// After a variant was chosen in the chooser, which has the focus: "Variant 3".
void announceVariant(const MainWindow& window);
