#pragma once

#include "CoreMinimal.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "PlayerMpDowningComponent.generated.h"

class APlayerCharacter;
class APlayerController;

/*
 * The co-op downing of a player character: a death while the partner lives downs the character
 * instead of ending the run, and the partner's revive brings it back. It decides every change of
 * the character's downed state on the authority; the other machines follow the replicated state.
 * Asked before the player's own death handler.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerMpDowningComponent : public UDeathHandlerComponent
{
	GENERATED_BODY()

public:
	UPlayerMpDowningComponent();
	explicit UPlayerMpDowningComponent(const FObjectInitializer& ObjectInitializer);

	// Takes a death that downs the character, on every machine (only the authority changes the state).
	virtual bool HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Reviver starts reviving the owner through its interactor.
	void HandleReviveInteract(APlayerCharacter* Reviver);
	// The one test of a revive of the owner: Reviver is the owner's partner, within reach, the
	// owner is down, and the progress is a fraction.
	bool CanBeRevivedBy(const APlayerCharacter* Reviver, float Progress) const;
	// The locally controlled character's collapse ended: down where it lies.
	void NotifyCollapsed();

	UFUNCTION(BlueprintPure, Category = "Downing")
	APlayerController* GetPlayerController() const;

	// Revive progress a second; a revive takes its inverse in seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float ReviveRate = 0.5f;
	// The farthest a reviver may stand from the downed character.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float ReviveReach = 400.f;
	// How long the collapse and each step of the fade to the safe spot last without their
	// animation and screen fade telling the end.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float CollapseDuration = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Downing")
	float FadeStepDuration = 0.5f;

private:
	APlayerCharacter* GetOwnerCharacter() const;
	void AdvanceDownedSequence(APlayerCharacter& Owner, float DeltaTime);
	void FinishReviveWhenDone(APlayerCharacter& Owner);

	float StateTime = 0.f;
};
