#pragma once

#include "CoreMinimal.h"
#include "ZRNBaseProgressBar.h"
#include "ZRNComplexProgressBar.generated.h"

/*
 * A segmented progress bar: the fill follows its target as the base bar's does, a second
 * current percent draws the trail a loss leaves behind, and the bar keeps the colours of its
 * roles (its own fill, a low state, the trail of a loss or a gain) and its background's alpha.
 * Its delayed tick (switched by its owner) moves the fill by itself; otherwise the owner moves
 * the segments.
 */
UCLASS()
class ZRNSCREEN_API UZRNComplexProgressBar : public UZRNBaseProgressBar
{
	GENERATED_BODY()

public:
	// How fast a follower of the bar eases towards a new value (per second).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	float InterpolationSpeed = 5.f;
	// The value a pulse starts from.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	float PulseValue = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	FLinearColor DefaultFillColor = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	FLinearColor LowStateColor = FLinearColor::Red;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	FLinearColor LossColor = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	FLinearColor GainColor = FLinearColor::White;

	void SetDelayTickEnabled(bool bEnabled) { bDelayTickEnabled = bEnabled; }
	bool IsDelayTickEnabled() const { return bDelayTickEnabled; }

	// The fill and the trail.
	void GetCurrentPercents(float& OutFill, float& OutTrail) const;
	void SetCurrentPercents(float Fill, float Trail);
	// The trail takes the colour of a loss or a gain, by where the target lies.
	void UpdateModificationColor(bool bForce);
	// What is drawn: the fill up to the first, the trail up to the second.
	void SetSegments(float Fill, float Trail);
	FVector2D GetSegments() const { return Segments; }
	// The trail follows the fill once the delay ran out.
	void UpdateModificationSegments(float DeltaTime);

	void SetBackgroundColor(const FLinearColor& Color);
	float GetBackgroundAlpha() const;
	FLinearColor GetTrailColor() const { return TrailColor; }

	virtual void TickSelf(const FGeometry& AllottedGeometry, float DeltaTime) override;

private:
	float TrailPercent = 0.f;
	FVector2D Segments = FVector2D::ZeroVector;
	FLinearColor TrailColor = FLinearColor::White;
	bool bDelayTickEnabled = false;
};
