#pragma once

#include "CoreMinimal.h"

// The tree generator's summaries and warnings.
DECLARE_LOG_CATEGORY_EXTERN(TreeGenerator, Log, All);
