// The player's weapons: the current ones and what the player may do with them.
#include "Game/Player/PlayerCharacter.h"

#include "ActorControllerComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "Engine/World.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"

namespace
{
	// The tag of the gun parts that HandleSuperChanged hides on the main gun while a super weapon
	// is held, and shows again when the super weapon goes.
	const FName NotSelectedGunTag(TEXT("NotSelectedGun"));
	const FName PistolIntroFlag(TEXT("PistolIntro"));
	const FName StartingWeaponDisabledFlag(TEXT("StartingWeaponDisabled"));
	const FName SwordSocket(TEXT("SwordSocket"));
	const FName GunSocket(TEXT("GunSocket"));

	// Turns an object that is null or being destroyed into null, so that callers need a plain null
	// test afterwards instead of repeating IsValid.
	template <typename T>
	T* Live(T* Object)
	{
		return IsValid(Object) ? Object : nullptr;
	}

	bool IsFiringGun(const APlayerWeapon* Gun) { return IsValid(Gun) && Gun->IsCurrentlyFiring(); }
	bool IsReloadingGun(const APlayerWeapon* Gun) { return IsValid(Gun) && Gun->IsCurrentlyReloading(); }
}

/*
 * The slot changes of the player character: which weapon sits in which slot, and what every
 * machine does when a slot changes (the authority after each collect, the others from the slot's
 * replication). Friends with the character so that its header keeps only the public operations.
 */
namespace
{
	// Whether the class's pickup replaces the held weapon instead of putting it down.
	bool DestroysExistingWeapon(const UClass* WeaponClass)
	{
		// The answer is read from class default objects, so no weapon or pickup is spawned to get
		// it. A null class, a class that is no APlayerWeapon or a weapon without a pickup class
		// gives false, and the held weapon is then put down rather than destroyed.
		const APlayerWeapon* Defaults = WeaponClass != nullptr ? Cast<APlayerWeapon>(WeaponClass->GetDefaultObject()) : nullptr;
		const UClass* PickupClass = Defaults != nullptr ? Defaults->CollectibleClass.Get() : nullptr;
		const AWeaponCollectible* Pickup = PickupClass != nullptr ? Cast<AWeaponCollectible>(PickupClass->GetDefaultObject()) : nullptr;
		return Pickup != nullptr && Pickup->bDestroyExistingWeaponWhenCollected;
	}

	// Makes the pickup that carries an existing weapon actor, for both DropWeaponFromSlot and
	// HandOverToPickup. It leaves slots and ownership alone: the caller changes those once it
	// knows that the spawn worked. World and PickupClass must not be null.
	AWeaponCollectible* SpawnDropPickup(UWorld* World, UClass* PickupClass, APlayerWeapon* Weapon, const FTransform& Transform)
	{
		FActorSpawnParameters Params;
		// Construction is deferred so that the weapon, the dropped flag and the fly-out settings
		// are in place before FinishSpawning runs construction and BeginPlay. Set after that call,
		// they would come too late for code that reads them there.
		Params.bDeferConstruction = true;
		AWeaponCollectible* Pickup = World->SpawnActor<AWeaponCollectible>(PickupClass, Transform, Params);
		if (Pickup == nullptr)
		{
			return nullptr;
		}
		Pickup->SetReplicates(true);
		Pickup->bShouldFlyOut = true;
		if (Pickup->FlyOutComp != nullptr)
		{
			Pickup->FlyOutComp->bFastForwardFlyOut = true;
		}
		Pickup->WeaponObject = Weapon;
		Pickup->bDropped = true;
		Pickup->FinishSpawning(Transform);
		return Pickup;
	}

	void ShowSelection(APlayerGun* Gun, FName Tag, bool bVisible)
	{
		if (Gun != nullptr && IsValid(Gun->ActorControllerComponent))
		{
			Gun->ActorControllerComponent->ModifyVisibilityByTag(Tag, bVisible);
		}
	}
}

