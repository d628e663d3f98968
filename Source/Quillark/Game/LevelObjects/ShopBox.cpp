/*
 * Offers one item for sale and keeps its mesh, label, prompt and availability in step with the
 * local player. ConfigureOffer settles the offer when that player enters the box's room; from then
 * on ItemClass, ItemPrice, bConfigured and bUsed are the state the rest is derived from.
 * GetBuyBlockReason turns that state and a player into a numeric code, which picks the prompt, the
 * item material and the availability event. Changes of keys, pawn or collected artefacts come in
 * through delegates and refresh these results. A room record stores the offer, so a respawned box
 * shows the same one.
 */
#include "Game/LevelObjects/ShopBox.h"

#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainCustomVersion.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierSelection.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/InventoryCollectible.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootResult.h"
#include "Game/Loot/LootTable.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Components/WeaponSlotUpgradeCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/RotatingMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/HUDLabel.h"
#include "UI/HUDLabelWidget.h"
#include "UI/Map/MinimapObject.h"
#include "ZRNActorActivatorComponent.h"

namespace ShopBoxNames
{
	// Compared with the Tags of a pickup's class defaults; the spelling here has to match what
	// content puts on those pickups, or the limit checks skip them.
	const FName MaxHealthTag(TEXT("MaxHealthIncreaseCollectable"));
	const FName ProficiencyTag(TEXT("ProficiencyCollectable"));
}

AShopBox::AShopBox()
{
	// Off by default, so each machine holds its own offer. The lifetime list below and the
	// GetIsReplicated test in ConfigureOffer come into play for a box that turns replication on.
	bReplicates = false;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	Trigger = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("Trigger"));
	Trigger->SetupAttachment(RootComponent);
	Trigger->SetSphereRadius(300.f);
	ItemVisuals = CreateDefaultSubobject<USceneComponent>(TEXT("ItemVisuals"));
	ItemVisuals->SetupAttachment(RootComponent);
	ItemVisuals->SetRelativeLocation(FVector(0.f, 0.f, 250.f));
	ItemMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("ItemMesh"));
	ItemMeshComponent->SetupAttachment(ItemVisuals);
	ItemMeshComponent->SetCollisionProfileName(TEXT("NoCollision"));
	RotatingMovement = CreateDefaultSubobject<URotatingMovementComponent>(TEXT("RotatingMovement"));
	// 180 degrees of yaw a second, one full turn every two seconds. It is ItemVisuals that turns,
	// with the mesh as its child.
	RotatingMovement->RotationRate = FRotator(0.f, 180.f, 0.f);
	RotatingMovement->SetUpdatedComponent(ItemVisuals);
	ActivatorComponent = CreateDefaultSubobject<UZRNActorActivatorComponent>(TEXT("ZRNActorActivatorComponent"));
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	MinimapObject->ObjectType = EMinimapObjectType::Shop;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	Label = CreateDefaultSubobject<UHUDLabel>(TEXT("ShopLabel"));
	Label->SetupAttachment(RootComponent);
	Label->bAvoidPlayer = true;
	Label->bUseHorizontalOffset = true;
}

void AShopBox::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AShopBox, bConfigured);
	DOREPLIFETIME(AShopBox, ItemClass);
	DOREPLIFETIME(AShopBox, ItemType);
	DOREPLIFETIME(AShopBox, ItemName);
	DOREPLIFETIME(AShopBox, ItemPrice);
	DOREPLIFETIME(AShopBox, ItemSpawnArgs);
	DOREPLIFETIME(AShopBox, WeaponMods);
}

// ---- Start-up

void AShopBox::Serialize(FArchive& Ar)
{
	Super::Serialize(Ar);
	Ar.UsingCustomVersion(FCorvainCustomVersion::GUID);
	// Has to follow Super::Serialize, which loads the CurrencyType read here.
	if (Ar.IsLoading() && Ar.CustomVer(FCorvainCustomVersion::GUID) <= 4)
	{
		// Saved before KeyCurrencyType: the old currency setting says which counter pays.
		KeyCurrencyType = CurrencyType == EShopCurrencyType::Fragments ? EInventoryKeyType::Fragment : EInventoryKeyType::Currency;
	}
}

