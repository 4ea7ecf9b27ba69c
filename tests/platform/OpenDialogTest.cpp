// The open dialog: the request a scripted answer sees, the path written
// back within the program's buffer, and the real Qt file dialog with the
// template's texts and the program's filters.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstring>
#include <functional>
#include <memory>

using namespace windowtest;
using platform::test::ModalKind;
using platform::test::ModalReply;
using platform::test::ModalRequest;

namespace {

// Name and pattern alternate, each ended by a zero byte. The literal's own terminator adds the
// second zero that closes the list, so the text cannot be handled as one ordinary C string.
const char FILTER[] = "Ülesanded (*.rvk)\0*.rvk\0Kõik failid (*.*)\0*.*\0";

// The request points at the fixture's own buffer and at FILTER, so a test can change one field and
// call again with the rest as a program would fill it.
class OpenDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The dialog takes its caption and labels from this template. The ids tell the labels
        // apart, and the & marks the letter that serves as mnemonic.
        DialogTemplate open{"Avame ruvask", 36, 24, 264, 134, WS_CAPTION, "Helv", 8, {}};
        open.items = {
            {"STATIC", "Faili &Nimi:", 1090, 6, 6, 76, 9, SS_LEFT},
            {"STATIC", "&Kataloogid:", -1, 110, 6, 92, 9, SS_LEFT},
            {"STATIC", "Näi&ta faile:", 1089, 6, 104, 90, 9, SS_LEFT},
            {"BUTTON", "OK", 1, 208, 6, 50, 14, BS_DEFPUSHBUTTON},
            {"BUTTON", "Katkestame", 2, 208, 24, 50, 14, BS_PUSHBUTTON},
        };
        RegisterDialogResource("#1999", open);
        owner = makeWindow();
        // An empty buffer means that no file name is suggested.
        std::memset(file, 0, sizeof file);
        request.lStructSize = 72;
        request.hwndOwner = owner;
        request.lpstrFilter = FILTER;
        request.nFilterIndex = 1;
        request.lpstrFile = file;
        // The size counts the terminator, so the longest path that fits has 127 bytes.
        request.nMaxFile = sizeof file;
        request.lpstrInitialDir = "/tmp";
        // OFN_ENABLETEMPLATE is what makes the template name below count.
        request.Flags = OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        request.lpTemplateName = "#1999";
    }

    void answerWith(ModalReply reply)
    {
        // The reply is captured by copy, so a temporary may be passed in. The request is stored in
        // seen, where each call overwrites the one before.
        platform::test::SetModalHandler([this, reply](const ModalRequest& r) {
            seen = r;
            return reply;
        });
    }

    HWND owner = nullptr;
    char file[128];
    OPENFILENAME request;
    ModalRequest seen;
};

// Leaves the cancel flag as it is by default, so the reply counts as a chosen file.
ModalReply chosen(const std::string& path)
{
    ModalReply reply;
    reply.path = path;
    return reply;
}

TEST_F(OpenDialogTest, ScriptedAnswerSeesTheRequestAndTheTemplatesCaption)
{
    answerWith(chosen("/tmp/seeria/ülesanne.rvk"));
    // An ASSERT, because the checks of the buffer and the offsets mean nothing after a failed
    // call.
    ASSERT_TRUE(GetOpenFileName(&request));
    EXPECT_EQ(seen.kind, ModalKind::OpenFile);
    EXPECT_EQ(seen.caption, "Avame ruvask");
    EXPECT_EQ(seen.owner, owner);
    EXPECT_EQ(seen.initialDir, "/tmp");
    EXPECT_EQ(seen.flags, request.Flags);
    // The zero bytes are shown as bars, and the closing one leaves no bar at the end.
    EXPECT_EQ(seen.filter, "Ülesanded (*.rvk)|*.rvk|Kõik failid (*.*)|*.*");
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_STREQ(file, "/tmp/seeria/ülesanne.rvk");
    // "/tmp/seeria/" has 12 bytes, so the name starts at 12. Offsets count bytes and not letters:
    // the ü takes two, which puts the extension at 12 + 10 = 22.
    EXPECT_EQ(request.nFileOffset, 12u);
    EXPECT_EQ(std::string(file + request.nFileExtension), "rvk");
}

