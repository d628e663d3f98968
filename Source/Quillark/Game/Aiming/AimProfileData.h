#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "ZRNCameraData.h"
#include "AimProfileData.generated.h"

class UCurveFloat;
class UGameplayEffect;

// How the look input turns into aim for one state (normal or focus-aiming).
USTRUCT(BlueprintType)
struct QUILLARK_API FAimSettings
{
	GENERATED_BODY()

	// Degrees of yaw (pitch) input a second at full deflection, before sensitivities.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float MaxAimSpeedHorizontal = 185.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float MaxAimSpeedVertical = 95.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float MouseSpeedBoost = 3.f;
	// Extra multiplier of mouse look while focus-aiming.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float MouseADSDampening = 0.375f;
	// Aim speed over the stick's magnitude (0 to 1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	UCurveFloat* AimingCurve = nullptr;
	// Speed multiplier over the seconds the stick has been held at the edge.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	UCurveFloat* AimAccelerationCurve = nullptr;
	// Factor on the gun's spread while this set is in force.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float AimSpreadMultiplier = 1.f;
	// Speed from the stick's direction (horizontal and vertical shares and the diagonal).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	bool bDynamicAimSpeedEnabled = true;
	// Speed multiplier at a 45-degree stick; off at 0 or less.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float DiagonalMultiplierMax = 0.81f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float DiagonalSlowdownHorizontalPow = 7.4f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	bool bDiagonalSlowdownHorizontalReduction = true;
	// Ramps a rising speed up over AimSmoothingDuration seconds (from 0 to the horizontal maximum).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	bool bAimSmoothingEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	float AimSmoothingDuration = 0.1333f;
	// Snaps a small axis to zero while the other is deflected, within (lower, upper) scaled by the
	// user's axis-helper strength.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	bool bAimAxisHelperEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FVector2D AimAxisHelperRange = FVector2D(0.06f, 0.125f);
};

// The focus-aim camera modifier's record and blend-out.
USTRUCT(BlueprintType)
struct QUILLARK_API FFocusAimCameraSettings
{
	GENERATED_BODY()

	// The focus-aim camera changes, with their own blend-in and blend-out times.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	FZRNCameraData CameraData;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	float AlphaOutEasingExp = 1.f;
	// When the alternate fire is on its own button.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	float AlphaOutEasingExp_AltFireButton = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	float AlphaOutDuration_AltFireButton = 0.07f;
};

// How the player's aim behaves: chosen per character and switchable at run time. Focus-aiming
// takes its own settings, with the normal curves where it leaves one out.
UCLASS(BlueprintType)
class QUILLARK_API UAimProfileData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FAimSettings AimSettingsNormal;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FAimSettings AimSettingsFocusAim;
	// Pushed while focus-aiming, popped when it ends.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Aim")
	TArray<TSubclassOf<UGameplayEffect>> FocusAimGameplayEffects;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FFocusAimCameraSettings FocusAimCameraSettings;
};
