#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/PlayerRespawnBaseComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerFellOutOfWorldComponent.generated.h"

class UAkAudioEvent;
class UDamageType;
class UDeathSystemComponent;
class UGameplayEffect;
class UHealthComponent;

UENUM(BlueprintType)
enum class EFellOutOfWorldState : uint8
{
	None = 0,
	Preprocess = 1,
	Process = 2,
	Postprocess = 3,
	Completed = 4,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FFellOutOfWorldPhaseSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerFellOutOfWorldStateChangedSignature, EFellOutOfWorldState, NewState);

/*
 * The player's fall out of the world: the fall hurts, the screen fades, and after three timed
 * phases (counted in real seconds) the player is back at its last safe location facing the place
 * of the fall, carries on, is downed there (co-op, its partner alive) or dies (the fall killed
 * it and nobody is left). Every machine runs the sequence from the host's multicast; the fall's
 * damage is dealt once, by the machine that decides the player's hits.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerFellOutOfWorldComponent : public UPlayerRespawnBaseComponent
{
	GENERATED_BODY()

public:
	UPlayerFellOutOfWorldComponent();
	explicit UPlayerFellOutOfWorldComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// Takes the death the fall's own damage caused.
	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;

	// The character fell out of the world; ignored while a fall is handled, for a dead player,
	// during a restart or a biome boot.
	UFUNCTION()
	void FellOutOfWorld(const UDamageType* DamageType);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastPreprocessFellOutOfWorld(int32 DamageEventId);
	void MulticastPreprocessFellOutOfWorld_Implementation(int32 DamageEventId);

	// The owning client tells the host which event its fall damage carries, so that the host
	// knows the death that damage causes. Taken only during the client's own fall, once.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetSentDamageEventId(int32 NewSentDamageEventId);
	void Server_SetSentDamageEventId_Implementation(int32 NewSentDamageEventId);
	bool Server_SetSentDamageEventId_Validate(int32 NewSentDamageEventId) { return true; }

	// On the host: whether Reported, a client's hit on its own player Owner, is the damage of the
	// fall the host runs for it (the id the client named for it, its type); OutFall is then that
	// damage with the host's own figures.
	static bool MakeHostFallDamage(const AActor* Owner, const FCorvainDamageEvent& Reported, FCorvainDamageEvent& OutFall);

	UFUNCTION(BlueprintPure, Category = "FellOutOfWorld")
	bool IsHandlingFall() const { return FellState != EFellOutOfWorldState::None; }
	bool IsIdle() const { return !IsHandlingFall(); }
	EFellOutOfWorldState GetState() const { return FellState; }
	bool DiedFromFall() const { return bFallWasFatal; }
	int32 GetSentDamageEventId() const { return SentDamageEventId; }

	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldStart;
	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldTeleported;
	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldComplete;
	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FPlayerFellOutOfWorldStateChangedSignature OnFellOutOfWorldStateChanged;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float InvulnerabilityDuration = 0.4f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float ImmobilityDuration = 0.12f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float FellOutOfWorldDamage = 0.7f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	TSubclassOf<UGameplayEffect> FellOutOfWorldGameplayEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float PreprocessDuration = 2.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float ProcessDuration = 0.36f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float PostprocessDuration = 0.12f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float FadeOutDelay = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float FadeOutDuration = 0.8f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	float FadeInDuration = 1.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	UAkAudioEvent* FellAudio = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FellOutOfWorld")
	UAkAudioEvent* FallingDeathAudioVO = nullptr;
	UPROPERTY(Transient)
	UHealthComponent* HealthComponent = nullptr;
	UPROPERTY(Transient)
	UDeathSystemComponent* DeathSystemComponent = nullptr;

private:
	void SetFallState(EFellOutOfWorldState NewState);
	void DealFallDamage(APlayerCharacter& Player, int32 DamageEventId);
	FCorvainDamageEvent MakeFallDamage(APlayerCharacter& Player) const;
	void PresentFallLocally(APlayerCharacter& Player);
	void TeleportStep();
	void ReturnToSafeLocation(APlayerCharacter& Player);
	void FinishFall();
	void PopFallTimeDilation();
	// Gives a partner's copy glitched out by the fall its normal look back.
	void EndRemoteGlitch(APlayerCharacter* Player);
	bool IsPartnerAlive(APlayerCharacter& Player) const;

	EFellOutOfWorldState FellState = EFellOutOfWorldState::None;
	FVector FallLocation = FVector::ZeroVector;
	FRotator FallRotation = FRotator::ZeroRotator;
	FCorvainDamageEvent FatalDamageEvent{ForceInit};
	bool bFallWasFatal = false;
	int32 SentDamageEventId = -1;
	// The id the host's multicast named; a client's own id is taken once in its place.
	int32 MulticastDamageEventId = -1;
	FCorvainGameplayEffectHandle FellEffectHandle;
	float PhaseTime = 0.f;
	bool bScreenFadedOut = false;
	bool bFadedOnClient = false;
	bool bRespawnStarted = false;
	bool bRemoteGlitched = false;
	int32 TimeDilationId = -1;
	FLogRateLimiter RefusedEventIdWarning;
};
