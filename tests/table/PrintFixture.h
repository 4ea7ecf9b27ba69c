// The main window with the print dialog scripted: it prints into one PDF file
// of the test's folder, with the page range the test chooses, and counts how
// often it was asked.
#pragma once

#include "table/AnswersTableFixture.h"
#include "table/PdfText.h"

#include <string>

namespace table_test {

class PrintTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        const auto shared = answer;
        answer = [this, shared](const Request& request) {
            if (request.kind != test::ModalKind::PrintDialog)
                return shared(request);
            ++printDialogs;
            printRangeName = request.text;
            return printReply;
        };
        printReply.path = pdf();
    }

    std::string pdf() const { return (directory / "trykk.pdf").string(); }

    void pageRange(int from, int to)
    {
        printReply.pageNumbers = true;
        printReply.fromPage = from;
        printReply.toPage = to;
    }

    Reply printReply;
    int printDialogs = 0;
    // What the last print dialog's range was of, as its button named it.
    std::string printRangeName;
};

}  // namespace table_test