void AShopBox::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The base call may end with the actor being destroyed; in that case nothing is bound.
	if (!IsValid(this))
	{
		return;
	}
	Trigger->OnInteract.AddUniqueDynamic(this, &AShopBox::OnComponentInteract);
	Trigger->OnInteractionStateChanged.AddUniqueDynamic(this, &AShopBox::OnComponentInteractionStateChanged);
	Trigger->OnBecomeInteractable.AddUniqueDynamic(this, &AShopBox::OnComponentBecomeInteractable);
	Trigger->OnBecomeUninteractable.AddUniqueDynamic(this, &AShopBox::OnComponentBecomeUninteractable);
	Trigger->OnWantsFocus.AddUniqueDynamic(this, &AShopBox::OnComponentWantsFocus);
	Trigger->OnGainFocus.AddUniqueDynamic(this, &AShopBox::OnComponentGainFocus);
	Trigger->OnLoseFocus.AddUniqueDynamic(this, &AShopBox::OnComponentLoseFocus);
	Trigger->OnGetInteractArgs.AddUniqueDynamic(this, &AShopBox::HandleGetInteractArgs);
	ActivatorComponent->OnActorActivated.AddUniqueDynamic(this, &AShopBox::OnActorActivated);
	if (UDespawnableActorComponent* Despawnable = FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &AShopBox::HandleSerializeState);
	}
}

void AShopBox::BeginPlay()
{
	Super::BeginPlay();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &AShopBox::OnPlayerRoomChanged);
	}
	// Looks for the first local controller and stops there; the box follows one local player.
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		if (IsValid(Controller) && Controller->IsLocalController())
		{
			CachedLocalController = Controller;
			PossessedHandle = Controller->OnPossessDelegate.AddUObject(this, &AShopBox::OnLocalPlayerPossessed);
			UnpossessedHandle = Controller->OnUnpossessDelegate.AddUObject(this, &AShopBox::OnLocalPlayerUnpossessed);
			if (APlayerCharacter* Pawn = Cast<APlayerCharacter>(Controller->GetPawn()))
			{
				// The pawn may have been possessed before this box began play, in which case its
				// event has already passed, so possession and room entry are replayed by hand.
				OnLocalPlayerPossessed(Pawn);
				OnPlayerRoomChanged(Pawn->GetPlayerState(), UCorvainGameplayStatics::GetLocalPlayerRoomIndex(this), -1);
			}
			break;
		}
	}
	if (IsValid(CachedLocalPlayer))
	{
		RefreshForLocalPlayer();
	}
	else
	{
		// With no pawn yet, the refresh is put off until OnLocalPlayerPossessed finds this flag.
		bRefreshDue = true;
	}
	// Kept because UpdateLabelPosition puts the offered pickup's widget classes on the label and
	// needs these to go back when there is no item.
	DefaultAnimatedContainerWidgetClass = Label->AnimatedContainerWidgetClass;
	DefaultLabelWidgetClass = Label->LabelWidgetClass;
}

void AShopBox::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The dummy is a separate actor in the world and would outlast the box if it weren't destroyed
	// here.
	DestroyDummyCollectible();
	if (IsValid(CachedLocalController))
	{
		CachedLocalController->OnPossessDelegate.Remove(PossessedHandle);
		CachedLocalController->OnUnpossessDelegate.Remove(UnpossessedHandle);
	}
	Super::EndPlay(EndPlayReason);
}

// ---- Prices and checks

int32 AShopBox::GetDiscount(AActor* Buyer) const
{
	// Adds up the price percentages of the buyer's connected modifiers, for the currency this box
	// takes. Modifiers of -20 and 5 give -15, that is, 15 percent off. A buyer without a modifier
	// connection gets 0.
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Buyer);
	const UMetaModifierConnectionComponent* Connection = Character != nullptr ? Character->GetMetaModifierConnection() : nullptr;
	if (Connection == nullptr)
	{
		return 0;
	}
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	// Summed in 64 bits and clamped at the end, so large modifiers can't wrap around to the
	// opposite sign.
	int64 Sum = 0;
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		if (!IsValid(Modifier))
		{
			continue;
		}
		Sum += KeyCurrencyType == EInventoryKeyType::Currency ? Modifier->ShopPriceModifierPercent
			 : KeyCurrencyType == EInventoryKeyType::Fragment ? Modifier->ShopPriceFragmentModifierPercent
															  : 0;
	}
	return static_cast<int32>(FMath::Clamp<int64>(Sum, MIN_int32, MAX_int32));
}

// Discount is a signed percentage and negative means cheaper: 250 at -20 is 250 * 80 / 100 = 200.
// Division drops the fraction, so 15 at -10 gives 13. Anything at -100 or below costs 0, never
// less.
int32 AShopBox::ApplyDiscount(int32 BasePrice, int32 Discount)
{
	if (Discount == 0)
	{
		return BasePrice;
	}
	// Widened before multiplying, because a base price of 50,000,000 times 100 already exceeds an
	// int32.
	const int64 Price = static_cast<int64>(BasePrice) * (100 + static_cast<int64>(Discount)) / 100;
	return static_cast<int32>(FMath::Clamp<int64>(Price, 0, MAX_int32));
}

