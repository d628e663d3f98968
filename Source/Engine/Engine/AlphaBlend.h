#pragma once

#include "CoreMinimal.h"
#include "AlphaBlend.generated.h"

// The curve a blend follows from its start to its end over its time.
UENUM(BlueprintType)
enum class EAlphaBlendOption : uint8
{
	Linear = 0,
	Cubic,
	HermiteCubic,
	Sinusoidal,
	QuadraticInOut,
	CubicInOut,
	QuarticInOut,
	QuinticInOut,
	CircularIn,
	CircularOut,
	CircularInOut,
	ExpIn,
	ExpOut,
	ExpInOut,
	// A curve of the content's; without curves here it blends linearly.
	Custom,
};

// How a blend runs: its time in seconds and its curve.
USTRUCT(BlueprintType)
struct ENGINE_API FAlphaBlendArgs
{
	GENERATED_BODY()

	FAlphaBlendArgs() = default;
	explicit FAlphaBlendArgs(float InBlendTime, EAlphaBlendOption InBlendOption = EAlphaBlendOption::Linear)
		: BlendTime(InBlendTime)
		, BlendOption(InBlendOption)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Blend")
	float BlendTime = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Blend")
	EAlphaBlendOption BlendOption = EAlphaBlendOption::Linear;
};

// A value moving from where it is to a desired one over a blend time along a blend curve, by
// explicit updates. A blend time of 0 or less (or one that is no number) reaches the desired
// value at once.
struct ENGINE_API FAlphaBlend
{
	// The curve's value at a linear progress Alpha (clamped to 0..1).
	static float AlphaToBlendOption(float Alpha, EAlphaBlendOption Option);

	// Starts blending from the current value towards Desired over Args' time and curve.
	void SetBlend(float Desired, const FAlphaBlendArgs& Args);
	// Jumps to a value, no blend under way.
	void SetValue(float Value);
	// Advances the blend; the value is Begin + (Desired - Begin) x the curve at the progress.
	void Update(float DeltaSeconds);

	float GetBlendedValue() const { return BlendedValue; }
	float GetDesiredValue() const { return DesiredValue; }
	float GetBlendTime() const { return BlendTime; }
	bool IsComplete() const { return BlendedValue == DesiredValue; }

private:
	float BeginValue = 1.f;
	float DesiredValue = 1.f;
	float BlendedValue = 1.f;
	float BlendTime = 0.f;
	float Elapsed = 0.f;
	EAlphaBlendOption Option = EAlphaBlendOption::Linear;
};
