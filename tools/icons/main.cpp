// Writes the program's icon at the sizes a desktop looks for, each drawn
// anew: tarmelik-icons FOLDER NAME writes FOLDER/SIZExSIZE/apps/NAME.png.
#include "platform/ImageFile.h"
#include "resources/ProgramImages.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Kasutus: %s KAUST NIMI\n", argv[0]);
        return 2;
    }
    for (int size : PROGRAM_ICON_SIZES) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (edge + "x" + edge) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
        if (!SaveImageAsPng(programIconImage(size), file)) {
            std::fprintf(stderr, "%s: ei saa kirjutada\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
