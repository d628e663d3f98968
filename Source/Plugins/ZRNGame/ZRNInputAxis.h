#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "ZRNInputAxis.generated.h"

// One axis binding: the axis's name, its key, the key's display name and the axis scale.
USTRUCT(BlueprintType)
struct ZRNGAME_API FZRNInputAxis
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString AxisName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FKey Key;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FString KeyName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Scale = 1.0f;

	bool operator==(const FZRNInputAxis& Other) const = default;
};
