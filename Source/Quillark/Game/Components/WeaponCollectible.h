#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/WeaponCollectibleMetaModifier.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/WeaponTypes.h"
#include "Templates/SubclassOf.h"
#include "WeaponCollectible.generated.h"

class APlayerGun;
class APlayerWeapon;
class UDiscoverableComponent;
class UInventory;
class UMetaModifierComponent;
struct FWeaponMetaModifierSpawnInfo;

// How many weapon objects a pickup keeps; one per pickup is the only behaviour.
UENUM(BlueprintType)
enum class EWeaponSpawnPolicy : uint8
{
	Singleton = 0,
	TODO_ForEachPlayer = 1,
	TODO_Persistent = 2,
};

/*
 * A weapon lying in the world. Where it has authority it rolls the weapon's traits and resolved
 * spawn arguments once, and spawns the weapon (the weapon object) hidden and attached to itself,
 * so that the prompt and label show the real weapon before anyone takes it. The weapon object is
 * set up for one player at a time; in co-op the other player may once have it made again for
 * themselves (the secondary interaction), with the same traits and values. Collecting hands the
 * weapon object to the collector's weapon swap, on the host.
 *
 * Split by topic: WeaponCollectible.cpp (life, focus, collection, the claim, texts),
 * WeaponCollectibleRoll.cpp (rolling traits and spawn arguments, upgrade slots).
 */
