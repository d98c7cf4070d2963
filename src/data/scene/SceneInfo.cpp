/*
 * Reads one scene row; the fields must be read in the order the file holds them.
 */
#include "data/scene/SceneInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void SceneInfo::Save(FileStreamEx& fs) {
    SceneId = fs.ReadInt();
    SceneType = EnumFromInt<::SceneType>(fs.ReadInt());
    MainId = fs.ReadInt();
    DefaultList = TableRead::IntList(fs);
    IsSun = fs.ReadBool();
}
