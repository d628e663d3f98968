#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Logging/LogRateLimiter.h"
#include "GunClip.generated.h"

class AEffectContainer;

UENUM(BlueprintType)
enum class EReloadMinigameState : uint8
{
	Inactive = 0,
	Pending = 1,
	Active = 2,
	Success = 3,
	Fail = 4,
};

// Decides whether a modular gun may shoot: holds the ammunition (or heat capacity), spends it shot
// by shot, refills it and runs the reload minigame, a timed press during the reload that ends it
// early and overcharges the clip. The authority counts its shots in a replicated counter and every
// machine its own, so a copy that fired fewer shots keeps firing until it has caught up.
UCLASS(Abstract, ClassGroup = (Weapons))
class QUILLARK_API UGunClip : public UGunComponent
{
	GENERATED_BODY()

public:
	UGunClip();

	virtual bool HasEnoughAmmoToFire(int32 Count) const { return true; }
	virtual bool HasAmmoDiscrepency() const { return false; }
	// True when the clip is empty afterwards.
	virtual bool ConsumeBullets(int32 Count) { return false; }
	virtual bool IsReloading() const { return FakeReloadTimer > 0.f; }
	virtual bool CanStartReloading() const { return false; }
	virtual float GetReloadTime() const { return 0.f; }
	// The reload time; 0 when no reload started.
	virtual float StartReloading() { return 0.f; }
	virtual void EndReloading(float FillPercent) {}
	virtual float GetHudDisplayNumber() const { return 1.f; }
	virtual float GetHudDisplayPercent() const { return 1.f; }
	UFUNCTION(BlueprintPure, Category = "Clip")
	virtual bool IsOvercharged() const { return false; }
	virtual void AddReloadProgress(float Seconds) {}

	virtual bool CheckIfReadyToFire_Implementation() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Clip")
	float GetReloadMinigameBegin() const;
	UFUNCTION(BlueprintPure, Category = "Clip")
	float GetReloadMinigameEnd() const;
	UFUNCTION(BlueprintPure, Category = "Clip")
	float GetReloadMinigameGracePeriod() const { return ReloadMinigameGracePeriod; }
	UFUNCTION(BlueprintPure, Category = "Clip")
	bool IsReloadMinigameInProgress() const { return ReloadMinigameState == EReloadMinigameState::Pending || ReloadMinigameState == EReloadMinigameState::Active; }
	bool IsReloadMinigameActive() const { return ReloadMinigameState == EReloadMinigameState::Active; }

	// The player pressed reload during the reload.
	void PlayReloadMinigame();
	// Judges the press (or the missed window) on the owning player's machine.
	void EndReloadMinigame();

	UFUNCTION()
	void OwnerReloadStarted(float ReloadTime);
	UFUNCTION()
	void OwnerReloadDone();

	// Granted only while the host's copy is reloading with its minigame pending or active, once
	// per reload, and a success only once the host's reload bar reached the window (less
	// MinigameWindowTolerance: the host's reload starts first, so an honest press finds it
	// there); any other call changes nothing and is logged once a second.
	static constexpr float MinigameWindowTolerance = 0.05f;
	UFUNCTION(Server, Reliable)
	void ServerMinigameSuccess();
	void ServerMinigameSuccess_Implementation();
	UFUNCTION(Server, Reliable)
	void ServerMinigameFail();
	void ServerMinigameFail_Implementation();

	// T plus the owning player's matching cooldown modifiers, at least 0.
	float ModifyCooldown(float Time) const;
	void BroadcastClipStatusChanged() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameBegin = 0.3f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameEnd = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameGracePeriod = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameOvercharge = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameUpgradesDuration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	FText ReloadMinigameUpgradesName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	FGunUpgrades ReloadMinigameUpgrades;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Minigame")
	EReloadMinigameState ReloadMinigameState = EReloadMinigameState::Inactive;

	// While positive the clip reports reloading: the short pause after a successful minigame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Minigame")
	float FakeReloadTimer = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	TSubclassOf<AEffectContainer> ReloadMinigameSuccess;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	TSubclassOf<AEffectContainer> ReloadMinigameFail;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// MaxBullets plus the active clip upgrade's, 0 without a live gun.
	float GetUpgradeMaxBullets() const;
	bool IsOwnerLocallyControlledPlayer() const;

private:
	void RunMinigameSuccess();
	void RunMinigameFail();

	// Why the host refuses a minigame result of the owning player now, or null.
	const TCHAR* FindMinigameRefusal(bool bSuccess) const;
	void LogRefusedMinigame(bool bSuccess, const TCHAR* Why);

	// The host's copy has granted the minigame of the running reload.
	bool bMinigameGrantedThisReload = false;
	FLogRateLimiter RefusedSuccessWarning;
	FLogRateLimiter RefusedFailWarning;
};
