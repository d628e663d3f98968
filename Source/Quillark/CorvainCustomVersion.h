#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

// Version of the game's own serialised formats (room snapshots, landscape modifiers).
struct QUILLARK_API FCorvainCustomVersion
{
	enum Type
	{
		BeforeCustomVersionWasAdded = 0,
		LatestVersion = 6,
	};

	static const FGuid GUID;
};
