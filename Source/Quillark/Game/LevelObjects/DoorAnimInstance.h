#pragma once

#include "CoreMinimal.h"
#include "Game/LevelObjects/HideableAnimInstance.h"
#include "DoorAnimInstance.generated.h"

/*
 * The animation of a door's mesh: every update copies the owning door's state into the values
 * the graph reads; the notify "DoorOpened" tells the door its first opening has played, so
 * later openings run at its normal rate. While a resume point is restored the opening runs ten
 * times as fast.
 */
UCLASS(Blueprintable)
class QUILLARK_API UDoorAnimInstance : public UHideableAnimInstance
{
	GENERATED_BODY()

public:
	static constexpr float ResumeRateScale = 10.f;

	virtual void NativeUpdateAnimation(float DeltaSeconds) override;

	// Holds the door shut in the animation while set.
	UFUNCTION(BlueprintCallable, Category = "Door")
	void SetPreventOpen(bool Prevent) { bPreventOpen = Prevent; }
	UFUNCTION(BlueprintCallable, Category = "Door")
	void AnimNotify_DoorOpened();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bDoorOpen = false;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bDoorTraversed = false;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bDoorFirstOpen = true;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bDoorOpenable = false;
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	float OpenPlayRate = 1.f;

private:
	bool bPreventOpen = false;
};