bool AShopBox::CanRestock(AActor* Buyer) const
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Buyer);
	const UMetaModifierConnectionComponent* Connection = Character != nullptr ? Character->GetMetaModifierConnection() : nullptr;
	if (Connection == nullptr)
	{
		return false;
	}
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	// One valid modifier with restocking enabled is enough.
	return Modifiers.ContainsByPredicate([](const UMetaModifierComponent* Modifier) { return IsValid(Modifier) && Modifier->bShopRestockEnabled; });
}

// Without bAutoRestock, a box is depleted once used, unless this buyer can restock it. With it,
// bUsed doesn't count: only a configured box that holds no item is depleted.
bool AShopBox::IsDepleted(AActor* Buyer) const
{
	if (!bAutoRestock)
	{
		return bUsed && !CanRestock(Buyer);
	}
	return bConfigured && ItemClass == nullptr;
}

bool AShopBox::HasBuyableItem() const
{
	// bCanInteract is set by UpdatePrompt for one controller, so the answer is only as fresh as
	// that last update and speaks for that player.
	return ItemClass != nullptr && ItemClass->IsChildOf(AActor::StaticClass()) && bCanInteract;
}

UStaticMesh* AShopBox::GetItemMesh() const
{
	// Read from the class defaults, so no pickup has to be spawned to learn its mesh.
	const ACollectibleBase* Default = ItemClass != nullptr ? Cast<ACollectibleBase>(ItemClass->GetDefaultObject()) : nullptr;
	return Default != nullptr && Default->Visuals != nullptr ? Default->Visuals->GetStaticMesh() : nullptr;
}

// Returns 0 when nothing stands in the way, 1 when there is no offer to buy, 2 when the keys don't
// suffice, or a code from GetItemBlockReason. UpdatePrompt has a case for each, so a new code
// needs one there as well.
uint8 AShopBox::GetBuyBlockReason(APlayerCharacter* Player) const
{
	if (ItemClass == nullptr || !ItemClass->IsChildOf(AActor::StaticClass()) || bUsed || !bConfigured)
	{
		return 1;
	}
	// Without a live player only the offer itself is judged. RefreshItemVisuals counts on this
	// when no local pawn is cached, and the checks below dereference Player.
	if (!IsValid(Player) || Player->IsActorBeingDestroyed())
	{
		return 0;
	}
	// Asked before the price, so a player who can't use the item is told so even when also short
	// of keys.
	if (const uint8 ItemReason = GetItemBlockReason(Player, ItemClass); ItemReason != 0)
	{
		return ItemReason;
	}
	if (!Player->Inventory->HasEnoughKeys(KeyCurrencyType, GetPrice(Player)))
	{
		return 2;
	}
	return 0;
}

// Checks by kind of pickup whether this player could use it, reading the class defaults. The first
// match wins: full weapon slots 5, collect limit 11, artefact already held 9 or too similar 10,
// health maximum 7, proficiency maximum 8.
uint8 AShopBox::GetItemBlockReason(const APlayerCharacter* Player, UClass* Class) const
{
	const UObject* Default = Class->GetDefaultObject();
	if (const AWeaponSlotUpgradeCollectible* Upgrade = Cast<AWeaponSlotUpgradeCollectible>(Default))
	{
		const APlayerWeapon* Weapon = Player->GetCurrentWeapon(Upgrade->GetUpgradeCategory());
		// Only an existing weapon without a free slot blocks; a player with no weapon in that
		// category passes this check.
		if (Weapon != nullptr && Weapon->GetFreeUpgradeSlots(EGunUpgradeSlotType::Any) < 1)
		{
			return 5;
		}
	}
	if (const AInventoryCollectible* Item = Cast<AInventoryCollectible>(Default); Item != nullptr && Item->IsCollectLimitReached(Player))
	{
		return 11;
	}
	if (const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(Default))
	{
		const EMetaModifierRejection Result = IsMetaModifierNameAcceptableForPlayers(this, Player->GetController(), Artefact->ArtefactName, false);
		// Other rejections don't block the sale here; the code goes on to the remaining checks.
		if (Result == EMetaModifierRejection::Duplicate || Result == EMetaModifierRejection::Similar)
		{
			return Result == EMetaModifierRejection::Duplicate ? 9 : 10;
		}
	}
	const ACollectibleBase* Collectible = Cast<ACollectibleBase>(Default);
	if (Player->GetHealthComponent()->IsMaxHealthAtMaximum() && Collectible != nullptr && Collectible->Tags.Contains(ShopBoxNames::MaxHealthTag))
	{
		return 7;
	}
	if (Player->ProficiencyComponent->IsMaxLevel() && Collectible != nullptr && Collectible->Tags.Contains(ShopBoxNames::ProficiencyTag))
	{
		return 8;
	}
	return 0;
}