// Main and super slots take only a gun, the melee slot only a melee weapon.
void APlayerCharacter::SetWeaponToSlot(APlayerWeapon* Weapon)
{
	// Writes the slot pointer and nothing else: owner, attachment and events are the caller's
	// work. A caller that needs the previous weapon must read it first, because it is overwritten
	// here. The weapon must not be null; if its class does not fit its category, the cast fails
	// and the slot keeps what it had.
	switch (Weapon->GetWeaponCategory())
	{
	case EWeaponCategory::MainWeapon:
		if (APlayerGun* Gun = Cast<APlayerGun>(Weapon))
		{
			CurrentGun = Gun;
		}
		break;
	case EWeaponCategory::MeleeWeapon:
		if (AMeleeWeaponBase* Melee = Cast<AMeleeWeaponBase>(Weapon))
		{
			CurrentMeleeWeapon = Melee;
		}
		break;
	case EWeaponCategory::SuperWeapon:
		if (APlayerGun* Gun = Cast<APlayerGun>(Weapon))
		{
			CurrentSuperWeapon = Gun;
		}
		break;
	}
}

// Clears by identity and not by category, so a weapon that sits in no slot changes nothing and a
// newer weapon in the same slot is not thrown out. No event is sent from here.
void APlayerCharacter::ClearSlotOf(const APlayerWeapon* Weapon)
{
	if (CurrentGun == Weapon)
	{
		CurrentGun = nullptr;
	}
	if (CurrentMeleeWeapon == Weapon)
	{
		CurrentMeleeWeapon = nullptr;
	}
	if (CurrentSuperWeapon == Weapon)
	{
		CurrentSuperWeapon = nullptr;
	}
}

// The gun is read without a test, so callers pass one they know to be there.
void APlayerCharacter::CopyGunTypes(const APlayerGun* Gun)
{
	CurrentPlayerStatus.CurrentGunType = Gun->GunType;
	CurrentPlayerStatus.CurrentGunStockType = Gun->StockType;
}

void APlayerCharacter::HandleMeleeChanged(AMeleeWeaponBase* New, AMeleeWeaponBase* Old)
{
	if (New != nullptr)
	{
		New->OnGunUpgraded.AddUniqueDynamic(this, &APlayerCharacter::OnMeleeWeaponUpgraded);
	}
	if (Old != nullptr)
	{
		Old->OnGunUpgraded.RemoveDynamic(this, &APlayerCharacter::OnMeleeWeaponUpgraded);
	}
	OnMeleeWeaponChanged.Broadcast(New, Old);
}

// Runs after the slot has changed. With a new super weapon the main gun stops firing, loses its
// selection and has its tagged parts hidden; with null the main gun, if alive, is shown and
// selected again. Both weapons may be null, in which case listeners still hear that no gun is
// selected.
void APlayerCharacter::HandleSuperChanged(APlayerGun* New, APlayerGun* Old)
{
	// The old gun is released before the new one is bound. If both are the same gun, it therefore
	// ends up bound and selected; the other order would leave it unbound.
	if (Old != nullptr)
	{
		Old->OnShotFired.RemoveDynamic(this, &APlayerCharacter::OnShotFired);
		Old->RequestStopFiring();
		Old->OnSelectedGunStatusChanged(false);
	}
	APlayerGun* Main = Live(CurrentGun);
	// The super weapon outranks the main gun, the same rule as in GetSelectedGun.
	APlayerGun* Selected = New != nullptr ? New : Main;
	if (New == nullptr)
	{
		ShowSelection(Main, NotSelectedGunTag, true);
	}
	else
	{
		New->OnShotFired.AddUniqueDynamic(this, &APlayerCharacter::OnShotFired);
		if (Main != nullptr)
		{
			Main->RequestStopFiring();
			Main->OnSelectedGunStatusChanged(false);
			ShowSelection(Main, NotSelectedGunTag, false);
		}
	}
	if (Selected != nullptr)
	{
		CopyGunTypes(Selected);
		Selected->OnSelectedGunStatusChanged(true);
	}
	OnSuperWeaponChanged.Broadcast(New, Old);
	OnSelectedGunChanged.Broadcast(Selected, Old);
}

