/*
 * Offers a weapon in the world by keeping a real, hidden weapon actor attached to the pickup, made
 * on the host and replicated to clients. The host asks for the weapon at BeginPlay without a
 * player; the first player to focus the pickup has it set up for them, and only then can it be
 * collected. Collecting hands the weapon over and clears the pickup's reference. The class, spawn
 * arguments and traits stay on the pickup itself, so it can describe the weapon while none exists
 * and build the same one again for a co-op claim.
 */
#include "Game/Components/WeaponCollectible.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/InteractableCore.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"
#include "UObject/Package.h"

namespace
{
	// Variants a pickup's class name unlocks, where classes of these names exist.
	const TCHAR* const VariantSuffixes[] = {TEXT("_Improved_C"), TEXT("_Shop_C")};

	APlayerCharacter* GetPlayerOf(const AController* Controller)
	{
		return Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	}

	// A missing argument gives an empty text, so a mod without a second description still makes
	// valid data.
	FText GetSpawnArgText(const FWeaponMetaModifierSpawnInfo& Info, const TCHAR* Name)
	{
		const FSpawnArg* Arg = FindSpawnArg(Info.SpawnArgs, FName(Name));
		return Arg != nullptr ? FText::FromString(Arg->StringValue) : FText::GetEmpty();
	}

	// The soft pointer holds only the path, so building display data does not load the icon. A
	// missing or empty argument gives a null pointer.
	TSoftObjectPtr<UObject> GetSpawnArgIcon(const FWeaponMetaModifierSpawnInfo& Info, const TCHAR* Name)
	{
		const FSpawnArg* Arg = FindSpawnArg(Info.SpawnArgs, FName(Name));
		return Arg != nullptr && !Arg->StringValue.IsEmpty() ? TSoftObjectPtr<UObject>(FSoftObjectPath(Arg->StringValue)) : TSoftObjectPtr<UObject>();
	}

	// The argument called Name fills Description1. The mod counts as enabled here; GetModsOfTypes
	// replaces that with the answer for a given player.
	FWeaponMetaModifierData MakeModData(FName CodeName, const FWeaponMetaModifierSpawnInfo& Info)
	{
		FWeaponMetaModifierData Data;
		Data.CodeName = CodeName;
		Data.Type = Info.Type;
		Data.Description1 = GetSpawnArgText(Info, TEXT("Name"));
		Data.Description2 = GetSpawnArgText(Info, TEXT("Description2"));
		Data.Icon1 = GetSpawnArgIcon(Info, TEXT("Icon1"));
		Data.Icon2 = GetSpawnArgIcon(Info, TEXT("Icon2"));
		Data.bIsEnabled = true;
		return Data;
	}
}

// FObjectInitializer::Get works only while the engine is constructing an object, which holds for
// any actor spawned the usual way.
AWeaponCollectible::AWeaponCollectible()
	: AWeaponCollectible(FObjectInitializer::Get())
{
}

AWeaponCollectible::AWeaponCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CollectibleType = ECollectibleType::Weapon;
	CollectorDetector->SetSphereRadius(300.f);
	bCollectOnCollision = false;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	bReplicates = true;
	// The weapon object is made at run time: a client learns of the pickup from the host.
	bNetLoadOnClient = false;
}

void AWeaponCollectible::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AWeaponCollectible, WeaponObject);
}

// ---- Life

void AWeaponCollectible::BeginPlay()
{
	// Only the host asks for the weapon. The request names no player, so the setup is left to the
	// first focus.
	if (HasAuthority() && !IsValid(WeaponObject))
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerTrySpawnWeaponObject(this, nullptr);
		}
	}
	Super::BeginPlay();
	DiscoverableComponent->OnSuccessDiscovery.AddUniqueDynamic(this, &AWeaponCollectible::HandleDiscovery);
}

void AWeaponCollectible::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Bound before BeginPlay, and as a unique binding, so one press calls SecondaryInteract once.
	CollectorDetector->OnSecondaryInteract.AddUniqueDynamic(this, &AWeaponCollectible::SecondaryInteract);
}