// Returns the shop price of the first candidate in LootGroup that spawns exactly this class; a
// parent or child class doesn't match. -1 means no price was found, which keeps it apart from a
// real price of 0.
int32 AShopBox::FindTablePrice(UClass* Class) const
{
	ULootManager* Loot = ULootManager::Get(this);
	if (Loot == nullptr || Class == nullptr)
	{
		return -1;
	}
	Loot->EnsureInitialized();
	const FLootGroupCandidates* Candidates = Loot->FindCandidates(LootGroup);
	// A group without candidates gives an empty array, so the loop is skipped and the result is
	// -1.
	for (const FLootGroupCandidate& Candidate : Candidates != nullptr ? Candidates->Candidates : TArray<FLootGroupCandidate>())
	{
		if (Candidate.Entry.IsValid() && Candidate.Group.IsValid() && Candidate.Entry->ActorClass.Get() == Class)
		{
			return Candidate.Group->ShopPrice;
		}
	}
	return -1;
}

// ---- Offer

void AShopBox::TakeOffer(UClass* Class, int32 Price)
{
	// Class, type and price are set together so they can't disagree. A null class, or one that
	// isn't a collectible, gets the type UNKNOWN.
	const ACollectibleBase* Default = Class != nullptr ? Cast<ACollectibleBase>(Class->GetDefaultObject()) : nullptr;
	ItemType = Default != nullptr ? Default->CollectibleType : ECollectibleType::UNKNOWN;
	ItemClass = Class;
	ItemPrice = Price;
}

// Settles what the box sells, by one of four ways: closed shop, request to the host, own draw, or
// an ItemClass that is already set and keeps its price. May be called again at any time: a
// configured box only refreshes its mesh visibility.
void AShopBox::ConfigureOffer()
{
	// A replicated box is configured by its authority. A used one stays as it is until Reconfigure
	// clears bUsed.
	if ((GetIsReplicated() && !HasAuthority()) || bUsed)
	{
		return;
	}
	if (bConfigured)
	{
		UpdateItemMeshVisibility();
		return;
	}
	if (!UCorvainGameplayStatics::IsBiomeRunningOrSingleLevel(this))
	{
		return;
	}
	// A dummy from an earlier offer would otherwise keep supplying the label.
	DestroyDummyCollectible();
	TArray<AActor*> RoomBoxes;
	UCorvainGameplayStatics::GetAllActorsOfClassInSameRoom(this, AShopBox::StaticClass(), RoomBoxes);
	UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this);
	if (SaveGame != nullptr && SaveGame->GameState.bNextShopClosed)
	{
		// The empty offer: the shop stays closed.
		ItemClass = nullptr;
		ItemPrice = 0;
		// Configured with a null ItemClass is a state of its own, the empty offer:
		// GetBuyBlockReason answers 1 and later calls don't draw an item.
		bConfigured = true;
	}
	else if (ItemClass == nullptr && IsOfferedByHost())
	{
		// The host's answer configures the box.
		AServerRelay* Relay = bAwaitingHostOffer ? nullptr : AServerRelay::GetLocalServerRelay(this);
		bAwaitingHostOffer = Relay != nullptr;
		if (Relay != nullptr)
		{
			Relay->RequestShopOffer(this);
		}
	}
	else if (ItemClass == nullptr)
	{
		TSet<TSubclassOf<AActor>> Exclude;
		for (const AActor* Other : RoomBoxes)
		{
			const AShopBox* Box = Cast<AShopBox>(Other);
			// Items still on sale in the room's other boxes are kept out of the draw. With two
			// neighbours already offering one item each, this box excludes both; a used
			// neighbour's item may come up again.
			if (bUniqueItemTypesOnly && Box != nullptr && Box != this && Box->bConfigured && !Box->bUsed && Box->ItemClass != nullptr)
			{
				Exclude.Add(Box->ItemClass);
			}
		}
		int32 Price = 0;
		// If nothing can be drawn the box stays unconfigured, and the next call tries again.
		if (UClass* Drawn = DrawOffer(Exclude, Price))
		{
			TakeOffer(Drawn, Price);
		}
	}
	if (ItemClass != nullptr && ItemClass->GetDefaultObject() != nullptr)
	{
		// The name comes before the label update below; for a weapon upgrade this step also fills
		// ItemSpawnArgs.
		UpdateItemName();
		bConfigured = true;
	}
	RefreshItemVisuals();
	Label->UpdateWidget();
	const bool bRoomConfigured = !RoomBoxes.ContainsByPredicate([](const AActor* Other) {
		const AShopBox* Box = Cast<AShopBox>(Other);
		return Box != nullptr && !Box->bConfigured;
	});
	// The closed flag is cleared only by the box that completes the room. With two boxes, the
	// first closes itself and leaves the flag set so that the second closes too; cleared any
	// sooner, the second would draw an item.
	if (bConfigured && bRoomConfigured && SaveGame != nullptr && SaveGame->GameState.bNextShopClosed)
	{
		SaveGame->GameState.bNextShopClosed = false;
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
	UpdateItemAvailable();
}

