/*
 * Despite its name, Save fills a blueprint or material from the stream, in Fields order.
 */
#include "data/blueprint/BluePrintInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void MaterialInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

void BluePrintInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