TEST_F(OpenDialogTest, CancelAndAPathTooLongFailWithoutTouchingTheBuffer)
{
    // An old name in the buffer makes a stray write visible.
    std::strcpy(file, "vana.rvk");
    ModalReply cancel;
    cancel.cancel = true;
    answerWith(cancel);
    EXPECT_FALSE(GetOpenFileName(&request));
    EXPECT_STREQ(file, "vana.rvk");

    request.nMaxFile = 16;
    answerWith(chosen("/tmp/0123456789.rvk"));  // 19 bytes and the terminator
    EXPECT_FALSE(GetOpenFileName(&request));
    EXPECT_STREQ(file, "vana.rvk");
    answerWith(chosen("/tmp/012345.rvk"));  // 15 and the terminator: fits exactly
    EXPECT_TRUE(GetOpenFileName(&request));
    EXPECT_STREQ(file, "/tmp/012345.rvk");

    // The last scripted reply is still a path that fits, so the refusal comes from the missing
    // buffer.
    request.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileName(&request));
    EXPECT_FALSE(GetOpenFileName(nullptr));
}

TEST_F(OpenDialogTest, FilterIndexOutsideTheListMeansTheFirst)
{
    // The list holds two filters and the index starts at 1: 0 and 3 lie outside and become 1,
    // while 2 stays 2.
    for (DWORD index : {0u, 3u, 2u}) {
        SCOPED_TRACE(index);
        request.nFilterIndex = index;
        answerWith(chosen("/tmp/a.rvk"));
        ASSERT_TRUE(GetOpenFileName(&request));
        EXPECT_EQ(seen.filterIndex, index == 2 ? 2 : 1);
    }
}

// Filled while the dialog is open and checked after it has closed.
struct Seen {
    QString title;
    QStringList labels;
    QStringList filters;
    QString filter;
    QString directory;
    QString nameColumn;
    bool listedWithoutDot = false;
};

// Calls back once, when the first file dialog has been shown.
class FileDialogShown : public QObject {
public:
    // The filter sits on the application, because GetOpenFileName creates the dialog itself and
    // the test has no pointer to it beforehand.
    explicit FileDialogShown(std::function<void(QFileDialog*)> then) : then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }
    // Taken off again, so that the application does not keep a filter whose callback refers to
    // locals of a finished test.
    ~FileDialogShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        // An empty then_ means that the callback has been handed on already; a second show event
        // or a second dialog is let pass.
        if (dialog != nullptr && event->type() == QEvent::Show && then_) {
            // Once the dialog's own loop runs, not inside its show.
            QTimer::singleShot(0, dialog, [dialog, then = std::move(then_)] { then(dialog); });
            // A moved-from std::function may still hold something, so it is emptied explicitly for
            // the check above.
            then_ = nullptr;
        }
        // The event goes on to the dialog, which still has to show itself.
        return false;
    }

private:
    std::function<void(QFileDialog*)> then_;
};

