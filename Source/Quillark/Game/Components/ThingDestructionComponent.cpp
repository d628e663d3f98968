/*
 * Takes one random thing from the player who owns this component. A script's request and the
 * inventory's curses-full event both end in Server_DestroyThing, which runs on the host: it vets
 * the call, has CollectCandidates list the kinds that can go, picks one, starts the effect,
 * removes the thing through Destroy and sends the record to the owning client. CollectCandidates
 * and Destroy look things up separately but with the same helpers, and Destroy relies on what was
 * checked before it, so the two must change together.
 */
#include "Game/Components/ThingDestructionComponent.h"

#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/NetDriver.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponTypes.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogThingDestruction, Log, All);

const FName UThingDestructionComponent::DestructionDisabledTag(TEXT("ThingDestructionDisabled"));

namespace
{
	bool IsAllowed(const TSet<EInventoryThingDestructionType>& AllowedTypes, EInventoryThingDestructionType Type)
	{
		return AllowedTypes.Num() == 0 || AllowedTypes.Contains(Type);
	}

	// Shared by the check for a mod and by its removal, so that both look at the same mods.
	const TSet<EMetaModifierType>& PositiveWeaponModTypes()
	{
		static const TSet<EMetaModifierType> Types = {EMetaModifierType::WeaponMod_Pos_Req, EMetaModifierType::WeaponMod_Pos_Free,
			EMetaModifierType::WeaponMod_Pos_Req_Shop, EMetaModifierType::WeaponMod_Pos_Free_Shop};
		return Types;
	}

	APlayerCharacter* PlayerOf(const UInventory& Inventory)
	{
		return Cast<APlayerCharacter>(Inventory.GetOwner());
	}

	// Passes a missing player on as a missing gun, so callers need to test only the gun.
	APlayerWeapon* CurrentGunOf(const APlayerCharacter* Player)
	{
		return Player != nullptr ? Player->GetCurrentWeapon(EWeaponCategory::MainWeapon) : nullptr;
	}

	template <class T>
	T* PickOne(const TArray<T*>& From)
	{
		return From.Num() > 0 ? From[FMath::RandHelper(From.Num())] : nullptr;
	}
}

UThingDestructionComponent::UThingDestructionComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	// Calls between host and client can travel through a component only if it replicates.
	SetIsReplicatedByDefault(true);
}

// A component used again keeps one binding only.
void UThingDestructionComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UInventory* Inventory = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UInventory>() : nullptr)
	{
		Inventory->OnInventoryCursesFull.AddUniqueDynamic(this, &UThingDestructionComponent::HandleCursesFull);
	}
}

void UThingDestructionComponent::DestroyThing(const TSet<EInventoryThingDestructionType>& AllowedTypes)
{
	Server_DestroyThing(AllowedTypes.Array());
}

void UThingDestructionComponent::HandleCursesFull(UInventory* Inventory)
{
	Server_DestroyThing(TArray<EInventoryThingDestructionType>());
}

void UThingDestructionComponent::Server_DestroyThing_Implementation(const TArray<EInventoryThingDestructionType>& AllowedList)
{
	const TSet<EInventoryThingDestructionType> AllowedTypes(AllowedList);
	UInventory* Inventory = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UInventory>() : nullptr;
	if (Inventory == nullptr || !AcceptClientCall(AllowedList))
	{
		return;
	}
	TArray<EInventoryThingDestructionType> Candidates;
	CollectCandidates(*Inventory, AllowedTypes, Candidates);
	if (Candidates.Num() == 0)
	{
		return;
	}
	// Each kind is listed once, so the draw is between kinds, not things: five door keys and one
	// fragment give each kind an even chance.
	const EInventoryThingDestructionType Chosen = Candidates[FMath::RandHelper(Candidates.Num())];
	Multicast_ShowDestructionVisuals(Chosen);
	// Destroy runs here on the host before the call is sent, so the record describes what has
	// already gone.
	Client_BroadcastThingDestroyed(Destroy(*Inventory, Chosen));
}

