#pragma once

#include "CoreMinimal.h"
#include "Components/ProgressBar.h"
#include "ZRNBaseProgressBar.generated.h"

/*
 * A progress bar whose fill follows the percent it is given: at once, or after
 * ModificationInterpolationDelay seconds at ModificationInterpolationSpeed a second (a health bar
 * that shows the loss, then drains). Its Slate tick moves the fill, on real time.
 */
UCLASS()
class ZRNSCREEN_API UZRNBaseProgressBar : public UProgressBar
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	float ModificationInterpolationDelay = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progress")
	float ModificationInterpolationSpeed = 1.f;

	// The percent to show (held to 0..1); bImmediate shows it now.
	void SetPercent(float InPercent, bool bImmediate);
	// With bRestart the wait of a change under way starts again at the new delay.
	void SetModificationInterpolationDelay(float InDelay, bool bRestart);
	float GetTargetPercent() const { return TargetPercent; }
	// Moves the shown fill towards the target by DeltaTime.
	void AdvanceInterpolation(float DeltaTime);

	virtual void TickSelf(const FGeometry& AllottedGeometry, float DeltaTime) override;

private:
	float TargetPercent = 0.f;
	float DelayLeft = 0.f;
};
