#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/TextSource.h"
#include "logic/datarecord/GameDataRecord.h"

// The save tree as JSON text: members in field order, every field written, 64-bit ids exact,
// no white space. Reading tolerates missing members (defaults) and ignores unknown ones, but
// refuses text that is not a save: bad JSON, nesting deeper than any save has, a member of the
// wrong type, a number outside its field's range.
namespace RecordJson {

std::string Write(const GameDataRecord& record);

// Takes the text while it is still being written: whole pieces of PieceBytes each, in order.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual size_t PieceBytes() const = 0;
    virtual void Piece(std::string_view piece) = 0;
};
// The same text, its whole pieces handed to `sink` as they are written; returns the rest (the
// text after the last piece).
std::string Write(const GameDataRecord& record, TextSink& sink);

// The tree, or none with the reason in `error`.
std::optional<GameDataRecordPtr> Read(std::string_view text, std::string& error);
// The same from a text that may still be arriving (a save deciphered while it is read).
std::optional<GameDataRecordPtr> Read(TextSource& text, std::string& error);

// Checks a read tree against the loaded tables and the game's ranges: card, scene and blueprint
// ids that name nothing, enumeration values out of range, a clock outside its day, a current
// scene that was not saved, more than one blueprint being studied. False with the reason.
bool Validate(const GameDataRecord& record, std::string& error);

// The deepest nesting any save has is far below this.
constexpr int kMaxDepth = 32;

// Records and list numbers one save may hold. The 50-scene world has a few ten thousand; a
// file of the largest allowed size filled with real records has about this many.
constexpr size_t kMaxEntries = 500000;

}  // namespace RecordJson
