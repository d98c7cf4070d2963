/*
 * Save reads one quest from the stream, in Fields order.
 */
#include "data/guide/GuideInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void GuideInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