void AShopBox::Reconfigure(const FString& ReasonForReconfigure)
{
	// Both flags must be down before ConfigureOffer, which returns at once on bUsed and only
	// refreshes visibility on bConfigured. The item is cleared as well, since a class left in
	// place would skip the draw.
	bConfigured = false;
	bUsed = false;
	ItemClass = nullptr;
	ItemType = ECollectibleType::UNKNOWN;
	ItemPrice = 0;
	// Old arguments describe an upgrade for the previous item and would otherwise be fed into the
	// next dummy.
	ItemSpawnArgs.Reset();
	WeaponMods.Reset();
	ConfigureOffer();
}

// Names the offer from its class defaults. A weapon upgrade is named after the weapon the local
// player holds in that category, so the name depends on who looks and is worked out again when the
// pawn changes.
void AShopBox::UpdateItemName()
{
	const UObject* Default = ItemClass != nullptr ? ItemClass->GetDefaultObject() : nullptr;
	if (const AWeaponSlotUpgradeCollectible* Upgrade = Cast<AWeaponSlotUpgradeCollectible>(Default))
	{
		APlayerWeapon* Weapon = IsValid(CachedLocalPlayer) ? CachedLocalPlayer->GetCurrentWeapon(Upgrade->GetUpgradeCategory()) : nullptr;
		const AWeaponCollectible* WeaponPickup = Weapon != nullptr && Weapon->CollectibleClass.Get() != nullptr ? Cast<AWeaponCollectible>(Weapon->CollectibleClass->GetDefaultObject()) : nullptr;
		// No weapon or no pawn yet: a general name is used, and any dummy made for an earlier
		// weapon goes.
		if (WeaponPickup == nullptr)
		{
			DestroyDummyCollectible();
			ItemName = NSLOCTEXT("Shop", "WeaponSlotUpgradeNameInvalid", "WEAPON UPGRADE");
			return;
		}
		FFormatNamedArguments Arguments;
		Arguments.Add(TEXT("Weapon"), WeaponPickup->GetDisplayName());
		ItemName = FText::Format(NSLOCTEXT("Shop", "WeaponSlotUpgradeName", "{Weapon} UPGRADE"), Arguments);
		ConfigureDummyUpgrade(Weapon);
		return;
	}
	if (const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(Default))
	{
		ItemName = UCorvainGameplayStatics::GetMetaModifierName(Artefact->ArtefactName);
		return;
	}
	// A class that is no collectible leaves ItemName unchanged.
	if (const ACollectibleBase* Collectible = Cast<ACollectibleBase>(Default))
	{
		ItemName = Collectible->DisplayName;
	}
}

// A hidden, never finished pickup of the offer works out which upgrade the weapon would get, and
// its configuration becomes the offer's spawn arguments, so the bought pickup gives the same one.
void AShopBox::ConfigureDummyUpgrade(APlayerWeapon* Weapon)
{
	// The box holds one dummy at a time, and every refresh replaces it.
	DestroyDummyCollectible();
	FActorSpawnParameters Params;
	Params.Owner = this;
	// Spawning stays deferred, so the dummy's construction script and BeginPlay don't run and it
	// doesn't act as a real pickup.
	Params.bDeferConstruction = true;
	// The dummy appears at the box's own place, where a collision test could refuse the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AWeaponSlotUpgradeCollectible* Dummy = GetWorld()->SpawnActor<AWeaponSlotUpgradeCollectible>(ItemClass, GetActorTransform(), Params);
	if (Dummy == nullptr)
	{
		return;
	}
	DummyCollectible = Dummy;
	Dummy->bFirstRandomUpgradeHack = false;
	// The order matters: the arguments kept so far go in first, then the weapon is applied, and
	// only then is the result written back. A repeated refresh thus starts from the configuration
	// already exported.
	Dummy->Configure(ItemSpawnArgs);
	Dummy->UpdateWeapon(Weapon);
	Dummy->ExportConfig(ItemSpawnArgs);
	Dummy->SetActorHiddenInGame(true);
	TArray<AActor*> Children;
	Dummy->GetAttachedActors(Children, true, true);
	// Hiding an actor doesn't hide the actors attached to it, so each is hidden too, nested ones
	// included.
	for (AActor* Child : Children)
	{
		Child->SetActorHiddenInGame(true);
	}
}

void AShopBox::DestroyDummyCollectible()
{
	if (IsValid(DummyCollectible))
	{
		DummyCollectible->Destroy();
	}
	// Cleared even when the actor was already gone, so no stale pointer remains.
	DummyCollectible = nullptr;
}

