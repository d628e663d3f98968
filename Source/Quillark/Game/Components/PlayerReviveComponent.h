#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Components/PlayerRespawnBaseComponent.h"
#include "PlayerReviveComponent.generated.h"

class UAnimMontage;
class UExtraLifeComponent;
class ULevelGenStreamingFocus;
class UMetaModifierComponent;

/*
 * The extra-life revive: a fatal hit on a player who has an extra life collapses it, waits for
 * the revive location to be streamed in, puts it there and plays it back up. Every peer runs
 * the sequence from the multicast; health, invulnerability and the heal are the authority's,
 * fades and glitches the local player's. A streaming wait that never ends goes on after
 * MaxStreamingWait seconds, so a player is never left frozen and invulnerable.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerReviveComponent : public UPlayerRespawnBaseComponent
{
	GENERATED_BODY()

public:
	UPlayerReviveComponent();
	explicit UPlayerReviveComponent(const FObjectInitializer& ObjectInitializer);

	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;
	virtual bool HandleRevive_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastBeginRevive(UMetaModifierComponent* ReviveModifier, FVector DamageDirection);

	// Called by the revive animation on the local player: back in, or out behind the glitch.
	UFUNCTION(BlueprintCallable, Category = "Revive")
	void BeginGlitchIn();
	UFUNCTION(BlueprintCallable, Category = "Revive")
	void BeginGlitchOut();

	bool IsReviving() const { return ReviveMetaModifierComp != nullptr; }
	bool IsStreamingWaitRunning() const;
	// Tells a running streaming wait to stop waiting for the extra-life object.
	void SkipExtraLifeObjectWait() { bSkipExtraLifeObjectWait = true; }

	UPROPERTY(EditDefaultsOnly, Category = "Revive")
	UAnimMontage* CollapseFrontMontage = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Revive")
	UAnimMontage* ReviveFrontMontage = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Revive")
	UAnimMontage* CollapseBackMontage = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Revive")
	UAnimMontage* ReviveBackMontage = nullptr;
	// Seconds the revive waits for its location before it goes on anyway.
	UPROPERTY(EditDefaultsOnly, Category = "Revive")
	float MaxStreamingWait = 10.f;

	// The extra life being used: set exactly while a revive runs.
	UPROPERTY(Transient)
	UMetaModifierComponent* ReviveMetaModifierComp = nullptr;
	UPROPERTY(Transient)
	ULevelGenStreamingFocus* FocusComp = nullptr;
	UPROPERTY(Transient)
	UAnimMontage* ReviveMontage = nullptr;

private:
	UFUNCTION()
	void ReviveCollapseTimer();
	UFUNCTION()
	void ReviveStreamingTimer();
	UFUNCTION()
	void ReviveProcessTimer();
	UFUNCTION()
	void ReviveFinalizeTimer();

	UExtraLifeComponent* GetExtraLife() const;
	FVector GetReviveLocation() const;
	void HoldReviveLocation();
	void ReleaseReviveLocation();
	bool IsReviveLocationReady() const;
	void TeleportToReviveLocation(APlayerCharacter& Player);
	float PlayMontage(APlayerCharacter& Player, UAnimMontage* Montage) const;
	void SetTimer(FTimerHandle& Handle, void (UPlayerReviveComponent::*Step)(), float Delay, bool bLoop = false, float FirstDelay = -1.f);
	void SetInvulnerabilityRequested(bool bRequested);
	void SetBusy(bool bBusy);
	void SetLocalGlitch(APlayerCharacter& Player, bool bGlitched);

	bool bSkipExtraLifeObjectWait = false;
	bool bInvulnerabilityRequested = false;
	bool bBusy = false;
	bool bRoomCountRaised = false;
	bool bLocalGlitched = false;
	bool bScreenFadedOut = false;
	double StreamingWaitStart = 0.0;
	FTimerHandle CollapseTimerHandle;
	FTimerHandle StreamingTimerHandle;
	FTimerHandle ProcessTimerHandle;
	FTimerHandle FinalizeTimerHandle;
	FTimerHandle FocusReleaseTimerHandle;
};
