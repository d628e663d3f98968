#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/SpawnArg.h"
#include "MetaModifierSpawnArgsInfo.generated.h"

// A code name with spawn arguments, for content.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierSpawnArgsInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "MetaModifier")
	FName CodeName;
	UPROPERTY(EditAnywhere, Category = "MetaModifier")
	TArray<FSpawnArg> SpawnArgs;
};