// The slot must already hold the new gun, because the bindings are made on CurrentGun and not on
// the parameter. New must not be null; HandleWeaponChanged makes sure of that with its cast.
void APlayerCharacter::HandleMainChanged(APlayerGun* New, APlayerGun* Old)
{
	if (APlayerGun* Main = Live(CurrentGun))
	{
		// AddUniqueDynamic keeps one binding for each handler however often the same gun is
		// collected, so a shot is not reported twice.
		Main->OnShotFired.AddUniqueDynamic(this, &APlayerCharacter::OnShotFired);
		Main->OnGunUpgraded.AddUniqueDynamic(this, &APlayerCharacter::OnMainWeaponUpgraded);
		Main->OnGunUpgradeRemoved.AddUniqueDynamic(this, &APlayerCharacter::HandleMainWeaponUpgradeRemoved);
	}
	// Collecting the gun already held gives Old equal to CurrentGun. Without the second test, the
	// bindings just made would be removed again.
	if (Old != nullptr && Old != CurrentGun)
	{
		Old->OnShotFired.RemoveDynamic(this, &APlayerCharacter::OnShotFired);
		Old->OnGunUpgraded.RemoveDynamic(this, &APlayerCharacter::OnMainWeaponUpgraded);
		Old->OnGunUpgradeRemoved.RemoveDynamic(this, &APlayerCharacter::HandleMainWeaponUpgradeRemoved);
	}
	CopyGunTypes(New);
	OnMainWeaponChanged.Broadcast(New, Old);
	// While a live super weapon is held, a new main gun does not become the selected one, so only
	// the main weapon event is sent.
	if (Live(CurrentSuperWeapon) == nullptr)
	{
		OnSelectedGunChanged.Broadcast(New, Old);
	}
}

// Runs on each machine that handles the change, but counts only for the player controlled there.
// Collecting the weapon already held is no pickup. The class name is stored once while the counter
// goes up each time: two pickups of one class add one name and raise the count by 2.
void APlayerCharacter::CountPickup(APlayerWeapon* New, APlayerWeapon* Old)
{
	ACorvainPlayerState* PlayerState = GetPlayerState<ACorvainPlayerState>();
	if (New == nullptr || New == Old || !IsLocallyControlled() || !IsValid(PlayerState))
	{
		return;
	}
	const FString ClassName = New->GetClass()->GetName();
	PlayerState->Stats.WeaponsCollected.AddUnique(ClassName);
	++PlayerState->Stats.WeaponPickupCount;
}

// The common end of a slot change, on the authority and on clients alike. The slot must already be
// written, since the handlers below read the current slots. The category comes from the new weapon
// or, when a slot was emptied, from the old one.
void APlayerCharacter::HandleWeaponChanged(APlayerWeapon* New, APlayerWeapon* Old)
{
	APlayerWeapon* LiveNew = Live(New);
	APlayerWeapon* LiveOld = Live(Old);
	// With neither weapon alive the category stays MainWeapon, whose case does nothing without a
	// new gun, so only the general event below goes out.
	EWeaponCategory Category = EWeaponCategory::MainWeapon;
	if (LiveNew != nullptr)
	{
		LiveNew->OnCollected(this);
		Category = LiveNew->GetWeaponCategory();
	}
	else if (LiveOld != nullptr)
	{
		Category = LiveOld->GetWeaponCategory();
	}
	switch (Category)
	{
	case EWeaponCategory::MeleeWeapon:
		HandleMeleeChanged(Cast<AMeleeWeaponBase>(LiveNew), Cast<AMeleeWeaponBase>(LiveOld));
		break;
	case EWeaponCategory::SuperWeapon:
		HandleSuperChanged(Cast<APlayerGun>(LiveNew), Cast<APlayerGun>(LiveOld));
		break;
	case EWeaponCategory::MainWeapon:
		if (APlayerGun* NewGun = Cast<APlayerGun>(LiveNew))
		{
			HandleMainChanged(NewGun, Cast<APlayerGun>(LiveOld));
		}
		break;
	}
	// Listeners get the pointers as they were passed in, not the filtered ones, so a weapon that
	// is being destroyed can reach them.
	OnWeaponChanged.Broadcast(New, Old);
	CountPickup(New, Old);
}

