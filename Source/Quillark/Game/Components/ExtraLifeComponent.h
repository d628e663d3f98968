#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "ExtraLifeComponent.generated.h"

class APlayerCharacter;
class UExtraLifeObjectComponent;
class UMetaModifierComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

// The player's side of an extra-life revive: which meta-modifier pays for it, the placed object
// that takes part, and spending the life (a shared one gets the downed partner up too).
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UExtraLifeComponent();
	explicit UExtraLifeComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The owner's connected meta-modifier that would pay for a revive now, or null (null too
	// while this component is inactive). Each call rolls a chance-granted life afresh.
	UMetaModifierComponent* SelectExtraLifeMetaModifier() const;
	// The steps of one revive, in order. Prepare records who is revived and what pays for it.
	void PrepareExtraLife(AActor* InReviveActor, UMetaModifierComponent* Modifier);
	// Ties the placed object the modifier names (the first begun one of this world with its Guid)
	// and tells content to prepare it. False while no modifier is prepared or its required object
	// is not there yet (the revive asks again); true at once when no object is needed.
	bool FindExtraLifeObject();
	// Starts the object's phase; whether the revive plays its own animation (true without one).
	bool ProcessExtraLife();
	// Announces the spent life wherever it runs (a "Checkpoint" life resets the biome) and counts
	// it where this component has authority.
	void ConsumeExtraLife();

	// The meta-modifier that pays for the pending revive, and the actor it revives.
	UPROPERTY(Transient)
	UMetaModifierComponent* MetaModifierComp = nullptr;
	UPROPERTY(Transient)
	AActor* ReviveActor = nullptr;
	// The staging object once found.
	UPROPERTY(Transient)
	UExtraLifeObjectComponent* ExtraLifeObjectComp = nullptr;

private:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	void AnnounceExtraLife(APlayerCharacter& Player, APlayerCharacter* Partner, UMetaModifierComponent& Modifier);
	void RevivePartner(APlayerCharacter& Partner, float Health);
	void UseExtraLifeOnce(UMetaModifierComponent& Modifier);
	void UsePartnerCheckpoint(APlayerCharacter& Partner);
	UExtraLifeObjectComponent* FindStagingObject(const UMetaModifierComponent& Modifier) const;
	void GetCandidateModifiers(TArray<UMetaModifierComponent*>& OutModifiers) const;
};
