#pragma once

#include "CoreMinimal.h"
#include "ConnectorLineData.generated.h"

// One straight piece of a label's connector line.
USTRUCT(BlueprintType)
struct QUILLARK_API FConnectorLineData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Connector")
	bool Horizontal = false;
	// In widget units.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Connector")
	float Length = 0.f;
	// The sum of the lengths of the pieces before it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Connector")
	float StartDistance = 0.f;
	// (±1, 0) or (0, ±1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Connector")
	FVector2D Direction = FVector2D::ZeroVector;
};
