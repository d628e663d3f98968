/*
 * Holds a render transform as plain values whose defaults leave the widget unmoved, unscaled and
 * unturned. IsIdentity tells whether there is anything to apply, and equality whether two
 * transforms hold the same values.
 */
#pragma once

#include "CoreMinimal.h"
#include "WidgetTransform.generated.h"

// Where a widget is drawn relative to its layout box: moved, scaled, sheared and turned (degrees)
// about its pivot. Layout is untouched.
USTRUCT(BlueprintType)
struct UMG_API FWidgetTransform
{
	GENERATED_BODY()

	FWidgetTransform() = default;
	FWidgetTransform(const FVector2D& InTranslation, const FVector2D& InScale, const FVector2D& InShear, float InAngle)
		: Translation(InTranslation), Scale(InScale), Shear(InShear), Angle(InAngle)
	{
	}

	// Compared exactly, without tolerance or wrapping: an Angle of 360 is not the identity, though
	// it turns a widget to where it began.
	bool IsIdentity() const { return Translation.X == 0.f && Translation.Y == 0.f && Scale.X == 1.f && Scale.Y == 1.f && Shear.X == 0.f && Shear.Y == 0.f && Angle == 0.f; }
	bool operator==(const FWidgetTransform& Other) const { return Translation == Other.Translation && Scale == Other.Scale && Shear == Other.Shear && Angle == Other.Angle; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Translation = FVector2D(0.f, 0.f);
	// One, not zero, is the neutral scale.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Scale = FVector2D(1.f, 1.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	FVector2D Shear = FVector2D(0.f, 0.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Transform")
	float Angle = 0.f;
};
