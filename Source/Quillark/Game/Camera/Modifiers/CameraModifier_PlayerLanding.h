/*
 * Declares the landing kick: the editable half says which landings count, how speed becomes
 * strength and which of the three effects run, and the private half carries one kick from the
 * landing event to the camera frames that play it. The three effects are independent switches and
 * all start off, so at least one must be set for KickView to change anything.
 */
#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_PlayerLanding.generated.h"

class APlayerCharacter;

// A short camera kick when the player lands: a swing of the view about the player, a rotation or
// a lowering through the socket offset, scaled by the landing speed, for Duration seconds.
UCLASS()
class QUILLARK_API UCameraModifier_PlayerLanding : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	UCameraModifier_PlayerLanding();

	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	// Landings that kick: 1 normal, 2 hard, 4 while knocked down.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	uint8 LandingTypes = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float Duration = 1.f;
	// Vertical speeds that map to the two ends of LandingStrengthRange. Equal ends act as a
	// threshold, so the default gives the upper strength at any speed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector2D LandingVelRange = FVector2D::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector2D LandingStrengthRange = FVector2D(0.f, 1.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FRotator RotationMod = FRotator(10.f, 0.f, 0.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	bool bMoveCamera = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	bool bRotateCamera = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	bool bApplyAsSocketOffset = false;
	// When set, the effect grows over the kick: with a Duration of 2 and 0.5 seconds left the
	// factor is 0.75. When unset it is 1 throughout.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	bool bReduceAlphaOverTime = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FZRNCameraData CameraData;

	float GetLandingTimeRemaining() const { return LandingTimeRemaining; }
	float GetLandingStrength() const { return LandingStrength; }

private:
	UFUNCTION()
	void HandlePlayerLanding(const FHitResult& Hit, FVector Velocity, bool bHardLand);
	void KickView(float F, FMinimalViewInfo& InOutPOV);

	bool bLandingHandlerBound = false;
	float LandingTimeRemaining = 0.f;
	// Carried from frame to frame, since KickView moves it a share of the way to the target each
	// time.
	FRotator CurrentLandingRotation = FRotator::ZeroRotator;
	FRotator TargetLandingRotation = FRotator::ZeroRotator;
	float LandingStrength = 0.f;
	TWeakObjectPtr<APlayerCharacter> LandedPlayer;
	float LandingSocketOffsetHeight = 0.f;
};