// Runs on a client when the weapon reference arrives, since the label may have been drawn without
// it. The host calls it by hand after spawning.
void AWeaponCollectible::OnRep_WeaponObject()
{
	RefreshLabel();
}

void AWeaponCollectible::OnPlayerMainWeaponChanged(APlayerGun* NewGun, APlayerGun* OldGun)
{
	RefreshLabel();
}

// The live weapon answers first, then the defaults of its class. With neither, the answer is
// MainWeapon, so a caller that must tell an unknown weapon apart has to check for that itself, as
// SendAnalyticsEvent does.
EWeaponCategory AWeaponCollectible::GetOfferedWeaponCategory() const
{
	if (IsValid(WeaponObject))
	{
		return WeaponObject->GetWeaponCategory();
	}
	return IsPlayerWeaponClass(WeaponClass.Get()) ? GetDefault<APlayerWeapon>(WeaponClass.Get())->GetWeaponCategory() : EWeaponCategory::MainWeapon;
}

// ---- The weapon object

bool AWeaponCollectible::TrySpawnWeaponObject(APlayerCharacter* PlayerCharacter)
{
	// True means that the request was taken up, not that a weapon exists: the spawn can still end
	// without one, for instance when the class is not a player weapon.
	if (bIsCollected || !HasAuthority())
	{
		return false;
	}
	SpawnWeaponObjectForPlayer(PlayerCharacter, false);
	return true;
}

// Returns the reason for refusing a client's request, or null when it may go ahead. The player is
// tested first because the reach check at the end reads its capsule.
const TCHAR* AWeaponCollectible::FindClientSpawnRequestRefusal(const APlayerCharacter* Player, const APawn* SenderPawn) const
{
	if (!IsValid(Player) || Player != SenderPawn)
	{
		return TEXT("the player is not the sender's own pawn");
	}
	if (bIsCollected)
	{
		return TEXT("the pickup is collected");
	}
	if (IsValid(WeaponObject) && IsValid(WeaponObject->HasBeenSetupForPlayer))
	{
		return TEXT("its weapon is set up for a player already");
	}
	if (!InteractableChecks::IsWithinReach(CollectorDetector, Player->GetCapsuleComponent(), UInteractionManagerComponent::ClientReachSlack))
	{
		return TEXT("the player is out of the pickup's reach");
	}
	return nullptr;
}

