/*
 * Save reads one tuning value from the stream: ID, then NValue.
 */
#include "data/common/CommonInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void CommonInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