UCLASS(Blueprintable)
class QUILLARK_API AWeaponCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AWeaponCollectible();
	explicit AWeaponCollectible(const FObjectInitializer& ObjectInitializer);

	// Trait placeholders: each asks the roll for a random trait of its family. Their order is
	// the order the roll tests them in, and their index selects the family's type.
	static const FName Random_MetaModifierName;
	static const FName Random_Pos_Free_MetaModifierName;
	static const FName Random_Neg_Free_MetaModifierName;
	static const FName Random_Pos_Req_MetaModifierName;
	static const FName Random_Neg_Req_MetaModifierName;
	static const FName Random_Pos_Req_Shop_MetaModifierName;
	static const FName Random_Neg_Req_Shop_MetaModifierName;
	static const FName Random_Pos_Free_Shop_MetaModifierName;
	static const FName Random_Neg_Free_Shop_MetaModifierName;
	static const FName None_MetaModifierName;
	static constexpr int32 PlaceholderCount = 9;
	// The most placeholders one "ModCount" argument adds: a larger count is bad data.
	static constexpr int32 MaxRolledTraits = 64;
	// The placeholder's index, or INDEX_NONE for a concrete code name.
	static int32 GetPlaceholderIndex(FName CodeName);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void PostInitializeComponents() override;
	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
	virtual void OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void OnCollectibleLoseFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void HandleGetInteractArgs(AController* InteractingController) override;

	// ---- Rolling (WeaponCollectibleRoll.cpp)

	// Resolves the weapon class's template spawn arguments at Progress into OutSpawnArgs (left as
	// it was without a template), forces a slot count of 0 or more into "UpgradeSlots[0]".
	// "Slots", adds placeholders from the "ModCount" arguments to an empty trait list, and turns
	// every trait into a concrete one with resolved values: placeholders drawn by weight from
	// the family (shop or not) the flag picks, a trait never twice, tags blocking the traits
	// after them and required partners added. Traits that cannot stay are removed (the last
	// trait moves into the hole), so the order may change.
	static void GetSpawnArgs(TArray<FSpawnArg>& OutSpawnArgs, TArray<FWeaponCollectibleMetaModifier>& InOutMetaModifiers,
		TSubclassOf<APlayerWeapon> WeaponClass, int32 InUpgradeSlots, float Progress, bool bShop);

	// The slot count of each upgrade-slot group: the weapon object's own groups, or, without
	// one, the class default's groups as the spawn arguments' "UpgradeSlots[i]" set them.
	static void GetUpgradeSlots(TArray<int32>& OutSlots, const TArray<FSpawnArg>& SpawnArgs, const APlayerWeapon* InWeaponObject,
		TSubclassOf<APlayerWeapon> InWeaponClass);

	// ---- The weapon object

	// Makes (or sets up) the weapon object for the player, where the pickup has authority and
	// while it is not collected; false otherwise.
	bool TrySpawnWeaponObject(APlayerCharacter* PlayerCharacter);
	// Why the host refuses a client's request to make or set up the weapon object for Player
	// (null: it takes it): only the sender's own pawn, within the pickup's reach, while the pickup
	// is uncollected and its weapon object is not set up for a player yet.
	const TCHAR* FindClientSpawnRequestRefusal(const APlayerCharacter* Player, const APawn* SenderPawn) const;

	TSubclassOf<APlayerWeapon> GetWeaponClass() const { return WeaponClass; }
	bool ShouldDestroyExistingWeaponWhenCollected() const { return bDestroyExistingWeaponWhenCollected; }
	// The category of the weapon object, else of the class default, else the main weapon.
	EWeaponCategory GetOfferedWeaponCategory() const;

	// ---- Blueprint queries

	UFUNCTION(BlueprintCallable, Category = "Collectible")
	static FWeaponMetaModifierData GetModByCodeName(const FName& CodeName);

	UFUNCTION(BlueprintPure, Category = "Collectible")
	void GetModsOfTypes(TArray<FWeaponMetaModifierData>& OutDatas, TSet<EMetaModifierType> InTypes, APawn* PlayerCharacter) const;

	UFUNCTION(BlueprintPure, Category = "Collectible")
	int32 GetUpgradeSlotCount() const;

	UFUNCTION(BlueprintPure, Category = "Collectible")
	float GetWeaponPower(APlayerCharacter* Player) const;

	UFUNCTION()
	void OnRep_WeaponObject();

	// ---- Reflected state, in declaration order

	// The weapon this pickup spawned, hidden and attached to it until a player takes it.
	UPROPERTY(ReplicatedUsing = OnRep_WeaponObject, VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	APlayerWeapon* WeaponObject = nullptr;

	// Set by content; the pickup's own code does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	FName SpawnProfile;

	// The weapon's traits.
	UPROPERTY(EditInstanceOnly, BlueprintReadOnly, Category = "Collectible")
	TArray<FWeaponCollectibleMetaModifier> MetaModifiers;

	// Forced into the weapon's resolved spawn arguments when 0 or more.
	UPROPERTY(EditInstanceOnly, Category = "Collectible")
	int32 UpgradeSlots = -1;

	// The weapon's resolved spawn arguments; rolled once, while empty.
	UPROPERTY()
	TArray<FSpawnArg> WeaponSpawnArgs;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	TSubclassOf<APlayerWeapon> WeaponClass;

	UPROPERTY(EditDefaultsOnly, Category = "Collectible")
	EWeaponSpawnPolicy WeaponSpawnPolicy = EWeaponSpawnPolicy::Singleton;

	// Read by the player's weapon swap from the class default: the replaced weapon is destroyed
	// instead of dropped.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	bool bDestroyExistingWeaponWhenCollected = false;

	// The hold asked of a player whose weapon of the same category has no free upgrade slot.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	float CollectionDelayWhenCurrentWeaponIsFullyUpgraded = 1.f;

protected:
	// Draws one trait by weight among the entries of the weapon mods not excluded by name or
	// type and not disabled for the class; None and null when there is none. One draw of the
	// process-wide rand() per call, also without candidates.
	static void GetRandomMetaModifier(TSubclassOf<APlayerWeapon> InWeaponClass, const TSet<FName>& ExcludedCodeNames,
		const TSet<EMetaModifierType>& ExcludedTypes, FName& OutCodeName, const FWeaponMetaModifierSpawnInfo*& OutInfo);

	// Sets the weapon object up for the player, or makes it (rolling first when nothing is
	// rolled yet) hidden and attached, with the rolled traits as its meta-modifiers.
	void SpawnWeaponObjectForPlayer(APlayerCharacter* PlayerCharacter, bool bRerolled);

	// The co-op claim: the other player has the weapon object made again for themselves, once.
	UFUNCTION()
	void SecondaryInteract(AController* InteractingController);

	virtual void SendAnalyticsEvent(APlayerCharacter* Collector) override;

private:
	// A live class of a player weapon.
	static bool IsPlayerWeaponClass(const UClass* Class);

	UFUNCTION()
	void HandleDiscovery(UDiscoverableComponent* Discoverable, APawn* DiscoveryPawn);

	UFUNCTION()
	void OnPlayerMainWeaponChanged(APlayerGun* NewGun, APlayerGun* OldGun);

	// Unlocks the "_Improved_C" and "_Shop_C" variants of this pickup's class that exist.
	void UnlockWeaponVariants(UInventory* Inventory) const;
	// What the claim asks of the weapon object and the claimant.
	bool IsClaimableBy(const APlayerCharacter* Player) const;
	// Temporary meta-modifier components for the traits, as the weapon would carry them.
	void MakeTraitComponents(TArray<UMetaModifierComponent*>& OutComponents) const;
};
