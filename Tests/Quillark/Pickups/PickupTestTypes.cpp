#include "PickupTestTypes.h"

#include "ZRNInventoryItemComponent.h"

#include "Components/SphereComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

void UPickupTestGameInstance::Init()
{
	UGameInstance::Init();
	// Made anew in each Init with the instance as its outer, so two peers in one process do not
	// share a save.
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

// Init does not call this, so an instance has neither of these managers from this class until it
// is called.
void UPickupTestGameInstance::CreatePickupManagers()
{
	CollectibleManager = NewObject<UTestCollectibleManager>(this);
	LootManager = NewObject<ULootManager>(this);
}

APickupTestGameMode::APickupTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

APickupTestToken::APickupTestToken()
{
	// Stays where it is put: there is no floor in the test world.
	Collision->SetSimulatePhysics(false);
	OnCollect.AddDynamic(this, &APickupTestToken::HeardCollect);
	OnFirstCollect.AddDynamic(this, &APickupTestToken::HeardFirstCollect);
}

void APickupTestToken::Watch(APlayerCharacter* Collector)
{
	// Added as unique, so watching the same collector twice still records each collected item
	// once.
	Collector->OnItemCollected.AddUniqueDynamic(this, &APickupTestToken::HeardItemCollected);
}

void APickupTestToken::CollectedVisuals_Implementation(APlayerCharacter* Collector, bool bManually)
{
	// Noted before the base runs, so this entry precedes whatever the base implementation causes
	// to be recorded.
	Steps.Add(TEXT("CollectedVisuals"));
	Super::CollectedVisuals_Implementation(Collector, bManually);
}

// Meant to be called once per inventory: AddDynamic, unlike AddUniqueDynamic, does not filter out
// a repeated binding.
void UInventoryEventRecorder::Watch(UInventory* Inventory)
{
	Inventory->OnMoneyAmountChanged.AddDynamic(this, &UInventoryEventRecorder::MoneyChanged);
	Inventory->OnKeyAmountChanged.AddDynamic(this, &UInventoryEventRecorder::KeyChanged);
	Inventory->OnKeyUsed.AddDynamic(this, &UInventoryEventRecorder::KeyUsed);
	Inventory->OnUnlockItemCollected.AddDynamic(this, &UInventoryEventRecorder::UnlockCollected);
	Inventory->OnUnlockItemApplied.AddDynamic(this, &UInventoryEventRecorder::UnlockApplied);
	Inventory->OnUnlockItemsRemoved.AddDynamic(this, &UInventoryEventRecorder::UnlocksRemoved);
	Inventory->OnXrayCollected.AddDynamic(this, &UInventoryEventRecorder::XrayCollected);
	Inventory->OnHookShotEnabled.AddDynamic(this, &UInventoryEventRecorder::HookShotEnabled);
}

APickupTestItem::APickupTestItem()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	ItemComponent = CreateDefaultSubobject<UZRNInventoryItemComponent>(TEXT("Item"));
}

APickupTestConsumable::APickupTestConsumable()
{
	Consumable = CreateDefaultSubobject<UConsumableComponent>(TEXT("Consumable"));
}

APickupTestLeech::APickupTestLeech()
{
	Collision->SetSimulatePhysics(false);
}

APickupTestDashNode::APickupTestDashNode()
{
	Collision->SetSimulatePhysics(false);
	SkillNode = TEXT("Dash");
}

APickupTestHookShot::APickupTestHookShot()
{
	Collision->SetSimulatePhysics(false);
	// The modifier is a default subobject, so each spawned hook shot brings its own, with its name
	// and a speed multiplier other than 1 already set.
	Grip = CreateDefaultSubobject<UMetaModifierComponent>(TEXT("Grip"));
	Grip->CodeName = TEXT("Grip");
	Grip->MovementSpeedMultiplier = 1.5f;
}

APickupTestPocketItem::APickupTestPocketItem()
{
	Collision->SetSimulatePhysics(false);
	ItemClass = APickupTestItem::StaticClass();
}

void UMetaModifierConnectionRecorder::Watch(UMetaModifierConnectionComponent* Connection)
{
	Connection->OnConnectionsChanged.AddDynamic(this, &UMetaModifierConnectionRecorder::ConnectionsChanged);
	Connection->OnModifiersChanged.AddDynamic(this, &UMetaModifierConnectionRecorder::ModifiersChanged);
}

void UMetaModifierConnectionRecorder::ConnectionsChanged(UMetaModifierConnectionComponent* Connection)
{
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	// The number is read while the event is being raised, so it shows the state a listener finds
	// at that moment. With two modifiers connected the entry is "connections 2".
	Events.Add(FString::Printf(TEXT("connections %d"), Modifiers.Num()));
}

void UMetaModifierConnectionRecorder::ModifiersChanged(UMetaModifierConnectionComponent* Connection)
{
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	// Both handlers write to the same list, so the differing first word tells the events apart and
	// the list keeps the order in which they came.
	Events.Add(FString::Printf(TEXT("modifiers %d"), Modifiers.Num()));
}
