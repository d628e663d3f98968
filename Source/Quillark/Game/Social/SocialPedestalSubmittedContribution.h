#pragma once

#include "CoreMinimal.h"

// A pedestal's counter as the services report it right after a contribution.
struct FSocialPedestalSubmittedContribution
{
	float CurrentValue = 0.0f;
	float TargetValue = 0.0f;
	int32 Cycle = 0;
};