// ---- Presentation

void AShopBox::UpdateItemAvailable()
{
	// While bBuying is set the item counts as available, whatever the checks would say.
	bool bAvailable = bBuying;
	if (!bAvailable && bConfigured)
	{
		// Every player of the world, the co-op partner's pawn included.
		for (TActorIterator<APlayerCharacter> It(GetWorld()); It && !bAvailable; ++It)
		{
			bAvailable = GetBuyBlockReason(*It) == 0;
		}
	}
	// Kept as 1 or -1, so a start value of 0 matches neither and the first call reports. After
	// that the event fires only when the answer flips.
	const int32 NewValue = bAvailable ? 1 : -1;
	if (NewValue != ItemAvailable)
	{
		ItemAvailable = NewValue;
		ItemAvailabilityChanged(NewValue > 0);
	}
}

void AShopBox::UpdatePrompt(ACorvainPlayerController* Controller)
{
	// Everything is cleared first, so that each early return and each unhandled code leaves an
	// empty prompt and no interaction.
	Description = FText::GetEmpty();
	Prompt = FText::GetEmpty();
	bCanInteract = false;
	APlayerCharacter* Pawn = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	if (!IsValid(Pawn) || !Pawn->IsLocallyControlled())
	{
		return;
	}
	// Handled before the codes, because GetBuyBlockReason also answers 1 for a used box and the
	// offer to restock would be lost.
	if (bUsed)
	{
		Description = NSLOCTEXT("Shop", "DescriptionEmpty", "REPLICATOR IS EMPTY");
		// On a used box, interaction means restocking and is open only to a player whose modifiers
		// allow it.
		bCanInteract = CanRestock(Pawn);
		Prompt = bCanInteract ? NSLOCTEXT("Shop", "PromptRestock", "RESUPPLY") : NSLOCTEXT("Shop", "PromptClosed", "REPLICATOR DEPLETED");
		return;
	}
	switch (GetBuyBlockReason(Pawn))
	{
	case 0:
		Prompt = NSLOCTEXT("Shop", "PromptBuy", "FABRICATE");
		bCanInteract = true;
		break;
	case 1:
		Prompt = NSLOCTEXT("Shop", "PromptClosed", "REPLICATOR DEPLETED");
		Description = NSLOCTEXT("Shop", "DescriptionEmpty", "REPLICATOR IS EMPTY");
		break;
	case 2:
		// Currencies other than these two show no text, though the purchase is still blocked.
		Prompt = KeyCurrencyType == EInventoryKeyType::Fragment ? NSLOCTEXT("Shop", "PromptNoFragments", "NOT ENOUGH TOKAMAKS")
			   : KeyCurrencyType == EInventoryKeyType::Currency ? NSLOCTEXT("Shop", "PromptNoMoney", "NOT ENOUGH SHARDS")
																: FText::GetEmpty();
		break;
	case 5:
		Prompt = NSLOCTEXT("Shop", "PromptNoUpgradeSlots", "AUGMENT SLOTS FULL");
		break;
	case 7:
	case 8:
	// Health, proficiency and collect limits differ as codes but share one text.
	case 11:
		Prompt = NSLOCTEXT("ArtefactCollectible", "PromptFull", "LIMIT REACHED");
		break;
	case 9:
		Prompt = NSLOCTEXT("ArtefactCollectible", "PromptDuplicate", "YOU HAVE THIS ALREADY");
		break;
	case 10:
		Prompt = NSLOCTEXT("ArtefactCollectible", "PromptSimilar", "YOU HAVE SIMILAR ALREADY");
		break;
	default:
		break;
	}
}

void AShopBox::UpdateItemMeshVisibility()
{
	if (ItemClass != nullptr && !bUsed)
	{
		// A live offer is shown only while it is configured and the trigger accepts interactions;
		// its mesh stays assigned while hidden.
		ItemMeshComponent->SetVisibility(bConfigured && Trigger->IsTotalInteractionsEnabled());
		return;
	}
	// An empty or used box loses the mesh itself, not just its visibility; RefreshItemVisuals
	// assigns one again for the next offer.
	ItemMeshComponent->SetStaticMesh(nullptr);
	ItemMeshComponent->SetVisibility(false);
}