// The host's own calls pass; a client's only with kinds that exist and at a pace its inventory
// and effects could ask for.
bool UThingDestructionComponent::AcceptClientCall(const TArray<EInventoryThingDestructionType>& AllowedTypes)
{
	if (UNetDriver::FindRemoteCallSender(this, TEXT("Server_DestroyThing")) == nullptr)
	{
		return true;
	}
	// An enum from the network can hold any byte, so each is held against COUNT: 9 passes, 10 is
	// refused. A call refused here leaves the stored time untouched.
	for (const EInventoryThingDestructionType Type : AllowedTypes)
	{
		if (static_cast<uint8>(Type) >= static_cast<uint8>(EInventoryThingDestructionType::COUNT))
		{
			LogRefusedCall(TEXT("a kind of thing that does not exist"));
			return false;
		}
	}
	// Real time runs on while the game is paused or slowed, so the interval stays a true second.
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// With the last accepted call at 20.0, one at 20.6 is refused and one at 21.0 passes. A
	// refusal does not move the stored time, so repeated tries do not lengthen the wait.
	if (Now - LastClientCallTime < ClientCallInterval)
	{
		LogRefusedCall(TEXT("asked again faster than an inventory or an effect can"));
		return false;
	}
	LastClientCallTime = Now;
	return true;
}

void UThingDestructionComponent::LogRefusedCall(const TCHAR* Why)
{
	UE_LOG_RATE_LIMITED(RefusedCallWarning, UGameplayStatics::GetRealTimeSeconds(this), LogThingDestruction, TEXT("%s: refused Server_DestroyThing: %s"), *GetNameSafe(GetOwner()), Why);
}

// The kinds the owner has one of, in a fixed order; maximum health only when nothing else is
// there and the slice would leave some.
void UThingDestructionComponent::CollectCandidates(const UInventory& Inventory, const TSet<EInventoryThingDestructionType>& AllowedTypes, TArray<EInventoryThingDestructionType>& Out) const
{
	using EType = EInventoryThingDestructionType;
	const APlayerCharacter* Player = PlayerOf(Inventory);
	const auto Add = [&](EType Type, bool bEnabled, bool bHeld) {
		if (bEnabled && bHeld && IsAllowed(AllowedTypes, Type))
		{
			Out.Add(Type);
		}
	};
	TArray<UMetaModifierComponent*> Found;
	if (Player != nullptr && bDestroyArtefactEnabled)
	{
		CollectArtefacts(*Player, Found);
	}
	Add(EType::Artefact, bDestroyArtefactEnabled, Found.Num() > 0);
	Add(EType::DoorKey, bDestroyDoorKeyEnabled, Inventory.GetKeyAmount(EInventoryKeyType::DoorKey) > 0);
	Add(EType::Fragment, bDestroyFragmentEnabled, Inventory.GetKeyAmount(EInventoryKeyType::Fragment) > 0);
	if (const APlayerWeapon* Gun = CurrentGunOf(Player))
	{
		// The array still holds the artefacts, which must not count as gun mods.
		Found.Reset();
		Gun->GetModComponentsOfTypes(Found, PositiveWeaponModTypes());
		TArray<TSubclassOf<UGunSlotUpgrade>> Upgrades;
		Gun->GetAllSlotUpgrades(Upgrades);
		Add(EType::WeaponModPos, bDestroyWeaponModEnabled, Found.Num() > 0);
		Add(EType::WeaponUpgrade, bDestroyWeaponUpgradeEnabled, Upgrades.Num() > 0);
	}
	// An attribute switched off (health at its top) takes no change: no point would really go.
	const USimpleAttributeComponent* Upgrade = Player != nullptr ? Player->MaxHealthUpgrade : nullptr;
	Add(EType::MaxHealthUpgrade, bDestroyMaxHealthUpgradeEnabled, Upgrade != nullptr && Upgrade->IsActive() && Upgrade->GetValue() > 0.f);
	// Money goes in full or not at all: with a decrease of 50, a player holding 49 is not offered
	// this kind. The default of 0 leaves money out altogether.
	Add(EType::Money, DestructionMaxMoneyDecrease > 0, Inventory.GetMoney() >= DestructionMaxMoneyDecrease);
	const UHealthComponent* Health = Player != nullptr ? Player->GetHealthComponent() : nullptr;
	// Out holds allowed kinds only, so a caller allowing just Money and MaxHealth gets health when
	// the money is short. The strict comparison keeps the maximum above zero: a slice of 1 is
	// offered at a maximum of 2 but not at 1.
	if (Out.Num() == 0 && Health != nullptr && DestructionMaxHealthDecrease > 0.f && DestructionMaxHealthDecrease < Health->GetMaxHealth())
	{
		// This still passes through the caller's set: if MaxHealth is not in it, the list stays
		// empty and nothing is destroyed.
		Add(EType::MaxHealth, true, true);
	}
}

