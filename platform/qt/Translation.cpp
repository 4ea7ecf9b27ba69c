// The program's catalogue is asked directly, not installed into Qt, so that
// it answers the program's texts only; Qt's own words come from a translator
// of their own, installed into the application.
#include "platform/Translation.h"

#include "platform/qt/StartupTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct Translators {
    std::unique_ptr<QTranslator> catalogue;
    std::unique_ptr<QByteArray> catalogueBytes;  // the translator reads them in place
    std::unique_ptr<QTranslator> toolkit;
};

Translators& translators()
{
    static Translators installed;
    return installed;
}

}  // namespace

bool InstallCatalogue(const char* path)
{
    RemoveCatalogue();
    if (path == nullptr)
        return false;
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read whole and loaded from memory: QTranslator::load given a name tries
    // other names too, and could take a neighbouring file for this one.
    auto bytes = std::make_unique<QByteArray>(file.readAll());
    auto catalogue = std::make_unique<QTranslator>();
    if (bytes->isEmpty() ||
        !catalogue->load(reinterpret_cast<const uchar*>(bytes->constData()), static_cast<int>(bytes->size())))
        return false;
    translators().catalogueBytes = std::move(bytes);
    translators().catalogue = std::move(catalogue);
    return true;
}

void RemoveCatalogue()
{
    translators().catalogue.reset();
    translators().catalogueBytes.reset();
}

std::string TranslatedText(const char* context, const char* source)
{
    if (source == nullptr)
        return {};
    const QTranslator* catalogue = translators().catalogue.get();
    if (catalogue == nullptr || context == nullptr || *source == '\0')
        return source;
    const QString translated = catalogue->translate(context, source);
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}

void SetToolkitLanguage(const char* language)
{
    std::unique_ptr<QTranslator>& toolkit = translators().toolkit;
    if (toolkit != nullptr)
        QCoreApplication::removeTranslator(toolkit.get());
    toolkit.reset();
    const QString code = QString::fromUtf8(language != nullptr ? language : "");
    if (code == QLatin1String("et")) {
        toolkit.reset(platform::internal::NewEstonianTranslator());
    } else if (code == QLatin1String("ru")) {
        auto qt = std::make_unique<QTranslator>();
        // Without the system's catalogue Qt's words stay English.
        if (qt->load(QStringLiteral("qtbase_ru.qm"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            toolkit = std::move(qt);
    }
    if (toolkit != nullptr)
        QCoreApplication::installTranslator(toolkit.get());
}
