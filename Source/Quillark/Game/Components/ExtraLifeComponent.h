#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ExtraLifeComponent.generated.h"

class UExtraLifeObjectComponent;
class UMetaModifierComponent;

// Holds the player's extra lives, spent instead of dying.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Before an extra-life revive: links the placed object that stages the pending extra life
	// (the first begun one of this world whose Guid the meta-modifier names) and tells content
	// to prepare it. False while no meta-modifier is pending or its required object is not
	// there yet (the revive asks again); true at once when the extra life needs no object.
	bool PrepareExtraLifeObject();

	// The meta-modifier that pays for the pending revive, and the actor it revives.
	UPROPERTY(Transient)
	UMetaModifierComponent* MetaModifierComp = nullptr;
	UPROPERTY(Transient)
	UObject* ReviveActor = nullptr;
	// The staging object once found.
	UPROPERTY(Transient)
	UExtraLifeObjectComponent* ExtraLifeObjectComp = nullptr;

private:
	UExtraLifeObjectComponent* FindStagingObject(const UMetaModifierComponent& Modifier) const;
};
