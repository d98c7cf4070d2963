// uipack SOURCE_DIR OUT_FILE
// Reads a folder of UI layout sources (package.xml and what it names), checks every component
// the way the game will build it, and writes the single bundle file the game loads.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "ui/Package.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: uipack SOURCE_DIR OUT_FILE\n");
        return 2;
    }
    std::string dir = argv[1];
    std::map<std::string, std::string> files;
    std::string error;
    if (!ui::bundle::CollectSources(dir, &files, &error)) {
        std::fprintf(stderr, "uipack: %s/%s\n", dir.c_str(), error.c_str());
        return 1;
    }
    auto pkg = ui::Package::Load(files, &error);
    if (!pkg) {
        std::fprintf(stderr, "uipack: %s/%s\n", dir.c_str(), error.c_str());
        return 1;
    }
    std::string data = ui::bundle::Write(files);
    std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "uipack: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    // Replace the old bundle only once the new one is complete.
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "uipack: cannot replace %s\n", argv[2]);
        std::remove(tmp.c_str());
        return 1;
    }
    std::printf("uipack: %s: package %s, %zu components, %zu pictures, %zu bytes\n", argv[2],
                pkg->Name().c_str(), pkg->ComponentNames().size(), pkg->PictureNames().size(), data.size());
    return 0;
}
