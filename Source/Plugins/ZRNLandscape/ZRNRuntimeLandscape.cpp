#include "ZRNRuntimeLandscape.h"

#include "Engine/Level.h"

AZRNRuntimeLandscape* AZRNRuntimeLandscape::TryGetInstance(const ULevel* Level)
{
	if (Level == nullptr)
	{
		return nullptr;
	}
	for (AActor* Actor : Level->Actors)
	{
		if (AZRNRuntimeLandscape* Landscape = Cast<AZRNRuntimeLandscape>(Actor); IsValid(Landscape))
		{
			return Landscape;
		}
	}
	return nullptr;
}