// Nothing for a null or dying weapon; a failed pickup spawn leaves the weapon in its slot.
void APlayerCharacter::DropWeaponFromSlot(APlayerWeapon* Weapon, const FTransform& Transform, bool bDestroy, bool bSpawnPickup)
{
	if (!IsValid(Weapon))
	{
		return;
	}
	// This shows the selected gun, which need not be the weapon being dropped. It comes before the
	// slots are cleared because GetSelectedGun reads them.
	if (APlayerGun* Selected = GetSelectedGun(); IsValid(Selected) && IsValid(Selected->ActorControllerComponent))
	{
		Selected->ActorControllerComponent->ModifyVisibility(true);
	}
	if (bDestroy)
	{
		ClearSlotOf(Weapon);
		Weapon->OnDropped();
		Weapon->Destroy();
		return;
	}
	UClass* PickupClass = Weapon->CollectibleClass.Get();
	UWorld* World = GetWorld();
	// Without a pickup class the weapon just leaves its slot: it gets no OnDropped call and keeps
	// its owner.
	if (PickupClass == nullptr || World == nullptr)
	{
		ClearSlotOf(Weapon);
		return;
	}
	// The owner stays null when no pickup is wanted, so the weapon then no longer belongs to the
	// player.
	AActor* NewOwner = nullptr;
	if (bSpawnPickup)
	{
		AWeaponCollectible* Pickup = SpawnDropPickup(World, PickupClass, Weapon, Transform);
		if (Pickup == nullptr)
		{
			return;
		}
		Pickup->bWasDroppedByPlayer = true;
		NewOwner = Pickup;
	}
	ClearSlotOf(Weapon);
	Weapon->OnDropped();
	Weapon->SetOwner(NewOwner);
}

// Trades the held weapon for an existing weapon actor, for example one kept in a pickup.
// Collecting the weapon already in the slot skips the drop, so it is not put down and picked up in
// one go.
void APlayerCharacter::SwapInWeaponObject(APlayerWeapon* Weapon)
{
	const EWeaponCategory Category = Weapon->GetWeaponCategory();
	// The range test keeps a category beyond the known ones from being looked up. Held is
	// remembered here because DropWeapon empties the slot, and CollectWeaponObject could not find
	// the old weapon there for its events.
	APlayerWeapon* Held = Category <= EWeaponCategory::SuperWeapon ? GetSlotWeapon(Category) : nullptr;
	if (Held != nullptr && Held != Weapon)
	{
		DropWeapon(Held, DestroysExistingWeapon(Weapon->GetClass()), true);
	}
	CollectWeaponObject(Weapon, false, Held);
}

// The held weapon goes into a new pickup of its own class beside the player; false (the weapon
// untouched) without a pickup class or a world.
bool APlayerCharacter::HandOverToPickup(APlayerWeapon* Held)
{
	UClass* PickupClass = Held->CollectibleClass.Get();
	UWorld* World = GetWorld();
	if (PickupClass == nullptr || World == nullptr)
	{
		return false;
	}
	// The pickup starts 100 units above the actor's location, unrotated, as in DropWeapon.
	const FTransform Transform(FRotator::ZeroRotator, GetActorLocation() + FVector(0.f, 0.f, 100.f));
	AWeaponCollectible* Pickup = SpawnDropPickup(World, PickupClass, Held, Transform);
	if (Pickup == nullptr)
	{
		return false;
	}
	Pickup->SetDiscovered();
	// The slot is left as it is: SpawnAndCollectWeapon, which follows in SwapWeapon, reads the
	// previous weapon from it and then overwrites it.
	Held->OnDropped();
	// The pickup now owns the weapon: the weapon goes with the pickup, not with the player.
	Held->SetOwner(Pickup);
	return true;
}

