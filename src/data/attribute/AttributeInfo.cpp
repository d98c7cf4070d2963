/*
 * Reads one attribute row in file order.
 */
#include "data/attribute/AttributeInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

// Three empty strings (6), two flags (2), four integers (16) and two list counts (8) make the 32
// bytes of kMinBytes.
void AttributeInfo::Save(FileStreamEx& fs) {
    Id = fs.ReadInt();
    Name = fs.ReadString();
    IconName = fs.ReadString();
    IsSpecify = fs.ReadBool();
    Default = fs.ReadInt();
    MaxValue = fs.ReadInt();
    IsBeyond = fs.ReadBool();
    WarningValue = fs.ReadInt();
    Describe = fs.ReadString();
    BaseChange = TableRead::ItemList(fs);
    PunishList = TableRead::ExtraItemList(fs);
}
