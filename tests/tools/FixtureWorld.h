#pragma once

// The fixture world of tests/tools/fixtures/mini, copied into a fresh folder with a few edits:
// the checks' tests break one thing at a time.
#include <gtest/gtest.h>

#include <map>

#include "TablecTestUtil.h"

namespace tablec_test {

struct Edit {
    std::string file;  // e.g. "card.toml"
    std::string find;
    std::string replace;  // the message's line is the line where this text lands
};

// Copies the fixture world and applies the edits (an empty `find` appends; an empty file name
// with `find` "rm" removes the file named in `replace`).
class World {
public:
    explicit World(const std::vector<Edit>& edits) {
        for (const auto& e : fs::directory_iterator(FixtureDir()))
            fs::copy(e.path(), m_Dir.Path() / e.path().filename());
        for (const auto& e : edits) {
            fs::path p = m_Dir.Path() / e.file;
            if (e.find == "rm") {
                fs::remove(p);
                continue;
            }
            std::string text = ReadText(p);
            if (e.find.empty()) {
                text += e.replace;
            } else {
                auto pos = text.find(e.find);
                EXPECT_NE(pos, std::string::npos) << e.file << ": " << e.find;
                if (pos != std::string::npos) text.replace(pos, e.find.size(), e.replace);
            }
            WriteText(p, text);
            m_Texts[e.file] = text;
        }
    }
    std::string Dir() const { return m_Dir.Path().string(); }
    std::string File(const std::string& name) const { return (m_Dir.Path() / name).string(); }
    int Line(const std::string& file, const std::string& needle) const {
        auto it = m_Texts.find(file);
        return LineOf(it != m_Texts.end() ? it->second : ReadText(m_Dir.Path() / file), needle);
    }

private:
    TempDir m_Dir;
    std::map<std::string, std::string> m_Texts;
};

}  // namespace tablec_test