APlayerWeapon* APlayerCharacter::GetSlotWeapon(EWeaponCategory Category) const
{
	return Live(GetCurrentWeapon(Category));
}

APlayerWeapon* APlayerCharacter::SpawnOwnedWeapon(UClass* WeaponClass)
{
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = this;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return GetWorld()->SpawnActor<APlayerWeapon>(WeaponClass, FTransform::Identity, Params);
}

// Puts a fresh weapon in place of Current, which is destroyed without a pickup before the new one
// is spawned. If that spawn fails, the slot therefore stays empty.
void APlayerCharacter::GiveDefaultWeapon(UClass* WeaponClass, APlayerWeapon* Current, int32 UpgradeSlots, bool bMarkDefault)
{
	if (Current != nullptr)
	{
		DropWeapon(Current, true, false);
	}
	APlayerWeapon* Weapon = SpawnOwnedWeapon(WeaponClass);
	if (Weapon == nullptr)
	{
		return;
	}
	if (APlayerGun* Gun = Cast<APlayerGun>(Weapon); Gun != nullptr && bMarkDefault)
	{
		Gun->bIsDefaultWeapon = true;
	}
	// The slots are sized before collecting, so the listeners of the change events already see
	// them. A negative setting counts as none: -1 gives 0 slots.
	Weapon->UpgradeSlots.SetNum(FMath::Max(UpgradeSlots, 0));
	CollectWeaponObject(Weapon, true, nullptr);
}

// ---- Slots and what they hold

APlayerWeapon* APlayerCharacter::GetCurrentWeapon(EWeaponCategory InCategory) const
{
	switch (InCategory)
	{
	case EWeaponCategory::MainWeapon:
		return CurrentGun;
	case EWeaponCategory::MeleeWeapon:
		return CurrentMeleeWeapon;
	case EWeaponCategory::SuperWeapon:
		return CurrentSuperWeapon;
	}
	return nullptr;
}

bool APlayerCharacter::IsMeleeActive() const
{
	return IsValid(CurrentMeleeWeapon) && CurrentMeleeWeapon->IsInMelee();
}

// A live super weapon wins over the main gun. The main gun is returned unchecked, so the result
// can be null or an actor being destroyed, and callers test it with IsValid or Live.
APlayerGun* APlayerCharacter::GetSelectedGun() const
{
	if (APlayerGun* Super = Live(CurrentSuperWeapon))
	{
		return Super;
	}
	return CurrentGun;
}

// Either gun counts, not just the selected one.
bool APlayerCharacter::IsCurrentlyFiring() const
{
	return IsFiringGun(CurrentGun) || IsFiringGun(CurrentSuperWeapon);
}

bool APlayerCharacter::IsCurrentlyReloading() const
{
	return IsReloadingGun(CurrentGun) || IsReloadingGun(CurrentSuperWeapon);
}

// ---- Combat gates

bool APlayerCharacter::IsCombatAllowed() const
{
	return IsAbleToAct() && !EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableWeaponUsage)
		&& !HasMatchingGameplayTag(CorvainGameplayTags::CombatOffTag.Get());
}

bool APlayerCharacter::IsFireWeaponAllowed() const
{
	// Firing asks for everything combat asks for and for the absence of one more tag, so whatever
	// blocks combat blocks firing too.
	return IsCombatAllowed() && !HasMatchingGameplayTag(CorvainGameplayTags::FireWeaponOffTag.Get());
}

bool APlayerCharacter::IsFocusAimAllowed() const
{
	if (AnyMetaModifier([](const UMetaModifierComponent& MetaModifier) { return MetaModifier.bNoFocusAim; }))
	{
		return false;
	}
	// Aiming needs a gun in hand; a melee weapon alone does not allow it.
	return (Live(CurrentGun) != nullptr || Live(CurrentSuperWeapon) != nullptr) && !IsInCinematicMode();
}

