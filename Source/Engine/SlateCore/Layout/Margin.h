#pragma once

#include "CoreMinimal.h"
#include "Margin.generated.h"

// Space around a widget, in slate units, each side on its own.
USTRUCT(BlueprintType)
struct SLATECORE_API FMargin
{
	GENERATED_BODY()

	FMargin() = default;
	FMargin(float Uniform)
		: Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform)
	{
	}
	FMargin(float Horizontal, float Vertical)
		: Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical)
	{
	}
	FMargin(float InLeft, float InTop, float InRight, float InBottom)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}

	// What the margin adds to a child's desired size.
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }

	bool operator==(const FMargin& Other) const { return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom; }
	bool operator!=(const FMargin& Other) const { return !(*this == Other); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Left = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Top = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Right = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Bottom = 0.f;
};