void AWeaponCollectible::SpawnWeaponObjectForPlayer(APlayerCharacter* PlayerCharacter, bool bRerolled)
{
	// An existing weapon is never replaced here. It is at most set up for the player, and only if
	// nobody has it yet, so repeated calls do no harm to an earlier setup.
	if (IsValid(WeaponObject))
	{
		if (!IsValid(WeaponObject->HasBeenSetupForPlayer) && IsValid(PlayerCharacter))
		{
			WeaponObject->MulticastSetupWeaponForPlayer(PlayerCharacter);
		}
		return;
	}
	// Values are resolved once and then kept. A weapon made again for a claim finds them filled in
	// and so comes out the same, whatever the exploration progress is by then.
	if (WeaponSpawnArgs.IsEmpty())
	{
		const float Progress = UProgressManager::Get(this) != nullptr ? UProgressManager::GetExplorationProgress(this) : 0.f;
		GetSpawnArgs(WeaponSpawnArgs, MetaModifiers, WeaponClass, UpgradeSlots, Progress, false);
	}
	UWorld* World = GetWorld();
	UClass* Class = IsPlayerWeaponClass(WeaponClass.Get()) ? WeaponClass.Get() : nullptr;
	if (World == nullptr || Class == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	// The weapon goes into the persistent level, so it is not tied to the streaming of the level
	// the pickup stands in.
	Params.OverrideLevel = World->PersistentLevel;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Construction is held back so that the spawn arguments and the reroll mark are in place
	// before FinishSpawning runs the weapon's construction and start-up.
	Params.bDeferConstruction = true;
	APlayerWeapon* Weapon = World->SpawnActor<APlayerWeapon>(Class, FTransform::Identity, Params);
	if (Weapon == nullptr)
	{
		return;
	}
	Weapon->SpawnArgs = WeaponSpawnArgs;
	Weapon->bHasBeenRerolled = bRerolled;
	Weapon->FinishSpawning(FTransform::Identity);
	Weapon->SetActorHiddenInGame(true);
	Weapon->AttachToActor(this, FAttachmentTransformRules(EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, true));
	for (const FWeaponCollectibleMetaModifier& Trait : MetaModifiers)
	{
		// A component made at run time takes part in the game only once registered. GetModsOfTypes
		// later finds these traits on the weapon.
		Trait.MakeComponent(Weapon)->RegisterComponent();
	}
	WeaponObject = Weapon;
	if (IsValid(PlayerCharacter))
	{
		Weapon->MulticastSetupWeaponForPlayer(PlayerCharacter);
	}
	if (HasAuthority())
	{
		// The engine calls this on clients only, so the host refreshes its own label here.
		OnRep_WeaponObject();
	}
	ForceNetUpdate();
}

// ---- Focus

void AWeaponCollectible::OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	APlayerCharacter* Player = GetPlayerOf(InteractingController);
	// A weapon spawned without a player still needs this request, because CanBeCollected refuses
	// it until it is set up.
	const bool bNeedsObject = !IsValid(WeaponObject) || !IsValid(WeaponObject->HasBeenSetupForPlayer);
	AServerRelay* Relay = bNeedsObject && Player != nullptr ? AServerRelay::GetLocalServerRelay(this) : nullptr;
	if (Relay != nullptr)
	{
		Relay->ServerTrySpawnWeaponObject(this, Player);
	}
	// Cleared before any return, so a delay set for an earlier player does not carry over to the
	// next one.
	CollectionDelay = 0.f;
	if (Player == nullptr)
	{
		return;
	}
	const APlayerWeapon* Current = Player->GetCurrentWeapon(GetOfferedWeaponCategory());
	// Swapping away a weapon with no free upgrade slot would give up a finished one, so collecting
	// then takes the longer delay. The weapon compared is the one in the category offered here.
	if (IsValid(Current) && Current->GetFreeUpgradeSlots(EGunUpgradeSlotType::Any) == 0)
	{
		CollectionDelay = CollectionDelayWhenCurrentWeaponIsFullyUpgraded;
	}
	if (!HasAuthority())
	{
		Player->OnMainWeaponChanged.AddUniqueDynamic(this, &AWeaponCollectible::OnPlayerMainWeaponChanged);
	}
}

void AWeaponCollectible::OnCollectibleLoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	APlayerCharacter* Player = GetPlayerOf(InteractingController);
	if (!HasAuthority() && Player != nullptr)
	{
		Player->OnMainWeaponChanged.RemoveDynamic(this, &AWeaponCollectible::OnPlayerMainWeaponChanged);
	}
}

// ---- Collection

bool AWeaponCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// Between the spawn and the first focus the weapon exists but belongs to no player yet, and
	// the answer is no.
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && Collector->CanChangeWeapon() && IsValid(WeaponObject)
		&& IsValid(WeaponObject->HasBeenSetupForPlayer);
}

void AWeaponCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	// Leaving here keeps the pickup uncollected, with its weapon still in place.
	if (!IsValid(Collector) || !IsPlayerWeaponClass(WeaponClass.Get()) || !IsUserPolicySatisfied(Collector))
	{
		return;
	}
	// With authority over the collector the swap happens directly; otherwise the same four values
	// go to the host through the collector's own relay.
	if (GetIsReplicated() && Collector->HasAuthority())
	{
		Collector->SwapWeapon(WeaponObject, WeaponClass, WeaponSpawnArgs, MetaModifiers);
	}
	else if (AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(Cast<APlayerController>(Collector->GetController())))
	{
		Relay->ServerCollectWeaponCollectible(WeaponObject, WeaponClass, WeaponSpawnArgs, MetaModifiers);
	}
	ConnectMetaModifiersToCollector(Collector);
	// From here on TrySpawnWeaponObject refuses, so a collected pickup does not grow a second
	// weapon.
	bIsCollected = true;
	UnlockWeaponVariants(Collector->Inventory);
	// Cleared last, because both ways of handing over read it above.
	WeaponObject = nullptr;
}

