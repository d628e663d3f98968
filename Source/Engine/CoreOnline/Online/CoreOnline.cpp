#include "Online/CoreOnline.h"

// Out of line, so the id's virtual table has one home across the modules that use it.
FUniqueNetId::~FUniqueNetId() = default;
