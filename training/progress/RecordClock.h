#pragma once

// The date the history puts on what it keeps, and the export on its file: the platform's
// wall clock in local time. Read by the match recorder and the progress screen's export.

#include "training/progress/LocalTime.h"

namespace training {

class RecordClock {
  public:
    // Now; on a device that cannot tell, the first moment a date may name (logged).
    static LocalTime now();
};

}  // namespace training