void AShopBox::RefreshItemVisuals()
{
	UpdateItemMeshVisibility();
	const ACollectibleBase* Default = ItemClass != nullptr && !bUsed ? Cast<ACollectibleBase>(ItemClass->GetDefaultObject()) : nullptr;
	const UStaticMeshComponent* Visuals = Default != nullptr ? Default->Visuals : nullptr;
	if (Visuals == nullptr || Visuals->GetStaticMesh() == nullptr)
	{
		return;
	}
	UStaticMesh* Mesh = Visuals->GetStaticMesh();
	ItemMeshComponent->SetStaticMesh(Mesh);
	// The mesh stands centred on the item point, its lowest point on it.
	const FBox Bounds = Mesh->GetBoundingBox();
	const FVector Scale = Visuals->GetRelativeScale3D();
	const FVector Centre = Bounds.GetCenter();
	// Mesh bounds are unscaled, so the offset is scaled by hand. With bounds from (-10,-10,-5) to
	// (30,10,15) and scale 2 the centre is (10,0,5) and the offset (-20,0,10): X then spans -40 to
	// 40 and the lowest point is at 0. Off centre, the item would swing around the axis as it
	// turns.
	ItemMeshComponent->SetRelativeLocation(FVector(-Centre.X * Scale.X, -Centre.Y * Scale.Y, -Bounds.Min.Z * Scale.Z));
	ItemMeshComponent->SetRelativeScale3D(Scale);
	// Chosen for the cached local player. If the chosen material isn't set, each slot falls back
	// to the pickup's own.
	UMaterialInterface* Chosen = GetBuyBlockReason(CachedLocalPlayer) != 0 ? ItemUnvailableMaterial : ItemAvailableMaterial;
	for (int32 Slot = 0; Slot < Visuals->GetNumMaterials(); ++Slot)
	{
		ItemMeshComponent->SetMaterial(Slot, Chosen != nullptr ? Chosen : Visuals->GetMaterial(Slot));
	}
}

void AShopBox::SetItemAvailableMaterial(UMaterialInterface* NewItemAvailableMaterial)
{
	// Setting the same material again skips the rebuild of the visuals.
	if (NewItemAvailableMaterial != ItemAvailableMaterial)
	{
		ItemAvailableMaterial = NewItemAvailableMaterial;
		RefreshItemVisuals();
	}
}

void AShopBox::SetItemUnavailableMaterial(UMaterialInterface* NewItemUnavailableMaterial)
{
	if (NewItemUnavailableMaterial != ItemUnvailableMaterial)
	{
		ItemUnvailableMaterial = NewItemUnavailableMaterial;
		RefreshItemVisuals();
	}
}

void AShopBox::RefreshFocusedPresentation(ACorvainPlayerController* Controller)
{
	// OnLocalPlayerKeysChanged passes on FocusPlrController whatever it holds, so a null
	// controller has to be accepted here.
	if (!Trigger->IsTotalInteractionsEnabled() || Controller == nullptr)
	{
		return;
	}
	UpdatePrompt(Controller);
	UpdateLabelPosition(Controller);
	// Comes after the prompt and the label's classes and target are set, so that the widget is
	// updated from the new values.
	Label->UpdateWidget();
	RefreshItemVisuals();
}

// Puts the label at the item and gives it the widget classes and target that fit the offer.
// Returns false, with the label untouched, when the classes it needs are missing.
bool AShopBox::UpdateLabelPosition(ACorvainPlayerController* Controller)
{
	const FVector ItemLocation = ItemMeshComponent->GetComponentLocation();
	if (ItemClass == nullptr)
	{
		if (DefaultAnimatedContainerWidgetClass.Get() == nullptr || DefaultLabelWidgetClass.Get() == nullptr)
		{
			return false;
		}
		Label->SetAnimatedContainerWidgetClass(DefaultAnimatedContainerWidgetClass);
		Label->SetLabelWidgetClass(DefaultLabelWidgetClass);
		Label->SetTargetObject(this);
		Label->SetWorldLocation(ItemLocation);
		return true;
	}
	// The dummy is preferred because it has been configured for the player's weapon, which the
	// class defaults know nothing of.
	const ACollectibleBase* Pickup = IsValid(DummyCollectible) ? DummyCollectible : Cast<ACollectibleBase>(ItemClass->GetDefaultObject());
	const UHUDLabel* PickupLabel = Pickup != nullptr ? Pickup->Label : nullptr;
	if (PickupLabel == nullptr || PickupLabel->AnimatedContainerWidgetClass.Get() == nullptr || PickupLabel->LabelWidgetClass.Get() == nullptr)
	{
		return false;
	}
	Label->SetAnimatedContainerWidgetClass(PickupLabel->AnimatedContainerWidgetClass);
	Label->SetLabelWidgetClass(PickupLabel->LabelWidgetClass);
	Label->SetTargetObject(const_cast<ACollectibleBase*>(Pickup));
	// The pickup's centre is an offset in its own space, so it is turned with the mesh before
	// being added to the world location.
	Label->SetWorldLocation(ItemLocation + ItemMeshComponent->GetComponentRotation().RotateVector(Pickup->CalcCenterPosition()));
	return true;
}

