/*
 * Reads a blueprint row and its nested material list, each material carrying its own list of card
 * ids.
 */
#include "data/blueprint/BluePrintInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

namespace {

constexpr int32_t kMaterialInfoBytes = 12;  // kind, number and an empty card list

}  // namespace

void MaterialInfo::Save(FileStreamEx& fs) {
    m_eType = EnumFromInt<MaterialType>(fs.ReadInt());
    m_nNum = fs.ReadInt();
    CardList = TableRead::IntList(fs);
}

void BluePrintInfo::Save(FileStreamEx& fs) {
    m_nID = fs.ReadInt();
    CardId = fs.ReadInt();
    Name = fs.ReadString();
    m_eType = EnumFromInt<BluePrintType>(fs.ReadInt());
    Describe = fs.ReadString();
    StudyDescribe = fs.ReadString();
    UnlockInfo.Save(fs);
    m_nStudyTime = fs.ReadInt();
    m_nMakeTime = fs.ReadInt();
    ProductNum = fs.ReadInt();
    // The minimum size bounds the count before any material is read: with 30 bytes left, a count
    // of 2 needs 24 and passes, while 3 needs 36 and marks the stream corrupt.
    MaterialList = TableRead::RowList<MaterialInfo>(fs, kMaterialInfoBytes);
}
