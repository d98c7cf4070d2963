#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The checksums tablec writes beside the table files, one line per file in the form the
// sha256sum tool reads and writes ("<64 hex digits>  card.bytes"), so a table damaged on its way
// to the player (cut short, a flipped bit, bytes added) is refused instead of played. The table
// files themselves stay as they are.
namespace TableChecksums {

constexpr std::string_view kFileName = "tables.sha256";

std::string Sha256Hex(std::span<const uint8_t> bytes);
// The file's text for (file name, bytes) pairs, in the order given.
std::string Format(const std::vector<std::pair<std::string, std::string>>& sums);
// File name to checksum; lines that are not a checksum and a name are passed over.
std::map<std::string, std::string> Parse(std::string_view text);
// The checksums of the folder (ending in "/"), or none when it has no checksum file.
std::optional<std::map<std::string, std::string>> ReadFolder(const std::string& folder);

}  // namespace TableChecksums
