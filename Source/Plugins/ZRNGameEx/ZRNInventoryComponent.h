#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "ZRNInventoryComponent.generated.h"

class UZRNInventoryComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FZRNInventoryItemAddedSignature, UZRNInventoryComponent*, Inventory, AActor*, Item);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZRNInventoryChangedSignature, UZRNInventoryComponent*, Inventory);

/*
 * The in-house base of an inventory: the list of item actors it carries (each an actor with a
 * UZRNInventoryItemComponent), replicated to every peer. Items are added on the authority; the
 * list only refers to them, so forgetting it destroys nothing.
 */
UCLASS(Abstract, ClassGroup = (ZRN))
class ZRNGAMEEX_API UZRNInventoryComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UZRNInventoryComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// On the authority: carries the actor (once) and reports the change; nothing for null.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void AddItemByActor(AActor* ItemActor);
	// On the authority: stops carrying the actor (destroying nothing); false when it was not carried.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	bool RemoveItemByActor(AActor* ItemActor);
	// Forgets every carried item; with bDestroyItems the authority also destroys them.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void RemoveAllItems(bool bDestroyItems = false);
	// The resettable component's reset: the inventory carries nothing any more.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	virtual void Reset() override;
	const TArray<AActor*>& GetItems() const { return Items; }
	// How many carried items are of that class or a child of it; 0 for none.
	UFUNCTION(BlueprintPure, Category = "Inventory")
	int32 GetItemCountOfActorClass(TSubclassOf<AActor> ActorClass) const;

	// Raised on the authority after an item joined the list through AddItemByActor.
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FZRNInventoryItemAddedSignature OnItemAdded;

	// Raised with OnRep_Items: whenever the carried list changed, on every peer.
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FZRNInventoryChangedSignature OnInventoryChanged;

	// Runs on clients when the list arrives, and on the authority after each change.
	UFUNCTION()
	virtual void OnRep_Items();

protected:
	// Appends the actor unless it is null or carried already; true when it was added.
	virtual bool AddItemInternal(AActor* ItemActor);

private:
	UPROPERTY(ReplicatedUsing = OnRep_Items, VisibleAnywhere, Category = "Inventory")
	TArray<AActor*> Items;
};