bool APlayerCharacter::IsLockOnAllowed() const
{
	return !AnyMetaModifier([](const UMetaModifierComponent& MetaModifier) { return MetaModifier.bNoLockon; });
}

bool APlayerCharacter::CanChangeWeapon() const
{
	return !AnyMetaModifier([](const UMetaModifierComponent& MetaModifier) { return MetaModifier.bNoWeaponPickups; });
}

bool APlayerCharacter::IsInteractionBlocked() const
{
	return Super::IsInteractionBlocked() || HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_InteractOff);
}

// ---- Collecting

void APlayerCharacter::GiveDefaultWeapons(bool bMainWeapon, bool bMeleeWeapon)
{
	if (!HasAuthority() || GetWorld() == nullptr)
	{
		return;
	}
	// This gate holds for the gun alone: the melee weapon below is given whatever the two flags
	// say.
	const bool bIntroDone = UCorvainGameplayStatics::GetPersistentGameplayFlag(this, PistolIntroFlag)
		&& !UCorvainGameplayStatics::GetPersistentGameplayFlag(this, StartingWeaponDisabledFlag);
	if (bMainWeapon && bIntroDone && DefaultGun.Get() != nullptr)
	{
		GiveDefaultWeapon(DefaultGun.Get(), Live(CurrentGun), DefaultGunUpgradeSlots, true);
	}
	if (bMeleeWeapon && DefaultMeleeWeapon.Get() != nullptr)
	{
		GiveDefaultWeapon(DefaultMeleeWeapon.Get(), Live(CurrentMeleeWeapon), DefaultMeleeWeaponUpgradeSlots, false);
	}
}

// Authority only; clients do the same work from the OnRep functions below. The order matters: the
// previous weapon is found before the slot is overwritten, and the new one is owned, slotted and
// attached before HandleWeaponChanged tells the listeners.
void APlayerCharacter::CollectWeaponObject(APlayerWeapon* WeaponObject, bool bDestroyCurrentWeapon, APlayerWeapon* PreviousWeapon)
{
	if (!HasAuthority() || GetWorld() == nullptr || !IsValid(WeaponObject))
	{
		return;
	}
	// A caller that has already emptied the slot passes the old weapon itself. If that one was
	// destroyed in the meantime, the slot is asked instead.
	APlayerWeapon* Previous = IsValid(PreviousWeapon) ? PreviousWeapon : GetSlotWeapon(WeaponObject->GetWeaponCategory());
	// A weapon that has been set up before, such as one picked up again after a drop, is not set
	// up a second time.
	if (!IsValid(WeaponObject->HasBeenSetupForPlayer))
	{
		WeaponObject->MulticastSetupWeaponForPlayer(this);
	}
	WeaponObject->SetOwner(this);
	SetWeaponToSlot(WeaponObject);
	AttachGun(WeaponObject);
	HandleWeaponChanged(WeaponObject, Previous);
	// The old weapon is destroyed after the handlers have unbound from it and stopped it. The last
	// test keeps a weapon that replaces itself from being destroyed.
	if (bDestroyCurrentWeapon && IsValid(Previous) && Previous != WeaponObject)
	{
		Previous->Destroy();
	}
	TArray<UMetaModifierBaseComponent*> MetaModifiers;
	WeaponObject->GetComponents(MetaModifiers);
	for (UMetaModifierBaseComponent* MetaModifier : MetaModifiers)
	{
		MetaModifier->Attach();
	}
}

void APlayerCharacter::CollectWeaponClass(TSubclassOf<APlayerWeapon> WeaponClass, bool bDestroyCurrentWeapon)
{
	SpawnAndCollectWeapon(WeaponClass, TArray<FSpawnArg>(), TArray<FWeaponCollectibleMetaModifier>(), true);
}

