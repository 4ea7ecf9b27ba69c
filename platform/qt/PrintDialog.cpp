// The print dialog, built from its template's texts and places, and the
// question for a PDF file when there is no printer. The printer set-up and
// help buttons of the template are left out: nothing here would answer them.
#include "platform/qt/PrintDialog.h"
#include "platform/qt/DialogBox.h"

#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/Print.h"
#include "platform/qt/WindowObjects.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>

namespace platform::internal {

namespace {

// Control identifiers of the print dialog template.
constexpr int ID_PRINTER_NAME = 1088;
constexpr int ID_ALL_PAGES = 1056;
constexpr int ID_PAGE_RANGE = 1058;
constexpr int ID_RANGE_GROUP = 1072;
constexpr int ID_FROM_PAGE = 1152;
constexpr int ID_TO_PAGE = 1153;
constexpr int ID_COPIES = 1154;
constexpr int ID_QUALITY = 1136;
constexpr int ID_SETUP = 1024;
constexpr int ID_HELP = 1038;

// Limits both the number typed in the dialog and the one a test replies with.
constexpr int MAX_COPIES = 999;
constexpr int PDF_RESOLUTION = 300;
// Dialog units added below the template for the orientation and the fit.
constexpr int PAGE_SETUP_HEIGHT = 18;
// PDF_RESOLUTION should stay in this list: fillQualities looks it up to preselect it and falls
// back to the first entry when it is not found.
const QList<int> PDF_RESOLUTIONS = {300, 600, 1200};

// Used when the request does not set PD_ENABLEPRINTTEMPLATE or names no template.
const char* const DEFAULT_TEMPLATE = "#1438";
const char* const PRINT_CAPTION = "Trükkimine";

QString pdfChoiceText()
{
    return QStringLiteral("PDF-fail");
}

// What the user chose; an empty printer name prints into a PDF file.
struct PrintChoice {
    QString printerName;
    QString pdfPath;  // empty: asked for when the document starts
    bool pageNumbers = false;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    int resolution = 0;   // 0: the printer's own
    int orientation = 0;  // 0: the program chooses
    bool fitToWidth = false;
};

QString systemPrinterName()
{
    return QPrinterInfo::defaultPrinter().isNull() ? QString() : QPrinterInfo::defaultPrinter().printerName();
}

// The default printer is moved to the front, so that the combo box starts on it: A, B, C with
// default B becomes B, A, C. Removing it before prepending keeps it from being listed twice.
QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString preferred = systemPrinterName();
    if (!preferred.isEmpty()) {
        names.removeAll(preferred);
        names.prepend(preferred);
    }
    return names;
}

// The result has at least one entry for a printer too: when the driver reports no resolutions, a
// temporary QPrinter is asked for the one it would use.
QList<int> resolutionsOf(const QString& printerName)
{
    if (printerName.isEmpty())
        return PDF_RESOLUTIONS;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QList<int> resolutions = info.supportedResolutions();
    if (resolutions.isEmpty())
        resolutions.append(QPrinter(info, QPrinter::HighResolution).resolution());
    return resolutions;
}

// The template's font, and its dialog units in pixels.
class TemplateLayout {
public:
    explicit TemplateLayout(const DialogTemplate& dialog)
    {
        const int pointSize = dialog.pointSize > 0 ? dialog.pointSize : 8;
        // A negative height asks for the height of the characters rather than of the line cell. 8
        // points at 96 dpi are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so CreateFont gets
        // -11.
        HFONT handle = CreateFont(-MulDiv(pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                  0, 0, dialog.fontFace.empty() ? "MS Sans Serif" : dialog.fontFace.c_str());
        // The QFont is taken before the handle is deleted, and the units are measured from that
        // QFont. The dialog sets the same font, so the places fit the texts drawn in them.
        font_ = QtFontOf(handle);
        DeleteObject(handle);
        units_ = DialogUnitsOf(font_);
    }
    const QFont& font() const { return font_; }
    QRect rect(int x, int y, int width, int height) const { return units_.pixels(x, y, width, height); }

private:
    QFont font_;
    DialogUnits units_;
};

// Builds its widgets from the template and turns them into a PrintChoice. Widgets are owned by
// Qt's parent chain, and the raw pointers stay null for items the template lacks, so they are
// tested before use. choice() holds the user's answer only after exec() returned Accepted, as
// accept() alone fills it.
class PrintDialog : public QDialog {
public:
    PrintDialog(const DialogTemplate& dialog, const PRINTDLG& request, QWidget* parent);
    PrintChoice choice() const { return choice_; }

protected:
    void accept() override;

private:
    QWidget* makeItem(const DialogItemTemplate& item);
    QWidget* makeDestination();
    QWidget* control(int id) const;
    QLineEdit* makeNumberEdit(int value);
    // The sheet's orientation and the fit to its width, below the template's items.
    void addPageSetup(const TemplateLayout& units, const DialogTemplate& dialog);
    void fillQualities();
    QString chosenPrinter() const;
    bool readNumber(int id, int low, int high, const QString& complaint, int* value);
    void complain(const QString& text, QWidget* focus);