// ---- Local player

void AShopBox::OnLocalPlayerPossessed(APawn* Pawn)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	if (!IsValid(Player))
	{
		return;
	}
	CachedLocalPlayer = Player;
	// Added uniquely, so possessing the same pawn twice doesn't make the handler run twice.
	Player->Inventory->OnKeyAmountChanged.AddUniqueDynamic(this, &AShopBox::OnLocalPlayerKeysChanged);
	if (ACorvainPlayerState* State = Player->GetPlayerState<ACorvainPlayerState>())
	{
		State->OnArtefactCollected.AddUniqueDynamic(this, &AShopBox::OnLocalPlayerArtefactCollected);
	}
	if (bRefreshDue)
	{
		// The postponed refresh runs once; later possessions skip it unless the flag is set again.
		bRefreshDue = false;
		RefreshForLocalPlayer();
	}
}

void AShopBox::OnLocalPlayerUnpossessed(APawn* Pawn)
{
	// Unbinds from the cached player and not from the Pawn argument, since that is where the
	// bindings were made.
	if (IsValid(CachedLocalPlayer))
	{
		CachedLocalPlayer->Inventory->OnKeyAmountChanged.RemoveDynamic(this, &AShopBox::OnLocalPlayerKeysChanged);
		if (ACorvainPlayerState* State = CachedLocalPlayer->GetPlayerState<ACorvainPlayerState>())
		{
			State->OnArtefactCollected.RemoveDynamic(this, &AShopBox::OnLocalPlayerArtefactCollected);
		}
	}
	CachedLocalPlayer = nullptr;
}

void AShopBox::RefreshForLocalPlayer()
{
	// Only a live offer is redone: the name of a weapon upgrade and the item material both depend
	// on the pawn.
	if (ItemClass != nullptr && !bUsed && bConfigured && IsValid(CachedLocalPlayer))
	{
		UpdateItemName();
		RefreshItemVisuals();
	}
}

void AShopBox::OnLocalPlayerKeysChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta)
{
	// Only the counter this box is paid from can change whether the price is met.
	if (KeyType != KeyCurrencyType)
	{
		return;
	}
	UpdateItemAvailable();
	RefreshFocusedPresentation(FocusPlrController);
}

void AShopBox::OnLocalPlayerArtefactCollected(FName CodeName)
{
	const AArtefactCollectible* Artefact = ItemClass != nullptr ? Cast<AArtefactCollectible>(ItemClass->GetDefaultObject()) : nullptr;
	// The offered artefact would now be refused as a duplicate, so an unsold offer of it is
	// replaced. Other artefacts leave the offer alone.
	if (Artefact != nullptr && bConfigured && !bUsed && Artefact->ArtefactName == CodeName)
	{
		Reconfigure(TEXT("the local player collected the offered artefact"));
	}
}

void AShopBox::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	const APawn* Pawn = PlayerState != nullptr ? PlayerState->GetPawn() : nullptr;
	// Only the local player's move into a valid room can start an offer, and a box that already
	// has one ignores it.
	if (bConfigured || Pawn == nullptr || !Pawn->IsLocallyControlled() || NewRoomIndex < 0)
	{
		return;
	}
	// Looked up on first need and then kept; while the result is negative, the next room change
	// tries again.
	if (RoomIndex < 0)
	{
		RoomIndex = ARoomOverseer::GetActorRoomIndex(this, -1);
	}
	if (NewRoomIndex == RoomIndex && ItemClass == nullptr)
	{
		ConfigureOffer();
	}
}

// ---- Room persistence

void AShopBox::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	// Class, used flag, type and price are passed in a fixed order, which is also the order of the
	// stored record; a change here would misread records already written.
	TSubclassOf<AActor> Class = ItemClass;
	Target->SerializeActorClass(Class);
	ItemClass = Class.Get();
	Target->SerializeBool(bUsed);
	uint8 Type = static_cast<uint8>(ItemType);
	Target->SerializeByte(Type);
	// A byte above Currency is read as UNKNOWN, so a value beyond that range never becomes an item
	// type.
	ItemType = Type <= static_cast<uint8>(ECollectibleType::Currency) ? static_cast<ECollectibleType>(Type) : ECollectibleType::UNKNOWN;
	Target->SerializeInt(ItemPrice);
	if (Target->IsRespawn())
	{
		if (bUsed)
		{
			UpdateItemMeshVisibility();
		}
		else
		{
			UpdateItemName();
			// bConfigured isn't part of the record and is derived: an unused box that got its item
			// class back counts as configured and won't draw again.
			bConfigured = ItemClass != nullptr;
		}
	}
	// Comes last, because it judges the offer by the fields restored above.
	UpdateItemAvailable();
}
