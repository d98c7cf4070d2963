/*
 * Reads one tuning row: its kind, then its float value.
 */
#include "data/common/CommonInfo.h"

#include "data/FileStreamEx.h"

void CommonInfo::Save(FileStreamEx& fs) {
    ID = EnumFromInt<CommonType>(fs.ReadInt());
    NValue = fs.ReadFloat();
}
