#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "AimAssistData.generated.h"

// How strongly the aim assist helps at one strength setting: friction, magnetism, auto-hit and
// the focus-aim snap.
UCLASS(BlueprintType)
class QUILLARK_API UAimAssistData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "FocusAim")
	bool bFocusAimTargetSnapEnabled = true;
	// Degrees; 0 lets the snap turn by any angle.
	UPROPERTY(EditAnywhere, Category = "FocusAim")
	float FocusAimTargetSnapMaxAngle = 0.f;

	UPROPERTY(EditAnywhere, Category = "Magnetism")
	bool bMagnetismEnabled = true;
	// Affection at a target's centring 0 (X) and 1 (Y).
	UPROPERTY(EditAnywhere, Category = "Magnetism")
	FVector2D MagnetismAffectionRange = FVector2D(0.25f, 1.f);
	UPROPERTY(EditAnywhere, Category = "Magnetism")
	float MagnetismStrengthIdle = 0.f;
	UPROPERTY(EditAnywhere, Category = "Magnetism")
	float MagnetismStrengthShoot = 0.5f;
	UPROPERTY(EditAnywhere, Category = "Magnetism")
	float MagnetismStrengthFocusAim = 0.55f;
	UPROPERTY(EditAnywhere, Category = "Magnetism")
	float MagnetismStrengthFocusAimShoot = 0.6f;

	UPROPERTY(EditAnywhere, Category = "AutoHit")
	bool bAutoHitEnabled = true;
	// Largest correction of a shot, in degrees.
	UPROPERTY(EditAnywhere, Category = "AutoHit")
	float AutoHitAngleAngle = 15.f;
	UPROPERTY(EditAnywhere, Category = "AutoHit")
	float AutoHitAngleAngleFocusAim = 5.f;

	UPROPERTY(EditAnywhere, Category = "Friction")
	bool bFrictionEnabled = false;
	// Friction at a target's centring 0 (X) and 1 (Y).
	UPROPERTY(EditAnywhere, Category = "Friction")
	FVector2D FrictionPhaseRange = FVector2D(0.f, 0.75f);
	UPROPERTY(EditAnywhere, Category = "Friction")
	FVector2D FrictionPhaseRangeFocusAim = FVector2D(0.f, 0.75f);
	// Kept with the asset for content; the assist smooths with its tweakable instead.
	UPROPERTY(EditAnywhere, Category = "Friction")
	float FrictionInterpSpeed = 20.f;
};
