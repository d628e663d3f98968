#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Components/ActorComponent.h"
#include "Game/Weapons/SpringRecoilSettings.h"
#include "AltFireComponent.generated.h"

// The settings of the gun's alternate fire in force.
USTRUCT(BlueprintType)
struct QUILLARK_API FAltFireSettings
{
	GENERATED_BODY()

	// The kick the gun's physical recoil uses while the mode is active and on cooldown.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AltFire")
	FVector2D RecoilOverride = FVector2D(1.f, 4.f);

	// The spring recoil's settings while the mode is active and on cooldown or alt-firing.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AltFire")
	FSpringRecoilSettings RecoilSettings;

	// Seconds after each use.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AltFire")
	float Cooldown = 2.f;
};

// The player character's component for the gun's alternate fire: the mode, its settings and the
// cooldown after each use.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAltFireComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAltFireComponent();

	// Whether this use may proceed: in the mode and off cooldown; a use starts the cooldown.
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	bool TryUseAltFire();

	UFUNCTION(BlueprintPure, Category = "AltFire")
	const FAltFireSettings& GetCurrentSettings() const { return CurrentSettings; }

	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsAltFireModeActive() const { return bAltFireModeActive; }

	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsAltFiring() const { return bAltFiring; }

	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsOnCooldown() const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "AltFire")
	bool bAltFireModeActive = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "AltFire")
	bool bAltFiring = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "AltFire")
	FAltFireSettings CurrentSettings;

private:
	void OnCooldownTimerDone() {}

	FTimerHandle CooldownTimerHandle;
};
