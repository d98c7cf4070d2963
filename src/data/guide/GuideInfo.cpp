/*
 * Reads one quest row, with the numbers and the card list before the three texts; the order of the
 * reads is the file layout.
 */
#include "data/guide/GuideInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void GuideInfo::Save(FileStreamEx& fs) {
    Id = fs.ReadInt();
    SceneId = fs.ReadInt();
    IsForceTips = fs.ReadBool();
    OrigialList = TableRead::IntList(fs);
    TargetId = fs.ReadInt();
    Param = fs.ReadInt();
    Title = fs.ReadString();
    Description = fs.ReadString();
    FinishTips = fs.ReadString();
}
