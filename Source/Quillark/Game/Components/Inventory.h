#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InventorySaveData.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "Inventory.generated.h"

class APlayerCharacter;
class UGameplayAbility;
class UInventory;
class UMetaModifierOwnerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInventoryCursesFullSignature, UInventory*, Inventory);

// The player's items, money and keys, and the questions about the meta-modifiers it holds.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInventory : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	// The owner's meta-modifier owner draws a random curse for it.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void ApplyCurse();

	// Whether the owner can take one more curse. A modifier that removes curses absorbs it (one
	// activation used, the answer false); otherwise the player takes curses up to
	// CurseCountMax, challenge modifiers not counted, and a full player announces it.
	bool CanAcceptCurse();

	// The owner holds a curse.
	UFUNCTION(BlueprintPure, Category = "Inventory")
	bool IsCursed() const;

	// The money the player carries; none until the economy keeps it here.
	UFUNCTION(BlueprintPure, Category = "Inventory")
	int32 GetMoney() const { return 0; }

	// A curse was refused because the player holds as many as it can.
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FInventoryCursesFullSignature OnInventoryCursesFull;

	// Records a learned ability with its level, always through the server.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void SaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);

	// Keeps the class name with its level in SaveData: an entry per class, its level updated;
	// classes that are no gameplay abilities are ignored.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);
	void ServerSaveAbility_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);
	bool ServerSaveAbility_Validate(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) { return true; }
	// Whether the owner's player was granted the ability at that level (always for the host's own).
	bool IsGrantedToOwner(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const;

	// The persistent inventory record of this player.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Inventory")
	FInventorySaveData SaveData;

protected:
	// The most curses a player holds at once.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Inventory")
	int32 CurseCountMax = 4;

private:
	UFUNCTION()
	void HandleCanSpawnMetaModifier(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName);

	UPROPERTY(Transient)
	APlayerCharacter* CachedOwnerPlayer = nullptr;

	UPROPERTY(Transient)
	UMetaModifierOwnerComponent* MetaModifierOwnerComponent = nullptr;

	FLogRateLimiter RefusedAbilityWarning;
};
