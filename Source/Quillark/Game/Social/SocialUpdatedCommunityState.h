#pragma once

#include "CoreMinimal.h"

// What an update of the community's shared state answers: nothing, as nothing is sent.
struct FSocialUpdatedCommunityState
{
};
