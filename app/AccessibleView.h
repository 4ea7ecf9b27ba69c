// What a screen reader is told about the question view and the answers
// table: the fields named by their questions, the drawn texts as labels of
// the fields they belong to, the score as a status, the table as a table.
// Told anew after every layout, scroll and change of marks; the platform
// layer reports what changed.
#pragma once

class MainWindow;

void publishAccessibleView(const MainWindow& window);
