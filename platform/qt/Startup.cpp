// Start-up: the Qt application, its look (the classic grey face), the
// Estonian words for Qt's own texts, the fonts, the keyboard filter and the
// predefined window classes.
#include "platform/Kernel.h"
#include "platform/StartupLimits.h"
#include "platform/Translation.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DesktopPalette.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowKeyboard.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleFactory>

#include <clocale>
#include <cstdlib>
#include <tuple>
#include <vector>

struct InstanceObject {};

namespace {

// The platforms that need a display server, and whether one is named.
bool windowSystemNamed()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsServer =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return !needsServer || !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// What the message handler needs while the application is being made, and nothing after.
struct ApplicationBirth {
    void (*failed)() = nullptr;
    QtMessageHandler previousHandler = nullptr;
    std::vector<std::tuple<QtMsgType, QString, QString>>* held = nullptr;
};
constinit ApplicationBirth birth;

// While the application is made, a fatal message means the server refused;
// the rest is held and passed on once the application stands.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        if (birth.failed != nullptr)
            birth.failed();
        std::_Exit(1);
    }
    if (birth.held != nullptr)
        birth.held->emplace_back(type, QString::fromUtf8(context.category), text);
}

QApplication* newApplication(int& argc, char** argv, void (*noWindowSystem)())
{
    if (noWindowSystem == nullptr)
        return new QApplication(argc, argv);
    std::vector<std::tuple<QtMsgType, QString, QString>> held;
    birth = {noWindowSystem, qInstallMessageHandler(startupMessageHandler), &held};
    auto* application = new QApplication(argc, argv);
    qInstallMessageHandler(birth.previousHandler);
    birth = {};
    for (const auto& [type, category, text] : held) {
        const QByteArray name = category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, name.constData());
        qt_message_output(type, context, text);
    }
    return application;
}

// Letters every text of the program needs: a font without them draws boxes.
constexpr char32_t NEEDED_LETTERS[] = U"AaZz0õäöüšžÕÄÖÜŠŽ";

}  // namespace

bool UsableFontsFound()
{
    // Without a single font file Qt still lists its generic names (Sans
    // Serif, Serif, Monospace) and draws boxes for them; the glyphs tell.
    if (QFontDatabase::families().isEmpty())
        return false;
    const QFontMetrics metrics(QApplication::font());
    for (const char32_t* letter = NEEDED_LETTERS; *letter != 0; ++letter)
        if (!metrics.inFontUcs4(static_cast<uint>(*letter)))
            return false;
    return true;
}

void SetDesktopEntryName(const char* name)
{
    QGuiApplication::setDesktopFileName(name != nullptr ? QString::fromUtf8(name) : QString());
}

HINSTANCE StartPlatform(int& argc, char** argv, void (*noWindowSystem)())
{
    // The one started platform: the program's instance and the application under it.
    static struct {
        InstanceObject instance;
        QApplication* application = nullptr;
    } started;
    InstanceObject& instance = started.instance;
    QApplication*& application = started.application;
    if (application != nullptr)
        return &instance;
    // A test may have made the application already.
    application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        if (noWindowSystem != nullptr && !windowSystemNamed()) {
            noWindowSystem();
            return nullptr;
        }
        application = newApplication(argc, argv, noWindowSystem);
    }
    // Qt took the desktop's locale for the C library too; the program's
    // numbers are written and read the classic way, with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    platform::internal::KeepDesktopPalette(QApplication::palette());
    QApplication::setPalette(platform::internal::ClassicPalette());
    // Estonian until the program chooses another language.
    SetToolkitLanguage("et");
    platform::internal::InstallFontSubstitutions();
    platform::internal::InstallKeyboardFilter();
    platform::internal::RegisterPredefinedClasses();
    return &instance;
}
