#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/ThingDestructionTypes.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Components/DEPRECATED_HookShotCollectible.h"
#include "Game/Components/InventoryCollectible.h"
#include "Game/Components/SkillNodeCollectible.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Loot/LootResult.h"
#include "Game/Progression/ProgressionLockComponent.h"
#include "Game/Progression/ProgressionLockableComponent.h"
#include "Game/Progression/ProgressionLockSettings.h"
#include "GameFramework/GameMode.h"
#include "UI/HUDLabelWidget.h"
#include "PickupTestTypes.generated.h"

// The game's instance with a save game a test may take away, and nothing of the game's start-up.
UCLASS()
class UPickupTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
	void DropSaveGame() { SaveGame = nullptr; }
	// The collectible and loot managers, as the game's start-up makes them, without loading.
	void CreatePickupManagers();
};

// The game's controller, state and player character (with its own interaction manager).
UCLASS()
class APickupTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	APickupTestGameMode();
};

// A pickup that writes down each step of its collection as it happens: the hooks it overrides
// and the events it listens to on itself and on its collector.
UCLASS()
class APickupTestToken : public ACollectibleBase
{
	GENERATED_BODY()

public:
	APickupTestToken();

	// Listens to the collector's item-collected event as well.
	void Watch(APlayerCharacter* Collector);

	UFUNCTION()
	void HeardCollect(ACollectibleBase* Collectible, AActor* Interactor) { Steps.Add(TEXT("OnCollect")); }
	UFUNCTION()
	void HeardFirstCollect(ACollectibleBase* Collectible, AActor* Interactor) { Steps.Add(TEXT("OnFirstCollect")); }
	UFUNCTION()
	void HeardItemCollected(ACollectibleBase* Item, bool bManually)
	{
		if (Item == this)
		{
			Steps.Add(bManually ? TEXT("OnItemCollected(manually)") : TEXT("OnItemCollected"));
		}
	}

	TArray<FString> Steps;

protected:
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override { Steps.Add(TEXT("OnCollected")); }
	virtual void FirstCollection_Implementation(APlayerCharacter* Collector) override { Steps.Add(TEXT("FirstCollection")); }
	virtual void CollectedVisuals_Implementation(APlayerCharacter* Collector, bool bManually) override;
};

class UConsumableComponent;
class UInventory;
class ULootManager;

// Writes down the counter and item events of an inventory it watches, as "money 5 +2",
// "key 5 5 +2", "used 2 1", "pending APickupTestGem", "unlocked APickupTestGem"...
UCLASS()
class UInventoryEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UInventory* Inventory);

	UFUNCTION()
	void MoneyChanged(int32 Money, int32 Delta) { Events.Add(FString::Printf(TEXT("money %d %+d"), Money, Delta)); }
	UFUNCTION()
	void KeyChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta) { Events.Add(FString::Printf(TEXT("key %d %d %+d"), static_cast<int32>(KeyType), Amount, Delta)); }
	UFUNCTION()
	void KeyUsed(EInventoryKeyType KeyType, int32 Amount) { Events.Add(FString::Printf(TEXT("used %d %d"), static_cast<int32>(KeyType), Amount)); }
	UFUNCTION()
	void UnlockCollected(FName ItemClassName) { Events.Add(TEXT("pending ") + ItemClassName.ToString()); }
	UFUNCTION()
	void UnlockApplied(TSubclassOf<ACollectibleBase> ItemClass) { Events.Add(TEXT("unlocked ") + GetNameSafe(ItemClass.Get())); }
	UFUNCTION()
	void UnlocksRemoved() { Events.Add(TEXT("none pending")); }
	UFUNCTION()
	void XrayCollected(TSubclassOf<ACollectibleBase> ItemClass) { Events.Add(TEXT("x-ray ") + GetNameSafe(ItemClass.Get())); }
	UFUNCTION()
	void HookShotEnabled(bool bEnabledDuringGameplay) { Events.Add(TEXT("hook shot")); }

	TArray<FString> Events;
};

// The collectible registry with classes a test registers by hand.
UCLASS()
class UTestCollectibleManager : public UCollectibleManager
{
	GENERATED_BODY()

public:
	void Register(UClass* Class) { Collectibles.Add(Class->GetFName(), Class); }
};

// Three more pickup classes for the loot tables; the child counts as one of its parent.
UCLASS()
class APickupTestGem : public APickupTestToken
{
	GENERATED_BODY()
};

UCLASS()
class APickupTestRelic : public APickupTestToken
{
	GENERATED_BODY()
};

UCLASS()
class APickupTestRelicChild : public APickupTestRelic
{
	GENERATED_BODY()
};

// Writes down an inventory's reports of removed meta-modifiers: "lifted Lame, still cursed 0",
// "removed Gift".
UCLASS()
class UMetaModifierRemovalRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void CurseLifted(FName CodeName, bool bStillCursed) { Events.Add(FString::Printf(TEXT("lifted %s, still cursed %d"), *CodeName.ToString(), bStillCursed ? 1 : 0)); }
	UFUNCTION()
	void ArtefactRemoved(FName CodeName) { Events.Add(TEXT("removed ") + CodeName.ToString()); }

	TArray<FString> Events;
};