// Like CollectWeaponObject, but the weapon is made here. Returns null, with the slots unchanged,
// on a client, for a null or abstract class, or when the spawn fails.
APlayerWeapon* APlayerCharacter::SpawnAndCollectWeapon(TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& SpawnArgs,
	const TArray<FWeaponCollectibleMetaModifier>& MetaModifiers, bool bDestroyCurrentWeapon)
{
	UWorld* World = GetWorld();
	UClass* Class = WeaponClass.Get();
	if (!HasAuthority() || World == nullptr || Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = this;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Deferred so that the spawn arguments and the slot are set before construction finishes; code
	// that runs inside FinishSpawning already finds both.
	Params.bDeferConstruction = true;
	APlayerWeapon* Weapon = World->SpawnActor<APlayerWeapon>(Class, FTransform::Identity, Params);
	if (Weapon == nullptr)
	{
		return nullptr;
	}
	Weapon->SpawnArgs = SpawnArgs;
	APlayerWeapon* Previous = GetSlotWeapon(Weapon->GetWeaponCategory());
	SetWeaponToSlot(Weapon);
	Weapon->FinishSpawning(FTransform::Identity);
	// These components are added to the finished actor, which no longer registers them by itself,
	// hence the explicit call for each. They are in place before the weapon is set up for the
	// player.
	for (const FWeaponCollectibleMetaModifier& Entry : MetaModifiers)
	{
		Entry.MakeComponent(Weapon)->RegisterComponent();
	}
	Weapon->MulticastSetupWeaponForPlayer(this);
	AttachGun(Weapon);
	HandleWeaponChanged(Weapon, Previous);
	if (bDestroyCurrentWeapon && IsValid(Previous) && Previous != Weapon)
	{
		Previous->Destroy();
	}
	return Weapon;
}

// A live weapon object takes precedence and the class is then ignored. Otherwise a new weapon is
// spawned from the class, and the held one either moves into a pickup or is destroyed.
void APlayerCharacter::SwapWeapon(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& SpawnArgs,
	const TArray<FWeaponCollectibleMetaModifier>& MetaModifiers)
{
	if (!HasAuthority())
	{
		return;
	}
	if (IsValid(WeaponObject))
	{
		SwapInWeaponObject(WeaponObject);
		return;
	}
	APlayerWeapon* Held = GetSlotWeapon(APlayerWeapon::GetClassWeaponCategory(WeaponClass));
	// The conditions stop at the first that fails, so no pickup is spawned when there is nothing
	// to hand over or when the new class replaces the old weapon. If the handover fails,
	// bHandedOver is false and the held weapon is destroyed in the next call.
	const bool bHandedOver = Held != nullptr && !DestroysExistingWeapon(WeaponClass.Get()) && HandOverToPickup(Held);
	SpawnAndCollectWeapon(WeaponClass, SpawnArgs, MetaModifiers, !bHandedOver);
}

// ---- Dropping

void APlayerCharacter::DropWeapon(APlayerWeapon* Weapon, bool bDestroy, bool bSpawnPickup)
{
	FTransform Transform(FRotator::ZeroRotator, GetActorLocation() + FVector(0.f, 0.f, 100.f), FVector::OneVector);
	DropWeaponFromSlot(Weapon, Transform, bDestroy, bSpawnPickup);
}

void APlayerCharacter::DropWeaponWithTransform(APlayerWeapon* WeaponObject, FTransform Transform)
{
	DropWeaponFromSlot(WeaponObject, Transform, false, true);
}

// Takes the super weapon out of its slot at once but lets the actor live a little longer. A weapon
// that is no longer the current super weapon is ignored, so a late or repeated call does nothing.
void APlayerCharacter::ExpireSuperWeapon(APlayerWeapon* WeaponObject, float Lifespan)
{
	if (!IsValid(WeaponObject) || WeaponObject->GetWeaponCategory() != EWeaponCategory::SuperWeapon || WeaponObject != CurrentSuperWeapon)
	{
		return;
	}
	// The slot is emptied before the handlers run, so that GetSelectedGun already gives the main
	// gun to anyone who asks during the events.
	CurrentSuperWeapon = nullptr;
	WeaponObject->OnDropped();
	HandleWeaponChanged(nullptr, WeaponObject);
	// A life span of 0 would mean no expiry at all in the engine, so zero and negative values
	// become one second.
	WeaponObject->SetLifeSpan(Lifespan > 0.f ? Lifespan : 1.f);
}

void APlayerCharacter::MulticastSetWeaponsVisibility_Implementation(bool bVisible)
{
	APlayerGun* Gun = GetSelectedGun();
	if (IsValid(Gun) && IsValid(Gun->ActorControllerComponent))
	{
		Gun->ActorControllerComponent->ModifyVisibility(bVisible);
	}
}

void APlayerCharacter::AttachGun_Implementation(AActor* Weapon)
{
	if (IsValid(Weapon))
	{
		const APlayerWeapon* PlayerWeapon = Cast<APlayerWeapon>(Weapon);
		// The socket depends on the weapon's gun type and not on its slot; an actor that is no
		// APlayerWeapon goes to the gun socket.
		const FName Socket = PlayerWeapon != nullptr && PlayerWeapon->GunType == EGunType::Sword ? SwordSocket : GunSocket;
		const FAttachmentTransformRules Rules(EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, true);
		if (USkeletalMeshComponent* CharacterMesh = GetMesh())
		{
			Weapon->AttachToComponent(CharacterMesh, Rules, Socket);
		}
		else
		{
			Weapon->AttachToActor(this, Rules);
		}
	}
	// Reset on each call, even when there was no valid weapon to attach, so that a charge does not
	// carry over to the next weapon.
	CurrentPlayerStatus.ChargePistolCharging = 0.f;
}

void APlayerCharacter::OnReloadPressed()
{
	if (EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableWeaponUsage))
	{
		return;
	}
	if (APlayerGun* Gun = Live(GetSelectedGun()))
	{
		Gun->PlayReloadMinigame();
		Gun->RequestStartReloading(false, 1.f);
	}
}