void AWeaponCollectible::UnlockWeaponVariants(UInventory* Inventory) const
{
	const FString ClassName = GetClass()->GetName();
	for (const TCHAR* Suffix : VariantSuffixes)
	{
		if (ClassName.EndsWith(Suffix, ESearchCase::IgnoreCase))
		{
			continue;
		}
		// The class suffix is cut before the variant's is added: BP_Gun_C becomes BP_Gun and then
		// BP_Gun_Improved_C or BP_Gun_Shop_C. A class that already ends in one of the suffixes
		// skips that one.
		FString Variant = ClassName;
		if (Variant.EndsWith(TEXT("_C"), ESearchCase::CaseSensitive))
		{
			Variant.LeftChopInline(2);
		}
		Variant += Suffix;
		UClass* Found = FindObject<UClass>(nullptr, *Variant);
		if (Found != nullptr && Found->IsChildOf(ACollectibleBase::StaticClass()))
		{
			Inventory->UnlockItem(Found);
		}
	}
}

// Discovery alone unlocks the pickup and its variants; the player need not collect it.
void AWeaponCollectible::HandleDiscovery(UDiscoverableComponent* Discoverable, APawn* DiscoveryPawn)
{
	UInventory* Inventory = IsValid(DiscoveryPawn) ? DiscoveryPawn->FindComponentByClass<UInventory>() : nullptr;
	if (Inventory != nullptr)
	{
		Inventory->UnlockItem(GetClass());
		UnlockWeaponVariants(Inventory);
	}
}

// ---- The co-op claim and the prompts

bool AWeaponCollectible::IsClaimableBy(const APlayerCharacter* Player) const
{
	return IsValid(WeaponObject) && WeaponObject->HasBeenSetupForPlayer != Player && !WeaponObject->bHasBeenRerolled
		&& UCorvainMultiplayerStatics::IsMultiplayer(this);
}

void AWeaponCollectible::SecondaryInteract(AController* InteractingController)
{
	const bool bLive = IsValid(InteractingController) && (WeaponObject == nullptr || IsValid(WeaponObject));
	APlayerCharacter* Player = bLive && HasAuthority() ? GetPlayerOf(InteractingController) : nullptr;
	if (Player != nullptr && IsClaimableBy(Player))
	{
		// The traits and resolved values stay: the claimant gets the same weapon, made anew.
		WeaponObject->Destroy();
		WeaponObject = nullptr;
		// With a valid weapon still in place this call would return without making one, so the old
		// one has to go first.
		SpawnWeaponObjectForPlayer(Player, true);
	}
	// Reached on every path, whether or not the claim went through.
	CollectorDetector->RejectInteraction();
}

void AWeaponCollectible::HandleGetInteractArgs(AController* InteractingController)
{
	Super::HandleGetInteractArgs(InteractingController);
	const APlayerCharacter* Player = GetPlayerOf(InteractingController);
	if (Player == nullptr)
	{
		return;
	}
	// Tested before the claim, so a player who cannot change weapons sees the blocked prompt and
	// is not offered a claim.
	if (!Player->CanChangeWeapon())
	{
		static const FText Disabled = NSLOCTEXT("Collectibles", "WeaponPickupDisabled", "CANNOT CHANGE WEAPONS");
		FInteractionArgs Args;
		Args.Mode = EInteractionMode::None;
		Args.ModeSecondary = EInteractionMode::Blocked;
		Args.bPromptOverride = 1;
		Args.Prompt = Disabled;
		CollectorDetector->InjectInteractArgs(Args, false);
	}
	else if (IsClaimableBy(Player))
	{
		FInteractionArgs Args;
		Args.ModeSecondary = EInteractionMode::Action;
		CollectorDetector->InjectInteractArgs(Args, true);
	}
}

