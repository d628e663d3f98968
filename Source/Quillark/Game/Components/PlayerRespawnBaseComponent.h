#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "PlayerRespawnBaseComponent.generated.h"

class ACorvainPlayerController;
class APlayerCharacter;
class APlayerController;
class UGameplayEffect;

/*
 * What the player's respawning death handlers (the fall out of the world, the extra-life
 * revive) share: the player is locked down while a sequence runs (no controls, no pause menu)
 * and enemies ignore it for a moment after it is back.
 */
UCLASS(Abstract, ClassGroup = (Corvain))
class QUILLARK_API UPlayerRespawnBaseComponent : public UDeathHandlerComponent
{
	GENERATED_BODY()

public:
	UPlayerRespawnBaseComponent();
	explicit UPlayerRespawnBaseComponent(const FObjectInitializer& ObjectInitializer);

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(BlueprintPure, Category = "Respawn")
	APlayerCharacter* GetPlayerCharacter() const;
	UFUNCTION(BlueprintPure, Category = "Respawn")
	APlayerController* GetPlayerController() const;

	// Ends the lock-down: every control back, the pause menu the component closed open again.
	void ReleasePlayer();
	bool IsInvisibleToEnemies() const { return InvisibilityHandle.AbilityActor.IsValid(); }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Respawn")
	float InvisibleToEnemiesDuration = 2.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Respawn")
	TSubclassOf<UGameplayEffect> InvisibleToEnemiesEffect;

protected:
	// Locks the player down for a sequence: no control, no fire, out of any hazard's hold, and its
	// controller's pause menu closed to it.
	void BeginRespawn();
	// Enemies ignore the player for InvisibleToEnemiesDuration (nothing for 0 or less).
	void ApplyRespawnInvisibility();

private:
	void EndRespawnInvisibility();

	TWeakObjectPtr<ACorvainPlayerController> LockedController;
	FCorvainGameplayEffectHandle InvisibilityHandle;
	FTimerHandle InvisibilityTimer;
};