TEST_F(OpenDialogTest, RealDialogShowsTheTemplatesTextsAndEveryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The third file has no dot in its name; a pattern *.* taken literally would leave it out.
    for (const char* name : {"a.rvk", "b.txt", "ilma"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Has to live until the dialog has closed, as the request keeps just a pointer to its bytes.
    const QByteArray directory = dir.path().toUtf8();
    request.lpstrInitialDir = directory.constData();
    ShowWindow(owner, SW_SHOW);

    Seen shown;
    bool rescued = false;
    // Runs while GetOpenFileName is still waiting below, so it can refer to the locals of this
    // test. An ASSERT in here leaves the lambda and not the test.
    FileDialogShown onShown([&](QFileDialog* dialog) {
        shown.title = dialog->windowTitle();
        // The order here is the order of the labels in the comparison further down.
        for (auto role : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                          QFileDialog::Accept, QFileDialog::Reject})
            shown.labels << dialog->labelText(role);
        shown.filters = dialog->nameFilters();
        shown.filter = dialog->selectedNameFilter();
        shown.directory = dialog->directory().path();
        if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
            shown.nameColumn = tree->model()->headerData(0, Qt::Horizontal).toString();
        // value(1) is the second filter, "Kõik failid", or an empty text if the list is shorter,
        // where an index would stop the program.
        dialog->selectNameFilter(shown.filters.value(1));

        // The folder is listed in the background and filtered again later:
        // look whenever the list's model reports a change. Once b.txt is
        // listed, the three files are in and the second filter is applied,
        // so the file without a dot must be there too.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        QAbstractItemModel* model = list->model();
        ASSERT_NE(model, nullptr);
        // Looks among the entries of the folder on display, from its first row, for one whose
        // whole name is equal, and stops at the first hit.
        auto listed = [list, model](const char* file) {
            return !model
                        ->match(model->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                QString::fromUtf8(file), 1, Qt::MatchExactly)
                        .isEmpty();
        };
        // Shared by the copies of the check in every connection.
        auto decided = std::make_shared<bool>(false);
        auto choose = [&shown, dialog, listed, decided] {
            // Several signals can report the same change, so the flag lets the decision be made
            // once.
            if (*decided || !listed("b.txt"))
                return;
            *decided = true;
            shown.listedWithoutDot = listed("ilma");
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Rejecting the dialog ends the call at once, so a failure shows in the checks below
            // without waiting for the timer.
            if (!shown.listedWithoutDot || name == nullptr) {
                QTimer::singleShot(0, dialog, &QDialog::reject);
                return;
            }
            name->setText(QStringLiteral("ilma"));
            // After the model's signal has been handled everywhere.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        };
        // The view may have another model in between; the cast then gives null and the three
        // general signals have to do.
        if (auto* files = qobject_cast<QFileSystemModel*>(model))
            QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog, choose);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, dialog, choose);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, dialog, choose);
        QObject::connect(model, &QAbstractItemModel::modelReset, dialog, choose);
        // The listing may be complete before the connections were made, and then no signal would
        // follow.
        choose();
    });
    // Only against a hang: a listing that never shows the file ends the dialog.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&rescued] {
        // Closing the dialog makes GetOpenFileName return, so the test fails with a message and
        // does not block the run.
        if (QWidget* w = QApplication::activeModalWidget()) {
            rescued = true;
            w->close();
        }
    });
    rescue.start(30000);

    // Returns after the dialog has closed, with shown filled by the callback. The two checks that
    // explain a failure come before the ASSERT that would end the test.
    const BOOL opened = GetOpenFileName(&request);
    EXPECT_FALSE(rescued) << "the listing never came";
    EXPECT_TRUE(shown.listedWithoutDot) << "every file under \"Kõik failid\", also one without a dot";
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown.title, QStringLiteral("Avame ruvask"));
    // A mnemonic only where its label has a field to go to.
    EXPECT_EQ(shown.labels, (QStringList{QStringLiteral("Kataloogid:"), QStringLiteral("Faili &Nimi:"),
                                         QStringLiteral("Näita faile:"), QStringLiteral("OK"),
                                         QStringLiteral("Katkestame")}));
    // Each filter is its name followed by its pattern in brackets. The pattern *.* is passed on as
    // *, because Qt takes the dot literally and would hide names without one.
    EXPECT_EQ(shown.filters, (QStringList{QStringLiteral("Ülesanded (*.rvk) (*.rvk)"),
                                          QStringLiteral("Kõik failid (*.*) (*)")}));
    EXPECT_EQ(shown.filter, QStringLiteral("Ülesanded (*.rvk)"));  // shown without Qt's patterns
    // Compared as folders and not as texts, so a different spelling of the same path does not
    // matter.
    EXPECT_EQ(QDir(shown.directory), QDir(dir.path()));
    EXPECT_EQ(shown.nameColumn, QStringLiteral("Nimi"));  // Qt's own words in Estonian
    EXPECT_EQ(QString::fromUtf8(file), dir.filePath(QStringLiteral("ilma")));
    // The request went in with 1, so the 2 shows that the user's choice of filter is written back,
    // counted from 1.
    EXPECT_EQ(request.nFilterIndex, 2u);
}

TEST_F(OpenDialogTest, QtsOwnWordsAreEstonian)
{
    // A translation is found by context and English text together, so both have to match Qt's own
    // wording exactly, line breaks included.
    struct Case {
        const char* context;
        const char* english;
        QString estonian;
    };
    // The %1 has to survive in the translation, as Qt puts the file's name in its place.
    const Case cases[] = {
        {"QFileDialog", "Look in:", QStringLiteral("Kaust:")},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         QStringLiteral("%1\nFaili ei leitud.\nKontrollige, kas faili nimi on õige.")},
        {"QLineEdit", "Select All", QStringLiteral("Vali kõik")},
        {"QPlatformTheme", "Cancel", QStringLiteral("Katkestame")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), c.estonian);
    }
    // Words it does not know stay as Qt has them.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "No such word"), QStringLiteral("No such word"));
}

}  // namespace
