/*
 * Reads one rest row in file order; a new field must also be counted in kMinBytes.
 */
#include "data/rest/RestInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void RestInfo::Save(FileStreamEx& fs) {
    ID = fs.ReadInt();
    Name = fs.ReadString();
    IsDefalt = fs.ReadBool();
    Duration = fs.ReadInt();
    Param = fs.ReadInt();
    AttributeList = TableRead::ItemList(fs);
}
