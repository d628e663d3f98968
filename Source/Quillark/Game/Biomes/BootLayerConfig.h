#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"
#include "BootLayerConfig.generated.h"

class UWorld;

// One level that boots a biome, streamed in by the biome's boot environment.
USTRUCT(BlueprintType)
struct QUILLARK_API FBootLayerConfig
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Boot")
	TSoftObjectPtr<UWorld> Level;

	// Shown as soon as it is loaded; otherwise it stays hidden until the environment shows it.
	UPROPERTY(EditAnywhere, Category = "Boot")
	bool bShouldStartVisible = true;

	// None: no requirement. Otherwise the level is used only while this game tag is active.
	UPROPERTY(EditAnywhere, Category = "Boot")
	FName RequiredGameTag;

	// None: none. Otherwise the level is skipped while this game tag is active.
	UPROPERTY(EditAnywhere, Category = "Boot")
	FName IgnoredGameTag;

	// Whether the entry yields a level under these active game tags.
	bool AppliesTo(const TSet<FName>& GameTags) const
	{
		return (RequiredGameTag.IsNone() || GameTags.Contains(RequiredGameTag)) && (IgnoredGameTag.IsNone() || !GameTags.Contains(IgnoredGameTag));
	}
};
