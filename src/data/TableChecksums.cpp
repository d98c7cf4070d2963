/*
 * Writes and reads the checksum list that table files are compared with. Format hashes each file's
 * bytes through Sha256Hex into one line, and ReadFolder loads such a list and has Parse turn it
 * into a map from file name to digest. Digests are lowercase hex on both sides, so they compare as
 * plain strings.
 */
#include "data/TableChecksums.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>

namespace TableChecksums {

std::string Sha256Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed hash gives an empty string, which never equals a parsed 64-digit checksum.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 becomes "a7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

std::string Format(const std::vector<std::pair<std::string, std::string>>& sums) {
    std::string text;
    for (const auto& [name, bytes] : sums)
        text += Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) + "  " +
                name + "\n";
    return text;
}

std::map<std::string, std::string> Parse(std::string_view text) {
    std::map<std::string, std::string> sums;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last line would repeat forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // "<hex>  name" (text mode) or "<hex> *name" (binary mode)
        if (line.size() < 67 || line.find_first_not_of("0123456789abcdef") != 64 ||
            (line.substr(64, 2) != "  " && line.substr(64, 2) != " *"))
            continue;
        // The name starts after 64 digits and 2 separators, hence the minimum of 67. A repeated
        // name keeps its last checksum.
        sums[std::string(line.substr(66))] = std::string(line.substr(0, 64));
    }
    return sums;
}

std::optional<std::map<std::string, std::string>> ReadFolder(const std::string& folder) {
    std::ifstream in(folder + std::string(kFileName), std::ios::binary);
    if (!in) return std::nullopt;
    // Eleven lines; a file far larger is no checksum file of ours and is read no further.
    std::string text;
    text.resize(64 * 1024);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to what was read, so no zero bytes reach Parse.
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text);
}

}  // namespace TableChecksums