// ---- Slot replication and weapon events

// A slot's weapon arrives on a client unattached (attachments do not replicate): it is attached
// here as the host attached it, else its muzzle stays where it was spawned and the client's own
// shots, which decide their hits, leave from there.
void APlayerCharacter::OnRep_CurrentGun(APlayerGun* LastGun)
{
	if (CurrentGun != nullptr)
	{
		AttachGun(CurrentGun);
		HandleWeaponChanged(CurrentGun, LastGun);
	}
}

// This notification does not carry the previous weapon, so listeners on clients get null as the
// old one.
void APlayerCharacter::OnRep_CurrentMeleeWeapon()
{
	if (CurrentMeleeWeapon != nullptr)
	{
		AttachGun(CurrentMeleeWeapon);
		HandleWeaponChanged(CurrentMeleeWeapon, nullptr);
	}
}

// An emptied slot calls HandleSuperChanged directly. The old gun may already be gone on this
// machine, and HandleWeaponChanged, with no live weapon to take the category from, would treat the
// change as one of the main slot and never select the main gun again.
void APlayerCharacter::OnRep_CurrentSuperWeapon(APlayerGun* LastGun)
{
	if (CurrentSuperWeapon != nullptr)
	{
		AttachGun(CurrentSuperWeapon);
		HandleWeaponChanged(CurrentSuperWeapon, LastGun);
	}
	else if (LastGun != nullptr)
	{
		// The super weapon is gone (it expired on the host): the main gun is selected and shown again.
		HandleSuperChanged(nullptr, Live(LastGun));
		OnWeaponChanged.Broadcast(nullptr, LastGun);
	}
}

void APlayerCharacter::OnShotFired(AGunBase* Gun)
{
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(Gun))
	{
		OnWeaponFired.Broadcast(Weapon);
	}
}
