#include "RadudDebugCaptureInfo.h"