// Artefacts and skill-tree nodes whose mod tags do not keep them from destruction.
void UThingDestructionComponent::CollectArtefacts(const APlayerCharacter& Player, TArray<UMetaModifierComponent*>& Out) const
{
	const UMetaModifierOwnerComponent* Modifiers = Player.GetMetaModifierOwner();
	for (UMetaModifierBaseComponent* Base : Modifiers->GetMetaModifiers())
	{
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Base);
		if (!IsValid(Modifier) || Modifier->IsBeingDestroyed() || (Modifier->Type != EMetaModifierType::Artefact && Modifier->Type != EMetaModifierType::SkillTreeNode))
		{
			continue;
		}
		if (!Modifier->ModTags.Contains(DestructionDisabledTag))
		{
			Out.Add(Modifier);
		}
	}
}

// Type must come from CollectCandidates for this same inventory, in the same call: the health
// cases use the player and its components without a test, because those kinds are listed only when
// they exist. Only the record fields that fit the kind are filled.
FInventoryThingDestruction UThingDestructionComponent::Destroy(UInventory& Inventory, EInventoryThingDestructionType Type) const
{
	using EType = EInventoryThingDestructionType;
	FInventoryThingDestruction Record;
	Record.Type = Type;
	APlayerCharacter* Player = PlayerOf(Inventory);
	APlayerWeapon* Gun = CurrentGunOf(Player);
	TArray<UMetaModifierComponent*> Found;
	switch (Type)
	{
	case EType::Artefact:
	case EType::WeaponModPos:
		// Artefacts and gun mods are both modifier components, so only the source list differs;
		// the pick, the record and the removal are shared.
		if (Type == EType::Artefact && Player != nullptr)
		{
			CollectArtefacts(*Player, Found);
		}
		else if (Gun != nullptr)
		{
			Gun->GetModComponentsOfTypes(Found, PositiveWeaponModTypes());
		}
		if (UMetaModifierComponent* Taken = PickOne(Found))
		{
			Record.MetaModifierCodeName = Taken->CodeName;
			Taken->DestroyComponent();
		}
		break;
	case EType::DoorKey:
		Inventory.ModifyKeys(EInventoryKeyType::DoorKey, -1);
		break;
	case EType::Fragment:
		Inventory.ModifyKeys(EInventoryKeyType::Fragment, -1);
		break;
	case EType::WeaponUpgrade:
		if (Gun != nullptr)
		{
			TArray<TSubclassOf<UGunSlotUpgrade>> Upgrades;
			Gun->GetAllSlotUpgrades(Upgrades);
			Record.WeaponUpgradeClass = Upgrades[FMath::RandHelper(Upgrades.Num())];
			Gun->ServerRemoveGunSlotUpgrade(Record.WeaponUpgradeClass);
		}
		break;
	case EType::MaxHealthUpgrade:
		Player->MaxHealthUpgrade->ModifyValue(-1.f);
		break;
	case EType::MaxHealth:
		Player->GetHealthComponent()->ModifyMaxHealth(-DestructionMaxHealthDecrease);
		Record.Value = DestructionMaxHealthDecrease;
		break;
	case EType::Money:
		Inventory.RemoveMoney(DestructionMaxMoneyDecrease);
		Record.Value = static_cast<float>(DestructionMaxMoneyDecrease);
		break;
	default:
		break;
	}
	return Record;
}

// The effect is the same for every kind, and with no class set nothing is shown. The call is
// unreliable, so a machine may miss it; the removal does not depend on it.
void UThingDestructionComponent::Multicast_ShowDestructionVisuals_Implementation(EInventoryThingDestructionType DestructionType)
{
	if (DestructionEffect.Get() != nullptr && GetOwner() != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(DestructionEffect.Get(), GetOwner(), false);
	}
}

void UThingDestructionComponent::Client_BroadcastThingDestroyed_Implementation(const FInventoryThingDestruction& ThingDestruction)
{
	const FInventoryThingDestruction Copy = ThingDestruction;
	OnThingDestroyed.Broadcast(Copy);
}
