// CKVT_DrawLineSet: a list of owned chart drawing lines.
#pragma once

#include "Core/Graph/KVT_DrawLine.h"
#include "Core/Text/PtrArray.h"

// The set owns every CKVT_DrawLine in its slots.
class CKVT_DrawLineSet : public SPtrArray {
  public:
    CKVT_DrawLineSet() = default;
    // Deletes every line and empties the list.
    ~CKVT_DrawLineSet() override;

    // Takes no line: the list is not changed. Returns 0.
    int AddLine(const CKVT_DrawLine &line);
};