void AWeaponCollectible::SendAnalyticsEvent(APlayerCharacter* Collector)
{
	// GetOfferedWeaponCategory falls back to MainWeapon, so without this test an unknown weapon
	// would be reported as a main weapon.
	const bool bKnown = IsValid(WeaponObject) || IsPlayerWeaponClass(WeaponClass.Get());
	const EWeaponCategory Category = GetOfferedWeaponCategory();
	SendItemCollectedEvent(Collector, bKnown && Category == EWeaponCategory::MainWeapon, bKnown && Category == EWeaponCategory::MeleeWeapon);
}

// ---- Display

FWeaponMetaModifierData AWeaponCollectible::GetModByCodeName(const FName& CodeName)
{
	const FWeaponMetaModifierSpawnInfo* Info = APlayerWeapon::MetaModSpawnInfos.Find(CodeName);
	return Info != nullptr ? MakeModData(CodeName, *Info) : FWeaponMetaModifierData();
}

// The components belong to no actor, and the caller must destroy them after use, as GetModsOfTypes
// and GetWeaponPower do.
void AWeaponCollectible::MakeTraitComponents(TArray<UMetaModifierComponent*>& OutComponents) const
{
	for (const FWeaponCollectibleMetaModifier& Trait : MetaModifiers)
	{
		OutComponents.Add(Trait.MakeComponent(GetTransientPackage()));
	}
}

// Lists the mods that work for this player first and the others after them, each group in its
// found order: with A off, B on and C off the result is B, A, C. Whatever the array held before is
// dropped.
void AWeaponCollectible::GetModsOfTypes(TArray<FWeaponMetaModifierData>& OutDatas, TSet<EMetaModifierType> InTypes, APawn* PlayerCharacter) const
{
	OutDatas.Reset();
	TArray<UMetaModifierComponent*> Components;
	const bool bTemporary = !IsValid(WeaponObject);
	if (bTemporary)
	{
		MakeTraitComponents(Components);
	}
	else
	{
		WeaponObject->GetComponents(Components);
	}
	TArray<FWeaponMetaModifierData> Disabled;
	for (UMetaModifierComponent* Component : Components)
	{
		const FWeaponMetaModifierSpawnInfo* Info = APlayerWeapon::MetaModSpawnInfos.Find(Component->CodeName);
		if (Info != nullptr && InTypes.Contains(Info->Type))
		{
			FWeaponMetaModifierData Data = MakeModData(Component->CodeName, *Info);
			Data.bIsEnabled = Component->CheckOwnerConditions(Cast<ACorvainCharacter>(PlayerCharacter), false);
			(Data.bIsEnabled ? OutDatas : Disabled).Add(MoveTemp(Data));
		}
		// Outside the type test on purpose: temporary components that were filtered out have to be
		// destroyed too. Those of a live weapon must stay.
		if (bTemporary)
		{
			Component->DestroyComponent();
		}
	}
	OutDatas.Append(MoveTemp(Disabled));
}

int32 AWeaponCollectible::GetUpgradeSlotCount() const
{
	TArray<int32> Slots;
	GetUpgradeSlots(Slots, WeaponSpawnArgs, IsValid(WeaponObject) ? WeaponObject : nullptr, WeaponClass);
	int32 Count = 0;
	for (int32 Group : Slots)
	{
		// Slots come as counts per group, so groups of 2, 1 and 0 make 3.
		Count += Group;
	}
	return Count;
}

float AWeaponCollectible::GetWeaponPower(APlayerCharacter* Player) const
{
	if (IsValid(WeaponObject))
	{
		return WeaponObject->GetWeaponPower(Player);
	}
	if (!IsPlayerWeaponClass(WeaponClass.Get()))
	{
		return 0.f;
	}
	TArray<UMetaModifierComponent*> Traits;
	MakeTraitComponents(Traits);
	// With no weapon spawned, the class defaults do the sum from the pickup's arguments and
	// temporary traits, so a power can be shown beforehand.
	const float Power = GetDefault<APlayerWeapon>(WeaponClass.Get())->CalculateWeaponPower(Player, WeaponSpawnArgs, &Traits);
	for (UMetaModifierComponent* Trait : Traits)
	{
		Trait->DestroyComponent();
	}
	return Power;
}
