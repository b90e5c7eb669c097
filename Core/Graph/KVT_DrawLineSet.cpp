/*
 * Deletes the owned lines on destruction, then clears the slots that pointed to them.
 */
#include "Core/Graph/KVT_DrawLineSet.h"

CKVT_DrawLineSet::~CKVT_DrawLineSet() {
    for (int i = 0; i < GetSize(); ++i) delete static_cast<CKVT_DrawLine *>(GetAt(i));
    RemoveAll();
}

int CKVT_DrawLineSet::AddLine(const CKVT_DrawLine &) {
    return 0;
}
