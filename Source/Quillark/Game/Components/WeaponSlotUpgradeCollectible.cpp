/*
 * Offers an augment for the weapon the local player holds in one category, and works the offer out
 * again whenever that weapon changes. BeginPlay listens for possession, possession listens for
 * weapon events, and these lead to UpdateWeapon, which picks the upgrade and writes the texts.
 * Upgrade and TextSubPrompt carry the result to the collection and interaction code: a set Upgrade
 * is applied to the weapon, a sub-prompt without one means conversion into the alternative
 * collectible, and with neither the pickup cannot be collected.
 */
#include "Game/Components/WeaponSlotUpgradeCollectible.h"

#include "Engine/World.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Components/WeaponUpgradeCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/SpawnArg.h"
#include "Math/UnrealMathUtility.h"
#include "UI/Map/MinimapObject.h"

#include <cmath>


namespace
{
	// A spawn argument's value as an index: truncated towards zero; what is no number is 0.
	int32 ToIndex(double Value)
	{
		return FMath::IsFinite(Value) ? (int32)FMath::Clamp(std::trunc(Value), (double)MIN_int32, (double)MAX_int32) : 0;
	}

	FSpawnArg MakeArg(FName Name, ESpawnArgType Type, double Value)
	{
		FSpawnArg Arg;
		Arg.Name = Name;
		Arg.Type = Type;
		Arg.Value = Value;
		return Arg;
	}
}

const FName AWeaponSlotUpgradeCollectible::RandomUpgrade_FieldName(TEXT("bRandomUpgrade"));
const FName AWeaponSlotUpgradeCollectible::RandomUpgradeIndex_FieldName(TEXT("RandomUpgradeIndex"));

AWeaponSlotUpgradeCollectible::AWeaponSlotUpgradeCollectible()
	: AWeaponSlotUpgradeCollectible(FObjectInitializer::Get())
{
}

AWeaponSlotUpgradeCollectible::AWeaponSlotUpgradeCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CollectibleType = ECollectibleType::WeaponUpgrade;
	CollectionTimer = 0.f;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
}

// ---- Configuration

void AWeaponSlotUpgradeCollectible::Configure(const TArray<FSpawnArg>& SpawnArgs)
{
	// Unknown names are ignored, and a field whose argument is absent keeps its value.
	for (const FSpawnArg& Arg : SpawnArgs)
	{
		if (Arg.Name == RandomUpgrade_FieldName)
		{
			// NaN compares unequal to 0, so without the second test it would switch random mode
			// on.
			bRandomUpgrade = Arg.Value != 0.0 && !FMath::IsNaN(Arg.Value);
		}
		else if (Arg.Name == RandomUpgradeIndex_FieldName)
		{
			RandomUpgradeIndex = ToIndex(Arg.Value);
		}
	}
}

// Writes the same two names Configure reads, so the exported list restores both the mode and the
// chosen index.
void AWeaponSlotUpgradeCollectible::ExportConfig(TArray<FSpawnArg>& OutSpawnArgs) const
{
	OutSpawnArgs.Reset();
	OutSpawnArgs.Add(MakeArg(RandomUpgrade_FieldName, ESpawnArgType::Bool, bRandomUpgrade ? 1.0 : 0.0));
	OutSpawnArgs.Add(MakeArg(RandomUpgradeIndex_FieldName, ESpawnArgType::Number, RandomUpgradeIndex));
}

// ---- Choosing the upgrade

const FGunSlotUpgrades* AWeaponSlotUpgradeCollectible::FindList(const APlayerWeapon* Weapon) const
{
	// Looks up the weapon's exact class; a subclass of a listed weapon needs its own entry. Null
	// for an invalid weapon, which the callers rely on to stop before GetFitting.
	return IsValid(Weapon) ? Upgrades.Find(TSoftClassPtr<APlayerWeapon>(Weapon->GetClass())) : nullptr;
}

// An upgrade fits when the weapon does not have it yet and has a free slot of its type. Weapon is
// used unchecked, so callers must have found a list for it first.
UGunSlotUpgrade* AWeaponSlotUpgradeCollectible::GetFitting(const APlayerWeapon* Weapon, TSubclassOf<UGunSlotUpgrade> UpgradeClass)
{
	const UClass* Class = UpgradeClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UGunSlotUpgrade::StaticClass()) || Weapon->HasSlotUpgrade(UpgradeClass))
	{
		return nullptr;
	}
	// The result is the class default object, shared by everything that uses the class. It serves
	// for reading texts and slot type and must not be modified.
	UGunSlotUpgrade* Defaults = Cast<UGunSlotUpgrade>(Class->GetDefaultObject());
	return Defaults != nullptr && Weapon->GetFreeUpgradeSlots(Defaults->SlotType) > 0 ? Defaults : nullptr;
}