// Writes down a connection's set events with the number of valid modifiers it then holds:
// "connections 2", "modifiers 2".
UCLASS()
class UMetaModifierConnectionRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(class UMetaModifierConnectionComponent* Connection);

	UFUNCTION()
	void ConnectionsChanged(UMetaModifierConnectionComponent* Connection);
	UFUNCTION()
	void ModifiersChanged(UMetaModifierConnectionComponent* Connection);

	TArray<FString> Events;
};

// An actor an inventory carries.
UCLASS()
class APickupTestItem : public AActor
{
	GENERATED_BODY()

public:
	APickupTestItem();

	// Held as content's items hold theirs, so the class default keeps it.
	UPROPERTY()
	UActorComponent* ItemComponent = nullptr;
};

// A carried item that can be used up.
UCLASS()
class APickupTestConsumable : public APickupTestItem
{
	GENERATED_BODY()

public:
	APickupTestConsumable();

	UPROPERTY()
	UConsumableComponent* Consumable = nullptr;
};

// Writes down each completion of an asynchronous loot decision.
UCLASS()
class ULootDecisionRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Completed(ULootManager* LootManager, bool bSuccess, const FLootResult& LootResult)
	{
		Results.Add(FString::Printf(TEXT("%s %s %s"), LootManager != nullptr ? TEXT("manager") : TEXT("none"), bSuccess ? TEXT("ok") : TEXT("failed"),
			*LootResult.ActorClassName.ToString()));
	}

	TArray<FString> Results;
};

// An artefact pickup whose class name is the code name of the parasite it stands for.
UCLASS()
class APickupTestLeech : public AArtefactCollectible
{
	GENERATED_BODY()

public:
	APickupTestLeech();
};

// Artefact pickups that draw their parasite: any, or one for the right arm.
UCLASS()
class APickupTestRandomParasite : public APickupTestLeech
{
	GENERATED_BODY()

public:
	APickupTestRandomParasite() { ArtefactName = RandomParasiteName; }
};

UCLASS()
class APickupTestIntroParasite : public APickupTestLeech
{
	GENERATED_BODY()

public:
	APickupTestIntroParasite() { ArtefactName = RandomParasiteIntroName; }
};

// The skill node "Dash" as a pickup.
UCLASS()
class APickupTestDashNode : public ASkillNodeCollectible
{
	GENERATED_BODY()

public:
	APickupTestDashNode();
};

// An old hook-shot pickup with a modifier of its own to hand over.
UCLASS()
class APickupTestHookShot : public ADEPRECATED_HookShotCollectible
{
	GENERATED_BODY()

public:
	APickupTestHookShot();

	UPROPERTY()
	UMetaModifierComponent* Grip = nullptr;
};

// An ability a pickup gives.
UCLASS()
class UPickupTestAbility : public UGameplayAbility_Corvain
{
	GENERATED_BODY()
};

// An inventory pickup of the test item that shows its blocked prompt.
UCLASS()
class APickupTestPocketItem : public AInventoryCollectible
{
	GENERATED_BODY()

public:
	APickupTestPocketItem();

	FText BlockedPrompt(APlayerCharacter* Collector)
	{
		FText Prompt = TextPrompt;
		UpdateBlockedPrompt(Collector, Prompt);
		return Prompt;
	}
};

// Writes down the consumable nominations a controller broadcasts: "in item", "out none".
UCLASS()
class UNominationRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Nominated(bool bInRange, AActor* ItemActor) { Events.Add(FString::Printf(TEXT("%s %s"), bInRange ? TEXT("in") : TEXT("out"), ItemActor != nullptr ? TEXT("item") : TEXT("none"))); }

	TArray<FString> Events;
};

// A gathering handler that adds its listed actors to the asking lock's group, in order.
UCLASS()
class UPickupTestGatherer : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Gather(UProgressionLockableComponent* Lockable, UProgressionLockComponent* Lock)
	{
		for (AActor* Actor : Adds)
		{
			Lock->AddProgressionActor(Actor);
		}
	}

	UPROPERTY()
	TArray<AActor*> Adds;
};

// Lock settings that write down each material request.
UCLASS()
class UPickupTestLockSettings : public UProgressionLockSettings
{
	GENERATED_BODY()

public:
	virtual void ModifyMaterial_Implementation(FName Flag, bool bLocked, UMaterialInstanceDynamic* Material) const override
	{
		Requests.Add(FString::Printf(TEXT("%s %d"), *Flag.ToString(), bLocked ? 1 : 0));
	}

	static inline TArray<FString> Requests;
};

// Hears what a thing-destruction component tells its owning client.
UCLASS()
class UThingDestructionTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleDestroyed(const FInventoryThingDestruction& Destruction) { Heard.Add(Destruction); }

	TArray<FInventoryThingDestruction> Heard;
};

// Label content keeping the details its label handed over.
UCLASS()
class UPickupTestLabelContent : public UHUDLabelWidget
{
	GENERATED_BODY()

public:
	virtual void SetupLabel(const FHUDDetailsData& InDetails) override { Details = InDetails; }

	FHUDDetailsData Details;
};
