// Start-up: the Qt application, its look (the classic grey face), the
// Estonian words for Qt's own texts, the fonts, the keyboard filter and the
// predefined window classes.
#include "platform/Kernel.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/StartupTranslator.h"
#include "platform/qt/WindowKeyboard.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <clocale>

struct InstanceObject {};

namespace {

QPalette classicPalette()
{
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Dark, shadow);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

}  // namespace

void SetDesktopEntryName(const char* name)
{
    QGuiApplication::setDesktopFileName(name != nullptr ? QString::fromUtf8(name) : QString());
}

HINSTANCE StartPlatform(int& argc, char** argv)
{
    static InstanceObject instance;
    static QApplication* application = nullptr;
    if (application != nullptr)
        return &instance;
    // A test may have made the application already.
    application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        application = new QApplication(argc, argv);
    // Qt took the desktop's locale for the C library too; the program's
    // numbers are written and read the classic way, with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(classicPalette());
    QTranslator* estonian = platform::internal::NewEstonianTranslator();
    estonian->setParent(application);
    QCoreApplication::installTranslator(estonian);
    platform::internal::InstallFontSubstitutions();
    platform::internal::InstallKeyboardFilter();
    platform::internal::RegisterPredefinedClasses();
    return &instance;
}