// In random mode this derives Upgrade afresh from the stored index, giving null if the index is
// outside the list or the upgrade no longer fits. In fixed mode it only reports whether an upgrade
// is set.
bool AWeaponSlotUpgradeCollectible::ValidateCurrentRandomUpgrade(APlayerWeapon* Weapon)
{
	if (!bRandomUpgrade)
	{
		return Upgrade != nullptr;
	}
	Upgrade = nullptr;
	const FGunSlotUpgrades* List = FindList(Weapon);
	if (List != nullptr && List->Slots.IsValidIndex(RandomUpgradeIndex))
	{
		Upgrade = GetFitting(Weapon, List->Slots[RandomUpgradeIndex]);
	}
	return Upgrade != nullptr;
}

void AWeaponSlotUpgradeCollectible::FindUpgrade(APlayerWeapon* Weapon)
{
	Upgrade = nullptr;
	const FGunSlotUpgrades* List = FindList(Weapon);
	if (List == nullptr)
	{
		return;
	}
	// Fixed mode takes the first fit in list order: if the weapon already has the first upgrade
	// and lacks a free slot for the second, the third is offered.
	if (!bRandomUpgrade)
	{
		for (const TSubclassOf<UGunSlotUpgrade>& Class : List->Slots)
		{
			if ((Upgrade = GetFitting(Weapon, Class)) != nullptr)
			{
				return;
			}
		}
		return;
	}
	// An index that still fits is kept, so refreshing the texts does not change the offer.
	if (ValidateCurrentRandomUpgrade(Weapon))
	{
		return;
	}
	// With the flag set, a weapon with no used slot draws only from the first three entries of its
	// list; once a slot is used the whole list is open.
	const bool bFirstThree = bFirstRandomUpgradeHack && Weapon->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any) == 0;
	TArray<int32, TInlineAllocator<16>> Candidates;
	for (int32 Index = 0; Index < List->Slots.Num() && (!bFirstThree || Index < 3); ++Index)
	{
		Candidates.Add(Index);
	}
	// A new index is kept only when a draw finds an upgrade that fits.
	while (!Candidates.IsEmpty() && Upgrade == nullptr)
	{
		// With 4 candidates, a product of 2.4 picks position 2. The cap matters when float
		// rounding lifts the product to 4, one past the end.
		const int32 Drawn = FMath::Min((int32)((float)FMath::Rand() * RandFactor * (float)Candidates.Num()), Candidates.Num() - 1);
		const int32 Index = Candidates[Drawn];
		if ((Upgrade = GetFitting(Weapon, List->Slots[Index])) != nullptr)
		{
			RandomUpgradeIndex = Index;
		}
		// Each drawn entry leaves the pool whether it fitted or not, so the loop ends after at
		// most one try per candidate. Swapping is harmless, as the pool holds list indices and its
		// order has no meaning.
		Candidates.RemoveAtSwap(Drawn);
	}
}

// ---- Texts

