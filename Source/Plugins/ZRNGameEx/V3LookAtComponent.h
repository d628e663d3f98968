#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "V3LookAtComponent.generated.h"

// Where a character's head looks. Gameplay may pin the gaze to a location (aiming); without one the
// head looks straight ahead along the component. Turning the head toward the answer is the
// animation's business.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAMEEX_API UV3LookAtComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "LookAt")
	void SetManualFocusLocation(const FVector& Location);
	UFUNCTION(BlueprintCallable, Category = "LookAt")
	void ClearManualFocusLocation();

	// The manual focus location while one is set, else a point LookAheadDistance ahead of the component.
	UFUNCTION(BlueprintPure, Category = "LookAt")
	FVector GetTargetLocation() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	float LookAheadDistance = 500.f;

private:
	FVector ManualFocusLocation = FVector::ZeroVector;
	bool bHasManualFocus = false;
};
