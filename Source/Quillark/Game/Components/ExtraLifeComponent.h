#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ExtraLifeComponent.generated.h"

class APlayerCharacter;
class UExtraLifeObjectComponent;
class UMetaModifierComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

// Holds the player's extra lives, spent instead of dying.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UExtraLifeComponent() { bAutoActivate = true; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Before an extra-life revive: links the placed object that stages the pending extra life
	// (the first begun one of this world whose Guid the meta-modifier names) and tells content
	// to prepare it. False while no meta-modifier is pending or its required object is not
	// there yet (the revive asks again); true at once when the extra life needs no object.
	bool PrepareExtraLifeObject();

	// The owner's meta-modifier that would pay for a revive now, or null (null too while this
	// component is inactive). A modifier whose extra lives ran out rolls its probability afresh
	// at each call.
	UMetaModifierComponent* SelectExtraLifeMetaModifier() const;
	// The revive's steps: it begins paid by Modifier; the staged object's say whether the revive
	// plays its own animation (true without an object); at the end the life is announced on
	// every machine (a "Checkpoint" life resets the biome) and used once on the host.
	void StartExtraLife(UMetaModifierComponent* Modifier, UObject* InReviveActor);
	bool ProcessExtraLife();
	void ConsumeExtraLife();

	// The meta-modifier that pays for the pending revive, and the actor it revives.
	UPROPERTY(Transient)
	UMetaModifierComponent* MetaModifierComp = nullptr;
	UPROPERTY(Transient)
	UObject* ReviveActor = nullptr;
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
};
