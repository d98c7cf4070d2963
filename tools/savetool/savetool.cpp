// savetool: the save files as their JSON text.
//
//   savetool decrypt FILE             prints the save's JSON
//   savetool encrypt JSON_FILE FILE   writes a save from JSON (the old FILE stays until the new
//                                     one is complete)
//   savetool check FILE               says whether the game would load FILE, and why not
//
// The key is the game's save key setting: EMBERWILD_SAVE_KEY, else "key=" in save.cfg of the
// save folder (--save-dir DIR), else the built-in default. `check` reads the game's tables from
// --assets DIR (default: the assets beside the program, else those of the installed game).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/RecordJson.h"

namespace {

int Usage(std::ostream& out, int code) {
    out << "usage: savetool [--assets DIR] [--save-dir DIR] decrypt FILE\n"
           "       savetool [--assets DIR] [--save-dir DIR] encrypt JSON_FILE FILE\n"
           "       savetool [--assets DIR] [--save-dir DIR] check FILE\n";
    return code;
}

std::optional<std::string> ReadText(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path + ": " + ec.message();
        return std::nullopt;
    }
    if (size > DataRecordLogic::kMaxFileBytes * 2) {
        error = path + " is too large to be a save";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return text;
}

bool LoadTables(std::ostream& err) {
    if (!GameFunc::AppDirFound()) {
        err << GameFunc::AssetsNotFoundMessage("savetool");
        return false;
    }
    const std::string dir = GameFunc::GetBundleResPath() + "StaticData/";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "savetool cannot find the game's tables in " << dir << " (use --assets DIR)\n";
        return false;
    }
    TextLoader::InitTextLoader(dir);
    SystemTips::LoadTips();
    StaticData::LoadStaticData();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" || args[i] == "--save-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::cerr << "savetool: " << args[i] << " needs a folder\n";
                return Usage(std::cerr, 2);
            }
            if (args[i] == "--assets") {
                GameFunc::SetAppDir(args[i + 1]);
            } else {
                GameFunc::SetWritableDir(args[i + 1]);
            }
            ++i;
        } else if (args[i] == "-h" || args[i] == "--help") {
            return Usage(std::cout, 0);
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return Usage(std::cerr, 2);
    // The game's diagnostics go to stderr; stdout carries only what was asked for.
    Log::SetSink([](LogLevel, std::string_view text) { std::cerr << text << '\n'; });
    const std::string& command = words[0];
    std::string error;

    if (command == "decrypt" && words.size() == 2) {
        // Read as the game reads a save: a named pipe or a device is refused at once.
        auto content = DataRecordLogic::ReadSaveFile(words[1], error);
        std::optional<std::string> text;
        if (content) text = DataRecordLogic::DecodeFileText(*content, error);
        if (!text) {
            std::cerr << "savetool: " << words[1] << " cannot be deciphered: " << error << '\n';
            return 1;
        }
        std::cout << *text << '\n';
        return 0;
    }
    if (command == "encrypt" && words.size() == 3) {
        auto text = ReadText(words[1], error);
        std::optional<GameDataRecordPtr> record;
        if (text) record = RecordJson::Read(*text, error);
        if (!record) {
            std::cerr << "savetool: " << words[1] << " is not the JSON of a save: " << error << '\n';
            return 1;
        }
        auto content = DataRecordLogic::EncodeFile(**record);
        if (!content) {
            std::cerr << "savetool: the save could not be enciphered\n";
            return 1;
        }
        if (!DataRecordLogic::WriteFileSafely(words[2], *content, error)) {
            std::cerr << "savetool: cannot write " << words[2] << ": " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (command == "check" && words.size() == 2) {
        if (!LoadTables(std::cerr)) return 2;
        if (!std::filesystem::exists(words[1])) {
            std::cout << words[1] << " does not load: there is no such file\n";
            return 1;
        }
        std::vector<std::string> notes;
        auto record = DataRecordLogic::ReadFile(words[1], error, &notes);
        if (!record) {
            std::cout << words[1] << " does not load: " << error << '\n';
            return 1;
        }
        std::cout << words[1] << (notes.empty() ? " loads\n" : " loads, mended as the game mends it:\n");
        for (const std::string& note : notes) std::cout << "  " << note << '\n';
        return 0;
    }
    return Usage(std::cerr, 2);
}
