#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "WidgetAnimation.generated.h"

class UUserWidget;
class UWidget;

// What a track of a widget animation moves.
UENUM(BlueprintType)
enum class EWidgetAnimationProperty : uint8
{
	RenderOpacity,
	Translation,
	Scale,
	Angle,
	ColorAndOpacity,
};

// A key of a track: its time (seconds) and the value of the track's kind (a number for opacity
// and angle, a vector for translation and scale, a colour).
USTRUCT(BlueprintType)
struct UMG_API FWidgetAnimationKey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Animation")
	float Time = 0.f;
	UPROPERTY(EditAnywhere, Category = "Animation")
	float Value = 0.f;
	UPROPERTY(EditAnywhere, Category = "Animation")
	FVector2D Vector = FVector2D(0.f, 0.f);
	UPROPERTY(EditAnywhere, Category = "Animation")
	FLinearColor Color = FLinearColor::White;
};

// One property of one widget of the user widget (by name; none: the user widget itself) keyed
// over time, linear between keys and held before the first and after the last.
USTRUCT(BlueprintType)
struct UMG_API FWidgetAnimationTrack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Animation")
	FName Widget;
	UPROPERTY(EditAnywhere, Category = "Animation")
	EWidgetAnimationProperty Property = EWidgetAnimationProperty::RenderOpacity;
	UPROPERTY(EditAnywhere, Category = "Animation")
	TArray<FWidgetAnimationKey> Keys;
};

UENUM(BlueprintType)
namespace EUMGSequencePlayMode
{
	enum Type : int
	{
		Forward,
		Reverse,
		// There and back again is one loop.
		PingPong,
	};
}

DECLARE_DYNAMIC_DELEGATE(FWidgetAnimationDynamicEvent);

/**
 * A user widget's animation: keyed tracks of its widgets' opacity, translation, scale, angle
 * and colour. Played by the user widget on real time (also while the game is paused).
 */
UCLASS(BlueprintType)
class UMG_API UWidgetAnimation : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Animation")
	TArray<FWidgetAnimationTrack> Tracks;

	UFUNCTION(BlueprintCallable, Category = "Animation")
	float GetStartTime() const { return 0.f; }
	// The last key's time; 0 without keys.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	float GetEndTime() const;

	// Sets the tracks' values at Time on the user widget's widgets.
	void Evaluate(UUserWidget& Target, float Time) const;
	// The tracks sorted by key time (content may list keys in any order).
	virtual void PostLoad() override;
};
