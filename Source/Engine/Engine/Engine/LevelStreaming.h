#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelStreaming.generated.h"

// A level a world streams in beside its own, known by its package. Headless nothing loads it:
// the world only keeps the list its code adds to (UWorld::AddStreamingLevel).
UCLASS()
class ENGINE_API ULevelStreaming : public UObject
{
	GENERATED_BODY()

public:
	FName GetWorldAssetPackageFName() const { return PackageNameToLoad; }
	void SetWorldAssetByPackageName(FName InPackageName) { PackageNameToLoad = InPackageName; }

private:
	UPROPERTY()
	FName PackageNameToLoad;
};