    // Kept by reference, so the request has to outlive the dialog; it is read again in accept()
    // and complain().
    const PRINTDLG& request_;
    // False when there is at most one page to choose from, as with pages 1 to 1; the range button
    // and its two fields are then disabled.
    bool rangeAllowed_ = true;
    std::map<int, QWidget*> items_;
    QComboBox* destinations_ = nullptr;
    QComboBox* qualities_ = nullptr;
    QComboBox* orientations_ = nullptr;
    QCheckBox* fitToWidth_ = nullptr;
    QRadioButton* range_ = nullptr;
    // Runs parallel to the entries of qualities_: the combo box's index is the index here.
    QList<int> resolutions_;
    PrintChoice choice_;
};

PrintDialog::PrintDialog(const DialogTemplate& dialog, const PRINTDLG& request, QWidget* parent)
    : QDialog(parent), request_(request), rangeAllowed_(request.nMinPage < request.nMaxPage)
{
    const TemplateLayout units(dialog);
    // Set before the items are made, so that they inherit the font and the combo boxes' size hints
    // are measured with it.
    setFont(units.font());
    setWindowTitle(TextFromBytes(dialog.caption.c_str()));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(units.rect(0, 0, dialog.width, dialog.height + PAGE_SETUP_HEIGHT).size());
    auto* pages = new QButtonGroup(this);
    QLabel* pendingLabel = nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        // Items that makeItem leaves out are skipped before pendingLabel is touched, so a label
        // still finds its control past them.
        QWidget* widget = makeItem(item);
        if (widget == nullptr)
            continue;
        QRect place = units.rect(item.x, item.y, item.width, item.height);
        // A combo box's template height includes its dropped-down list.
        if (qobject_cast<QComboBox*>(widget) != nullptr)
            place.setHeight(widget->sizeHint().height());
        widget->setGeometry(place);
        // Items with a negative id cannot be looked up through control(); several may share such
        // an id.
        if (item.id >= 0)
            items_[item.id] = widget;
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            pages->addButton(radio);
        // A label's mnemonic moves to the control after it, as in the classic dialogs.
        if (pendingLabel != nullptr && qobject_cast<QLabel*>(widget) == nullptr)
            pendingLabel->setBuddy(widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            pendingLabel = label;
        else
            pendingLabel = nullptr;
    }
    // Sibling widgets stack in the order they are made, so a group box made after its radio
    // buttons would cover them and take their clicks.
    if (auto* group = qobject_cast<QGroupBox*>(control(ID_RANGE_GROUP)))
        group->lower();
    range_ = qobject_cast<QRadioButton*>(control(ID_PAGE_RANGE));
    const bool askedRange = rangeAllowed_ && (request.Flags & PD_PAGENUMS) != 0;
    if (auto* all = qobject_cast<QRadioButton*>(control(ID_ALL_PAGES)))
        all->setChecked(!askedRange);
    if (range_ != nullptr) {
        range_->setChecked(askedRange);
        range_->setEnabled(rangeAllowed_);
    }
    for (int id : {ID_FROM_PAGE, ID_TO_PAGE}) {
        if (auto* edit = qobject_cast<QLineEdit*>(control(id))) {
            edit->setEnabled(rangeAllowed_);
            // textEdited comes from typing and not from setText, so the range is chosen only when
            // the user changes a page number.
            connect(edit, &QLineEdit::textEdited, this, [this] {
                if (range_ != nullptr)
                    range_->setChecked(true);
            });
        }
    }
    // Waits until the loop is done, because the template may list the quality box and the printer
    // box in either order and filling one needs the other.
    fillQualities();
    addPageSetup(units, dialog);
}

void PrintDialog::addPageSetup(const TemplateLayout& units, const DialogTemplate& dialog)
{
    // The row starts where the template ends, inside the PAGE_SETUP_HEIGHT units the constructor
    // added. It reaches to unit 224 across (140 + 84), so a narrower template would cut the check
    // box off.
    const int top = dialog.height;
    auto* label = new QLabel(QStringLiteral("Pai&gutus:"), this);
    label->setGeometry(units.rect(4, top + 2, 50, 9));
    orientations_ = new QComboBox(this);
    // The order is part of the contract: the index 0, 1 or 2 is stored as the orientation, so a
    // new entry may not be put between these.
    orientations_->addItems(
        {QStringLiteral("Automaatne"), QStringLiteral("Püstpaigutus"), QStringLiteral("Rõhtpaigutus")});
    orientations_->setCurrentIndex(std::clamp(request_.orientation, 0, 2));
    QRect place = units.rect(55, top, 81, 12);
    place.setHeight(orientations_->sizeHint().height());
    orientations_->setGeometry(place);
    label->setBuddy(orientations_);
    fitToWidth_ = new QCheckBox(QStringLiteral("&Mahuta lehe laiusele"), this);
    fitToWidth_->setChecked(request_.fitToWidth != FALSE);
    fitToWidth_->setGeometry(units.rect(140, top, 84, 12));
}

// Null when the template has no such item.
QWidget* PrintDialog::control(int id) const
{
    const auto found = items_.find(id);
    return found != items_.end() ? found->second : nullptr;
}

// Chooses the widget by the item's id first and looks at the class name only for the rest, where
// just STATIC texts are made. Null means the item is not shown, and the constructor passes over
// it.
QWidget* PrintDialog::makeItem(const DialogItemTemplate& item)
{
    const QString text = TextFromBytes(item.text.c_str());
    switch (item.id) {
    case ID_SETUP:
    case ID_HELP:
        return nullptr;
    case ID_PRINTER_NAME:
        return makeDestination();
    case ID_RANGE_GROUP:
        return new QGroupBox(text, this);
    case ID_ALL_PAGES:
    case ID_PAGE_RANGE:
        return new QRadioButton(text, this);
    case ID_FROM_PAGE:
        return makeNumberEdit(request_.nFromPage);
    case ID_TO_PAGE:
        return makeNumberEdit(request_.nToPage);
    case ID_COPIES:
        // A request that leaves nCopies at 0 shows 1, the lowest number accept() takes.
        return makeNumberEdit(std::max<int>(1, request_.nCopies));
    case ID_QUALITY:
        qualities_ = new QComboBox(this);
        return qualities_;
    case IDOK:
    case IDCANCEL: {
        auto* button = new QPushButton(text, this);
        button->setDefault(item.id == IDOK);
        // Qt would otherwise make a focused button the default one, and Enter would follow the
        // focus to Cancel.
        button->setAutoDefault(false);
        // accept is virtual, so the pointer to QDialog::accept still runs the checks in
        // PrintDialog::accept.
        connect(button, &QPushButton::clicked, this, item.id == IDOK ? &QDialog::accept : &QDialog::reject);
        return button;
    }
    default:
        break;
    }
    if (item.className != "STATIC")
        return nullptr;
    auto* label = new QLabel(text, this);
    label->setAlignment(((item.style & SS_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

// The printer's name, or a choice when there are several places to print to.
QWidget* PrintDialog::makeDestination()
{
    // Without printers a plain label is shown and destinations_ stays null, which chosenPrinter()
    // reads as the PDF file.
    const QStringList printers = printerNames();
    if (printers.isEmpty())
        return new QLabel(pdfChoiceText(), this);
    destinations_ = new QComboBox(this);
    destinations_->addItems(printers);
    destinations_->addItem(pdfChoiceText());
    // Connected after the entries are added, as the first one moves the index from -1 to 0 and
    // would call fillQualities() while the dialog is still being built.
    connect(destinations_, &QComboBox::currentIndexChanged, this, [this] { fillQualities(); });
    return destinations_;
}

QLineEdit* PrintDialog::makeNumberEdit(int value)
{
    auto* edit = new QLineEdit(QString::number(value), this);
    // The validator hinders typing but lets an empty field stand, so readNumber() still checks the
    // text and its limits.
    edit->setValidator(new QIntValidator(0, 65535, edit));
    return edit;
}

// Goes by position and not by text: the PDF entry is the last one makeDestination() adds, so a
// printer that happens to bear the same name is still told apart from it.
QString PrintDialog::chosenPrinter() const
{
    if (destinations_ == nullptr || destinations_->currentIndex() == destinations_->count() - 1)
        return {};
    return destinations_->currentText();
}

void PrintDialog::fillQualities()
{
    if (qualities_ == nullptr)
        return;
    // The list is stored before the box is refilled so that both stay in step. A change of
    // destination starts the choice anew; the resolution picked for the former one is not carried
    // over.
    resolutions_ = resolutionsOf(chosenPrinter());
    qualities_->clear();
    for (int dpi : resolutions_)
        qualities_->addItem(QStringLiteral("%1 dpi").arg(dpi));
    const int preferred = chosenPrinter().isEmpty() ? resolutions_.indexOf(PDF_RESOLUTION) : 0;
    // indexOf gives -1 for a missing value, which becomes the first entry.
    qualities_->setCurrentIndex(std::max(0, preferred));
}

void PrintDialog::complain(const QString& text, QWidget* focus)
{
    const std::string bytes = BytesFromText(text);
    MessageBox(request_.hwndOwner, bytes.c_str(), PRINT_CAPTION, MB_ICONEXCLAMATION);
    // The focus returns to the field at fault with its text selected, so the next number typed
    // replaces the wrong one.
    if (focus != nullptr)
        focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        edit->selectAll();
}

// Stores the field's number in *value when it lies within low and high, both included; otherwise
// it complains and leaves *value alone. A field the template lacks counts as success, so the
// caller has to put a usable value there first.
bool PrintDialog::readNumber(int id, int low, int high, const QString& complaint, int* value)
{
    auto* edit = qobject_cast<QLineEdit*>(control(id));
    if (edit == nullptr)
        return true;
    bool ok = false;
    const int number = edit->text().toInt(&ok);
    if (ok && number >= low && number <= high) {
        *value = number;
        return true;
    }
    complain(complaint.arg(low).arg(high), edit);
    return false;
}

// Collects the answer in a local and copies it to choice_ only when every check has passed. An
// early return skips QDialog::accept(), which keeps the dialog open for correction.
void PrintDialog::accept()
{
    PrintChoice choice;
    choice.printerName = chosenPrinter();
    choice.pageNumbers = range_ != nullptr && range_->isChecked();
    choice.fromPage = request_.nFromPage;
    choice.toPage = request_.nToPage;
    if (!readNumber(ID_COPIES, 1, MAX_COPIES, QStringLiteral("Koopiate arv peab olema %1 kuni %2."),
                    &choice.copies))
        return;
    // The page fields are checked only when the range is chosen, so a leftover in them does not
    // hold up printing all pages. Equal ends pass: 3 to 3 is one page.
    if (choice.pageNumbers) {
        const QString complaint = QStringLiteral("Vahemiku algus ja lõpp peavad olema %1 kuni %2.");
        if (!readNumber(ID_FROM_PAGE, request_.nMinPage, request_.nMaxPage, complaint, &choice.fromPage) ||
            !readNumber(ID_TO_PAGE, request_.nMinPage, request_.nMaxPage, complaint, &choice.toPage))
            return;
        if (choice.fromPage > choice.toPage) {
            complain(QStringLiteral("Vahemiku algus ei saa olla lõpust suurem."), control(ID_FROM_PAGE));
            return;
        }
    }
    if (qualities_ != nullptr && qualities_->currentIndex() >= 0)
        choice.resolution = resolutions_.value(qualities_->currentIndex());
    if (orientations_ != nullptr)
        choice.orientation = orientations_->currentIndex();  // 0, DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE
    choice.fitToWidth = fitToWidth_ != nullptr && fitToWidth_->isChecked();
    choice_ = choice;
    QDialog::accept();
}

// Applies the destination and the resolution only. The copies are set in NewPrinterContext, and
// orientation and fit go back to the program in the request.
std::unique_ptr<QPrinter> makePrinter(const PrintChoice& choice)
{
    std::unique_ptr<QPrinter> printer;
    if (choice.printerName.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(PDF_RESOLUTION);
        printer->setOutputFileName(choice.pdfPath);
        // A file has no edge the paper cannot take: the device is the whole sheet, as a printer's
        // printable area is, and the program's own margins are measured from the paper's edge.
        printer->setFullPage(true);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(choice.printerName),
                                             QPrinter::HighResolution);
    }
    // A choice of 0 keeps what was set above, so a PDF made by CreatePdfContext or a test's reply
    // has 300 dpi.
    if (choice.resolution > 0)
        printer->setResolution(choice.resolution);
    return printer;
}

// What a test is asked in place of the dialog.
platform::hooks::ModalRequest testRequest(const PRINTDLG& request, const DialogTemplate* dialog)
{
    platform::hooks::ModalRequest ask;
    ask.kind = platform::hooks::ModalKind::PrintDialog;
    ask.owner = request.hwndOwner;
    ask.caption = dialog != nullptr ? dialog->caption : std::string();
    ask.flags = static_cast<UINT>(request.Flags);
    // What the range is of, as its button names it ("&Leheküljed", "&Variandid").
    if (const DialogItemTemplate* range =
            dialog != nullptr ? FindDialogItem(*dialog, ID_PAGE_RANGE) : nullptr)
        ask.text = range->text;
    return ask;
}

// A test's answer: always a PDF file.
PrintChoice choiceOf(const platform::hooks::ModalReply& reply)
{
    PrintChoice choice;
    choice.pdfPath = TextFromBytes(reply.path.c_str());
    choice.pageNumbers = reply.pageNumbers;
    choice.fromPage = reply.fromPage;
    choice.toPage = reply.toPage;
    // Brings the reply within the dialog's own limits: 0 becomes 1 and 5000 becomes 999.
    choice.copies = std::clamp(reply.copies, 1, MAX_COPIES);
    choice.orientation = reply.orientation;
    choice.fitToWidth = reply.fitToWidth;
    return choice;
}

}  // namespace

QWidget* OwnerWidget(HWND owner)
{
    const Window* window = FindWindowObject(TopLevelOf(owner));
    return window != nullptr ? window->widget : nullptr;
}

QString ProposedPdfName(const QString& documentName)
{
    // Each refused character becomes one dash, so "a/b:c" gives "a-b-c.pdf". A name that is blank
    // after trimming gets the fallback instead of a bare suffix.
    QString proposed = documentName.trimmed();
    for (QChar& c : proposed) {
        if (c.unicode() < 0x20 || QStringLiteral(":/\\*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    if (proposed.isEmpty() || proposed == QLatin1String(".") || proposed == QLatin1String(".."))
        proposed = QStringLiteral("Tarmelik");
    return proposed + QStringLiteral(".pdf");
}

QString ProposedPdfFolder(const QString& beside)
{
    // beside names a file, and only its folder has to exist. The empty case is tested apart, since
    // an empty path names no folder.
    const QFileInfo file(beside);
    if (!beside.isEmpty() && file.absoluteDir().exists())
        return file.absolutePath();
    return QDir::currentPath();
}

QString AskPdfPath(const QString& documentName, const QString& beside, HWND owner)
{
    const QString caption = QStringLiteral("Trükkimine PDF-faili");
    const QString folder = ProposedPdfFolder(beside);
    // A series without a name gives its file's.
    const QString name = documentName.trimmed().isEmpty() && !beside.isEmpty()
                             ? QFileInfo(beside).completeBaseName()
                             : documentName;
    const QString proposed = QDir(folder).filePath(ProposedPdfName(name));
    platform::hooks::ModalRequest ask;
    ask.kind = platform::hooks::ModalKind::SaveFile;
    ask.owner = owner;
    ask.caption = BytesFromText(caption);
    ask.initialDir = BytesFromText(folder);
    ask.text = BytesFromText(proposed);
    platform::hooks::ModalReply reply;
    // A handler that answers takes the dialog's place. A cancel gives an empty path, which
    // StartDoc turns into an error without starting the document.
    if (AskModalHandler(ask, &reply))
        return reply.cancel ? QString() : TextFromBytes(reply.path.c_str());
    QFileDialog dialog(OwnerWidget(owner), caption, folder, QStringLiteral("PDF-failid (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added to a name typed without a suffix: "plan" becomes "plan.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace platform::internal

HDC CreatePdfContext(const char* path)
{
    using namespace platform::internal;
    if (path == nullptr || *path == '\0')
        return nullptr;
    // With the path known from the start, StartDoc has no question to ask, and no window is needed
    // as owner.
    PrintChoice choice;
    choice.pdfPath = TextFromBytes(path);
    return NewPrinterContext(makePrinter(choice), true, 1, nullptr);
}

BOOL PrintDlg(PRINTDLG* request)
{
    using namespace platform::internal;
    if (request == nullptr)
        return FALSE;
    const char* templateName =
        (request->Flags & PD_ENABLEPRINTTEMPLATE) != 0 && request->lpPrintTemplateName != nullptr
            ? request->lpPrintTemplateName
            : DEFAULT_TEMPLATE;
    const DialogTemplate* dialog = FindDialogResource(templateName);
    PrintChoice choice;
    platform::hooks::ModalReply reply;
    // The handler is asked before the template is required, so a test can answer even when the
    // template is not found.
    if (AskModalHandler(testRequest(*request, dialog), &reply)) {
        if (reply.cancel)
            return FALSE;
        choice = choiceOf(reply);
    } else {
        if (dialog == nullptr)
            return FALSE;
        PrintDialog shown(*dialog, *request, OwnerWidget(request->hwndOwner));
        const bool accepted = shown.exec() == QDialog::Accepted;
        // Runs before the result is looked at, so that the owner is served after a cancel too.
        ActivateAfterModal(request->hwndOwner);
        if (!accepted)
            return FALSE;
        choice = shown.choice();
    }
    // The request is written only from here on; a cancel above leaves the caller's values as they
    // were. Both bits are cleared first, so a range flag from an earlier call does not survive a
    // choice of all pages.
    request->Flags &= ~(PD_PAGENUMS | PD_SELECTION);
    if (choice.pageNumbers)
        request->Flags |= PD_PAGENUMS;
    request->nFromPage = static_cast<UINT>(choice.fromPage);
    request->nToPage = static_cast<UINT>(choice.toPage);
    // For the caller's information: the context made below already sees to the copies, so a
    // program drawing on hDC sends the document once.
    request->nCopies = static_cast<UINT>(choice.copies);
    request->orientation = choice.orientation;
    request->fitToWidth = choice.fitToWidth ? TRUE : FALSE;
    // Cleared even when no context is asked for, so the caller does not take an old handle for a
    // new one.
    request->hDC = nullptr;
    if ((request->Flags & PD_RETURNDC) != 0)
        request->hDC = NewPrinterContext(makePrinter(choice), choice.printerName.isEmpty(), choice.copies,
                                         request->hwndOwner);
    return TRUE;
}
