#pragma once

#include "CoreMinimal.h"
#include "Anchors.generated.h"

// Where a canvas child is pinned, as fractions of the parent's size: a point when minimum and
// maximum are equal, a stretch along each axis where they differ.
USTRUCT(BlueprintType)
struct SLATECORE_API FAnchors
{
	GENERATED_BODY()

	FAnchors() = default;
	FAnchors(float Uniform)
		: Minimum(Uniform, Uniform), Maximum(Uniform, Uniform)
	{
	}
	FAnchors(float Horizontal, float Vertical)
		: Minimum(Horizontal, Vertical), Maximum(Horizontal, Vertical)
	{
	}
	FAnchors(float MinX, float MinY, float MaxX, float MaxY)
		: Minimum(MinX, MinY), Maximum(MaxX, MaxY)
	{
	}

	bool IsStretchedHorizontal() const { return Minimum.X != Maximum.X; }
	bool IsStretchedVertical() const { return Minimum.Y != Maximum.Y; }

	bool operator==(const FAnchors& Other) const { return Minimum == Other.Minimum && Maximum == Other.Maximum; }
	bool operator!=(const FAnchors& Other) const { return !(*this == Other); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FVector2D Minimum = FVector2D(0.f, 0.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FVector2D Maximum = FVector2D(0.f, 0.f);
};
