#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Templates/SubclassOf.h"
#include "ReloadMinigameComponent.generated.h"

class AEffectContainer;
class UReloadMinigameComponent;

UENUM(BlueprintType)
enum class EReloadMinigameState_Internal : uint8
{
	Inactive = 0,
	Pending = 1,
	Active = 2,
};

// Where the reload bar stands against the window.
UENUM(BlueprintType)
enum class EMinigameProgressState : uint8
{
	NONE = 0,
	PREZONE = 1,
	ATZONE = 2,
	POSTZONE = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FReloadMinigameNotify, UReloadMinigameComponent*, Minigame);

/*
 * The active-reload minigame that content drives on a player's gun: StartMinigame as a reload
 * begins, PlayMinigame for the player's press (inside the window of the reload bar it succeeds,
 * past the grace fraction outside it fails), StopMinigame to fail and TriggerMinigameSuccess to
 * succeed. A success reloads at once with overcharge, may grant a timed upgrade, holds fire back
 * for a moment and counts towards the five-in-a-row trophy. The state is each machine's own: on
 * a client the reload and the upgrade are the host's to grant, so a success asks the clip's
 * server call, which the host checks against its own reload bar.
 */
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UReloadMinigameComponent : public UGunComponent
{
	GENERATED_BODY()

public:
	UReloadMinigameComponent();

	static const FName NAME_AdrenalineUpgrade;
	static constexpr int32 TrophyStreak = 5;

	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void StartMinigame();
	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void PlayMinigame();
	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void StopMinigame();
	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void TriggerMinigameSuccess();

	// The window as fractions of the reload bar, widened by adrenaline and proficiency.
	UFUNCTION(BlueprintPure, Category = "Minigame")
	float GetReloadMinigameBegin() const;
	UFUNCTION(BlueprintPure, Category = "Minigame")
	float GetReloadMinigameEnd() const;
	UFUNCTION(BlueprintPure, Category = "Minigame")
	float GetReloadMinigameBaseBegin() const { return ReloadMinigameBegin; }
	UFUNCTION(BlueprintPure, Category = "Minigame")
	float GetReloadMinigameBaseEnd() const { return ReloadMinigameEnd; }
	UFUNCTION(BlueprintPure, Category = "Minigame")
	float GetReloadMinigameGracePeriod() const { return ReloadMinigameGracePeriod; }
	UFUNCTION(BlueprintPure, Category = "Minigame")
	bool IsReloadMinigameInProgress() const { return ReloadMinigameState != EReloadMinigameState_Internal::Inactive; }
	UFUNCTION(BlueprintPure, Category = "Minigame")
	bool AreReloadMinigameUpgradesActive() const;
	UFUNCTION(BlueprintPure, Category = "Minigame")
	EMinigameProgressState GetMinigameProgressState() const;

	virtual bool CheckIfReadyToFire_Implementation() override { return CurrentDelayAfterMinigame <= 0.f; }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(BlueprintAssignable, Category = "Minigame")
	FReloadMinigameNotify OnSucceed;

	UPROPERTY(BlueprintAssignable, Category = "Minigame")
	FReloadMinigameNotify OnFailed;

	UPROPERTY(BlueprintReadOnly, Category = "Minigame")
	EReloadMinigameState_Internal ReloadMinigameState = EReloadMinigameState_Internal::Inactive;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameBegin = 0.3f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameEnd = 0.5f;

	// A press outside the window below this fraction of the bar is ignored rather than failed.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameGracePeriod = 0.f;

	// The clip is refilled to 1 + this on success.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameOvercharge = 0.2f;

	// Seconds of the upgrade a success grants; 0 or less grants none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float ReloadMinigameUpgradesDuration = 0.f;

	// When set, the upgrade needs this feature for the owner.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	FName ReloadMinigameUpgradesFeatureFlag;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	FText ReloadMinigameUpgradesName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	FGunUpgrades ReloadMinigameUpgrades;

	// Seconds the gun holds fire after a success.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	float FiringDelayAfterMinigame = 0.2f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Minigame")
	float CurrentDelayAfterMinigame = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	TSubclassOf<AEffectContainer> ReloadMinigameSuccess;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minigame")
	TSubclassOf<AEffectContainer> ReloadMinigameFail;

protected:
	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void MinigameSuccess();
	UFUNCTION(BlueprintCallable, Category = "Minigame")
	void MinigameFail();

private:
	bool HasAdrenalineWindow() const;
	// What a success changes of the weapon: the host's own, a client's through the clip's guard.
	void GrantSuccess();
	void CountSuccess();
	void SpawnEffect(UClass* EffectClass) const;
};
