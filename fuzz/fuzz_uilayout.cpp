// The UI package reader must refuse any component file or bundle with an error, never crash
// or hang: the input is taken once as a component file of a small package, once as a bundle.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "common/Log.h"
#include "ui/Fonts.h"
#include "ui/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        // Text is measured by estimate: the font library is not what is tested here, and the
        // faces it would open for each new size stay open for the run.
        for (auto f : {ui::Face::Sans, ui::Face::SansBold, ui::Face::Cjk, ui::Face::Emoji})
            ui::Fonts::SetPath(f, "/nonexistent/font.ttf");
        return true;
    }();
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> files = {
        {"package.xml",
         "<package name=\"f\"><picture name=\"apple\" emoji=\"\xF0\x9F\x8D\x8E\"/><component "
         "file=\"Item.xml\"/>"
         "<component file=\"C.xml\"/></package>"},
        {"Item.xml",
         "<component name=\"Item\" size=\"100,100\" extends=\"button\"><text name=\"title\"/></component>"},
        {"C.xml", input}};
    std::string error;
    auto pkg = ui::Package::Load(files, &error);
    if (pkg)
        for (const auto& name : pkg->ComponentNames()) pkg->CreateObject(name);

    std::map<std::string, std::string> bundled;
    ui::bundle::Read(input, &bundled, &error);
    return 0;
}
