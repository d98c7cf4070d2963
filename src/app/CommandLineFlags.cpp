/*
 * Walks the arguments with one cursor that Next and Value share, so a word taken as a value is not
 * read again.
 */
#include "app/CommandLineFlags.h"

namespace {

bool LooksLikeFlag(const std::string& arg) {
    return arg.rfind("--", 0) == 0 || arg == "-h";
}

}  // namespace

bool FlagReader::Next() {
    if (m_Next >= m_Args.size()) return false;
    m_Index = m_Next++;
    const std::string& arg = m_Args[m_Index];
    m_Name = arg;
    m_Joined.reset();
    // Only the first "=" splits: "--a=b=c" gives "--a" and "b=c".
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
        m_Name = arg.substr(0, eq);
        m_Joined = arg.substr(eq + 1);
    }
    return true;
}

std::optional<std::string> FlagReader::Value() {
    if (m_Joined) return m_Joined;
    // A word like "-5" still passes as a value here.
    if (m_Next >= m_Args.size() || LooksLikeFlag(m_Args[m_Next])) return std::nullopt;
    return m_Args[m_Next++];
}
