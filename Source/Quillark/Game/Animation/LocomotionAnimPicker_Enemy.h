#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/LocomotionAnimPickerBase.h"
#include "LocomotionAnimPicker_Enemy.generated.h"

// The enemies' picker: smooths the wanted velocity, may flatten both velocities, and keeps a
// moving animation a little while before an idle one may replace it.
UCLASS(Blueprintable, EditInlineNew)
class QUILLARK_API ULocomotionAnimPicker_Enemy : public ULocomotionAnimPickerBase
{
	GENERATED_BODY()

public:
	virtual FLocomotionAnimQueryResult GetLocomotionAnimFromCollection_Implementation(float DeltaTime, const ULocomotionAnimCollection* Collection,
		const FCorvainCharacterLocomotionData& LocomotionData) override;

	// How fast the scored target velocity follows the wanted one; negative: not smoothed.
	UPROPERTY(EditAnywhere, Category = "Locomotion")
	float LocomotionDataInterpolateSpeed = 15.f;

	// Seconds after a switch before an idle animation may replace a moving one.
	UPROPERTY(EditAnywhere, Category = "Locomotion")
	float MinAnimTimeBeforeIdle = 0.45f;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	bool bIgnoreVelocityZ = true;

	// Take the current velocity from the playing animation instead of the character.
	UPROPERTY(EditAnywhere, Category = "Locomotion")
	bool bUseAnimAverageSpeedAsCurrentSpeed = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Locomotion")
	FCorvainCharacterLocomotionData ProcessedLocomotionData;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimQueryResult LastQueryResult;

	// Seconds since the picker last switched animation.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Locomotion")
	float CurrentAnimTime = 0.f;

private:
	void ProcessLocomotionData(float DeltaTime, const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& Current);
	bool MayAccept(const FLocomotionAnim& Current, const FLocomotionAnimQueryResult& Answer) const;
};
