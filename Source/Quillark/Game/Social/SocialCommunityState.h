#pragma once

#include "CoreMinimal.h"

// The community's shared state: the services keep none, so the record is empty.
struct FSocialCommunityState
{
};
