/*
 * Save reads one scene from the stream, in Fields order.
 */
#include "data/scene/SceneInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void SceneInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
