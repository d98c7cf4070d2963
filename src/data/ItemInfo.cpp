/*
 * Fills each record in file order; swapping two reads would swap their values.
 */
#include "data/ItemInfo.h"

#include "data/FileStreamEx.h"

void ItemInfo::Save(FileStreamEx& fs) {
    Id = fs.ReadInt();
    Value = fs.ReadInt();
}

void ExtraItemInfo::Save(FileStreamEx& fs) {
    ID = fs.ReadInt();
    Param = fs.ReadInt();
    Value = fs.ReadInt();
}
