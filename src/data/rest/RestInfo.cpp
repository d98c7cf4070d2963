#include "data/rest/RestInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void RestInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