void AWeaponSlotUpgradeCollectible::UpdateWeapon(APlayerWeapon* Weapon)
{
	// Both are cleared first because they decide whether the pickup can be collected; a sub-prompt
	// left from the previous weapon would still permit a conversion.
	Upgrade = nullptr;
	TextSubPrompt = FText::GetEmpty();
	// The weapon's display name is read from the default object of its pickup class, so a weapon
	// without such a class is treated like no weapon at all.
	const UClass* PickupClass = IsValid(Weapon) ? Weapon->CollectibleClass.Get() : nullptr;
	const AWeaponCollectible* WeaponPickup = PickupClass != nullptr ? Cast<AWeaponCollectible>(PickupClass->GetDefaultObject()) : nullptr;
	if (WeaponPickup == nullptr)
	{
		SetUnknownWeaponTexts();
		RefreshLabel();
		return;
	}
	FindUpgrade(Weapon);
	FFormatNamedArguments WeaponName;
	WeaponName.Add(TEXT("Weapon"), WeaponPickup->DisplayName);
	if (Upgrade != nullptr)
	{
		DisplayName = FText::Format(NSLOCTEXT("Collectibles", "WeaponSlotUpgradeName", "{Weapon} Augment"), WeaponName);
		DescriptionText = Upgrade->Description;
		TextPrompt = NSLOCTEXT("Collectibles", "WeaponSlotUpgradePrompt", "PICK UP");
	}
	else
	{
		DisplayName = FText::Format(NSLOCTEXT("Collectibles", "WeaponSlotUpgradeNameNoSlots", "{Weapon} Augment"), WeaponName);
		DescriptionText = FText::GetEmpty();
		TextPrompt = NSLOCTEXT("Collectibles", "WeaponSlotUpgradePromptNoSlots", "AUGMENT SLOTS FULL");
		const ACollectibleBase* Alternative = AltCollectible.Get() != nullptr ? Cast<ACollectibleBase>(AltCollectible.Get()->GetDefaultObject()) : nullptr;
		if (Alternative != nullptr)
		{
			// The "slots full" text has to move to the sub-prompt before the main prompt is
			// overwritten with the conversion text.
			TextSubPrompt = TextPrompt;
			FFormatNamedArguments ItemName;
			ItemName.Add(TEXT("Item"), Alternative->GetDisplayName());
			TextPrompt = FText::Format(NSLOCTEXT("Collectibles", "WeaponSlotUpgradePromptConvert", "CONVERT TO {Item}"), ItemName);
		}
	}
	RefreshLabel();
}

void AWeaponSlotUpgradeCollectible::SetUnknownWeaponTexts()
{
	// For any other category the display name stays as it was.
	if (UpgradeCategory == EWeaponCategory::MainWeapon)
	{
		DisplayName = NSLOCTEXT("Collectibles", "WeaponSlotUpgradeNameUnknownPrimary", "Weapon Augment");
	}
	else if (UpgradeCategory == EWeaponCategory::MeleeWeapon)
	{
		DisplayName = NSLOCTEXT("Collectibles", "WeaponSlotUpgradeNameUnknownMelee", "Melee Weapon Augment");
	}
	DescriptionText = FText::GetEmpty();
	TextPrompt = NSLOCTEXT("Collectibles", "WeaponSlotUpgradePromptUnknown", "NOT USABLE WITH CURRENT WEAPON");
}

// ---- Following the local player

void AWeaponSlotUpgradeCollectible::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		// On a host the iterator also returns the controllers of remote players; their weapons
		// must not drive the texts shown here.
		if (!IsValid(Controller) || !Controller->IsLocalController())
		{
			continue;
		}
		// AddUObject does not filter duplicates, so without this test a second binding would run
		// the handler twice per event.
		if (!Controller->OnPossessDelegate.IsBoundToObject(this))
		{
			Controller->OnPossessDelegate.AddUObject(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerPossessed);
		}
		if (!Controller->OnUnpossessDelegate.IsBoundToObject(this))
		{
			Controller->OnUnpossessDelegate.AddUObject(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerUnpossessed);
		}
		// A pawn possessed before this point has already had its event, so the handler is called
		// directly for it.
		if (APawn* Pawn = Controller->GetPawn())
		{
			OnLocalPlayerPossessed(Pawn);
		}
	}
}

void AWeaponSlotUpgradeCollectible::OnLocalPlayerPossessed(APawn* Pawn)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	if (!IsValid(Player))
	{
		return;
	}
	CachedLocalPlayer = Player;
	// The unique variant keeps possessing the same character again from stacking up bindings.
	Player->OnWeaponUpgraded.AddUniqueDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerWeaponUpgraded);
	if (UpgradeCategory == EWeaponCategory::MainWeapon)
	{
		Player->OnMainWeaponChanged.AddUniqueDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerMainWeaponChanged);
	}
	else if (UpgradeCategory == EWeaponCategory::MeleeWeapon)
	{
		Player->OnMeleeWeaponChanged.AddUniqueDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerMeleeWeaponChanged);
	}
	else
	{
		return;
	}
	if (!bIsCollected)
	{
		// The cast gives both branches a common type, since the gun and melee pointers do not
		// convert to each other.
		UpdateWeapon(UpgradeCategory == EWeaponCategory::MainWeapon ? static_cast<APlayerWeapon*>(Player->CurrentGun) : Player->CurrentMeleeWeapon);
	}
}

