/*
 * Plain value record with no logic, which Blueprints can read but not write; every field starts at
 * zero and none tells a filled record from a default one, so code passing it on has to convey that
 * separately.
 */
#pragma once

#include "CoreMinimal.h"
#include "LedgeDropData.generated.h"

// One drop the player character detects at a ledge around it.
USTRUCT(BlueprintType)
struct QUILLARK_API FLedgeDropData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	FVector EdgeLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	FVector EdgeNormal = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	float EdgeDistance = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	float YawToEdge = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	FVector DropLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	float DropDistance = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Ledge")
	float DropHeight = 0.f;
};
