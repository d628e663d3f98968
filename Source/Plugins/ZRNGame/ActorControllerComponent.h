#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ActorControllerComponent.generated.h"

class UActorControllerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorControllerStateChangedSignature, UActorControllerComponent*, Controller);

// The in-house switchboard of an actor's visibility and collision, set under tags so that several
// systems can hide or disable an actor without undoing each other's requests.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UActorControllerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// A hide vote under Tag (bVisible false) or its withdrawal (true). The owner's root component
	// and its children are visible while no tag votes to hide them.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void ModifyVisibilityByTag(FName Tag, bool bVisible);
	// The untagged vote.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void ModifyVisibility(bool bVisible) { ModifyVisibilityByTag(NAME_None, bVisible); }
	// A vote to hide the owner in game under Tag (bHidden true) or its withdrawal (false); the
	// owner is hidden in game while any tag votes for it.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void ModifyHiddenInGameByTag(FName Tag, bool bHidden);
	// A vote to switch the owner's collision off under Tag (bEnabled false) or its withdrawal;
	// the owner collides while no tag votes against it.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void ModifyCollisionEnabledByTag(FName Tag, bool bEnabled);

	// A vote under Tag to hide the owner's primitive components carrying the component tag Tag
	// from their owner's view (bOwnerNoSee true) or its withdrawal; such a component is hidden
	// from its owner while any of its tags holds a vote.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void ModifyOwnerNoSeeByTag(FName Tag, bool bOwnerNoSee);
	UFUNCTION(BlueprintPure, Category = "ActorController")
	bool IsOwnerNoSeeByTag(FName Tag) const { return OwnerNoSeeByTags.Contains(Tag); }

	// Brackets a change of the owner's components (true before, false after): the end, with
	// bRefresh, gives the components the owner has now the combined visibility and collision.
	UFUNCTION(BlueprintCallable, Category = "ActorController")
	void SetComponentsChanging(bool bChanging, bool bRefresh);

	UFUNCTION(BlueprintPure, Category = "ActorController")
	bool IsHiddenByTags() const { return HiddenByTags.Num() > 0; }
	UFUNCTION(BlueprintPure, Category = "ActorController")
	bool IsVisible() const { return !IsHiddenByTags(); }
	UFUNCTION(BlueprintPure, Category = "ActorController")
	bool IsCollisionEnabled() const { return CollisionDisabledByTags.Num() == 0; }
	UFUNCTION(BlueprintPure, Category = "ActorController")
	bool IsHiddenInGameByTags() const { return HiddenInGameByTags.Num() > 0; }

	// Broadcast when the outcome of the votes changes: the owner's visibility, its being hidden in
	// game or its collision.
	UPROPERTY(BlueprintAssignable, Category = "ActorController")
	FActorControllerStateChangedSignature OnStateChanged;
	const TArray<FName>& GetHiddenTags() const { return HiddenByTags; }
	const TArray<FName>& GetCollisionDisabledTags() const { return CollisionDisabledByTags; }

private:
	void ApplyVisibility() const;
	void ApplyHiddenInGame() const;
	void ApplyCollision() const;
	void ApplyOwnerNoSee(FName Tag) const;

	UPROPERTY(Transient)
	TArray<FName> HiddenByTags;
	UPROPERTY(Transient)
	TArray<FName> HiddenInGameByTags;
	UPROPERTY(Transient)
	TArray<FName> CollisionDisabledByTags;
	UPROPERTY(Transient)
	TArray<FName> OwnerNoSeeByTags;
};