void AWeaponSlotUpgradeCollectible::OnLocalPlayerUnpossessed(APawn* Pawn)
{
	if (!IsValid(CachedLocalPlayer))
	{
		return;
	}
	// Works on the cached player the bindings were made on, not on the pawn passed in. Removing a
	// binding that was not made does nothing, so the category need not be checked.
	CachedLocalPlayer->OnWeaponUpgraded.RemoveDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerWeaponUpgraded);
	CachedLocalPlayer->OnMainWeaponChanged.RemoveDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerMainWeaponChanged);
	CachedLocalPlayer->OnMeleeWeaponChanged.RemoveDynamic(this, &AWeaponSlotUpgradeCollectible::OnLocalPlayerMeleeWeaponChanged);
	CachedLocalPlayer = nullptr;
}

void AWeaponSlotUpgradeCollectible::OnLocalPlayerMainWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon)
{
	if (!bIsCollected && UpgradeCategory == EWeaponCategory::MainWeapon)
	{
		UpdateWeapon(NewMainWeapon);
	}
}

void AWeaponSlotUpgradeCollectible::OnLocalPlayerMeleeWeaponChanged(AMeleeWeaponBase* NewMeleeWeapon, AMeleeWeaponBase* OldMeleeWeapon)
{
	if (!bIsCollected && UpgradeCategory == EWeaponCategory::MeleeWeapon)
	{
		UpdateWeapon(NewMeleeWeapon);
	}
}

void AWeaponSlotUpgradeCollectible::OnLocalPlayerWeaponUpgraded(APlayerWeapon* Weapon)
{
	// The event can concern a weapon of another category, which must not replace the offer. For a
	// matching one the offer is worked out again, since its slots and upgrades may have changed.
	if (!bIsCollected && Weapon != nullptr && Weapon->GetWeaponCategory() == UpgradeCategory)
	{
		UpdateWeapon(Weapon);
	}
}

// ---- Collection

bool AWeaponSlotUpgradeCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// A conversion also needs a valid weapon of the category, although it does not change that
	// weapon.
	return Super::CanBeCollected_Implementation(Collector) && (Upgrade != nullptr || !TextSubPrompt.IsEmpty()) && IsValid(Collector)
		&& IsValid(Collector->GetCurrentWeapon(UpgradeCategory));
}

void AWeaponSlotUpgradeCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (!IsValid(Collector))
	{
		return;
	}
	if (Upgrade != nullptr)
	{
		APlayerWeapon* Weapon = Collector->GetCurrentWeapon(UpgradeCategory);
		if (IsValid(Weapon))
		{
			// Only the class is passed on, because Upgrade is the shared default object and not an
			// instance to hand over.
			Weapon->ServerAddGunSlotUpgrade(Upgrade->GetClass());
			ConnectMetaModifiersToCollector(Collector);
		}
		// Records the untranslated source of the description, so the entry does not depend on the
		// player's language.
		AWeaponUpgradeCollectible::RecordUpgradeCollected(Collector, Weapon, FTextInspector::GetSourceString(DescriptionText), UpgradeCategory, DisplayName);
		return;
	}
	UWorld* World = GetWorld();
	UClass* Alternative = AltCollectible.Get();
	// The sub-prompt marks that a conversion was offered; without it, nothing is spawned.
	if (TextSubPrompt.IsEmpty() || World == nullptr || Alternative == nullptr || !Alternative->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	FActorSpawnParameters Params;
	// The new collectible appears where this one stands, so a collision there must not prevent or
	// shift the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Only the location is carried over; rotation and scale are the defaults, and without a root
	// component the location is the world origin.
	World->SpawnActor<ACollectibleBase>(Alternative, FTransform(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector), Params);
}

void AWeaponSlotUpgradeCollectible::HandleGetInteractArgs(AController* InteractingController)
{
	Super::HandleGetInteractArgs(InteractingController);
	// The arguments set by the base class stand unless a conversion is on offer.
	if (TextSubPrompt.IsEmpty())
	{
		return;
	}
	FInteractionArgs Args;
	Args.Mode = EInteractionMode::None;
	Args.ModeSecondary = EInteractionMode::Blocked;
	Args.bPromptOverride = 1;
	Args.Prompt = TextPrompt;
	// The second prompt line tells the player why the main one offers a conversion instead of the
	// augment.
	Args.bPromptSecondaryOverride = 1;
	Args.PromptSecondary = TextSubPrompt;
	CollectorDetector->InjectInteractArgs(Args, false);
}

