#include "WorldIndex.h"

namespace tablec {

std::string Report(const std::map<std::string, const Table*>& tables) {
    (void)tables;
    return "";
}

}  // namespace tablec
