/*
 * Declares the item type for bare locations, whose static accessors convert between raw bytes and
 * FVector and also serve the virtual location getter.
 */
#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "EnvQueryItemType_Point.generated.h"

struct FEnvQueryContextData;

// A location.
UCLASS()
class AIMODULE_API UEnvQueryItemType_Point : public UEnvQueryItemType_VectorBase
{
	GENERATED_BODY()

public:
	UEnvQueryItemType_Point();

	static FVector GetValue(const uint8* RawData);
	static void SetValue(uint8* RawData, const FVector& Value);
	static void SetContextHelper(FEnvQueryContextData& ContextData, const FVector& SinglePoint);
	static void SetContextHelper(FEnvQueryContextData& ContextData, const TArray<FVector>& MultiplePoints);

	// Rotation is not overridden, so a point reports the base class's zero rotator.
	virtual FVector GetItemLocation(const uint8* RawData) const override { return GetValue(RawData); }
};
