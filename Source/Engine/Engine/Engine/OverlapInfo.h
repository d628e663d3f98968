#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "OverlapInfo.generated.h"

class UPrimitiveComponent;

// One overlap a component holds: the other component (OverlapInfo.Component) and, when it began
// during a sweep, the sweep's hit.
USTRUCT()
struct ENGINE_API FOverlapInfo
{
	GENERATED_BODY()

	FOverlapInfo() : bFromSweep(false) {}
	explicit FOverlapInfo(const FHitResult& InSweepResult) : bFromSweep(true), OverlapInfo(InSweepResult) {}
	explicit FOverlapInfo(UPrimitiveComponent* InComponent, int32 InBodyIndex = -1);

	UPrimitiveComponent* GetComponent() const;
	int32 GetBodyIndex() const { return OverlapInfo.Item; }

	// Same other component and body.
	bool operator==(const FOverlapInfo& Other) const
	{
		return OverlapInfo.Component == Other.OverlapInfo.Component && OverlapInfo.Item == Other.OverlapInfo.Item;
	}

	UPROPERTY()
	bool bFromSweep;

	UPROPERTY()
	FHitResult OverlapInfo;
};
