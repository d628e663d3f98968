/*
 * Moves a weapon between being held and lying hidden, and keeps its pickup's label current.
 * OnCollected stores the holder in CachedOwnerCharacter and switches on ticking and visibility;
 * OnDropped_Implementation undoes this and clears the holder last, since its earlier steps still
 * need it. Being set up for a player is separate state, which arrives both by multicast and by
 * replication. The constructor creates the components that the other methods use without null
 * checks.
 */
#include "Game/Weapons/PlayerWeapon.h"

#include "ActorControllerComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Weapons/WeaponNames.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationComponent.h"
#include "UI/HUDLabel.h"
#include "ZRNMPDefs.h"

APlayerWeapon::APlayerWeapon()
	: APlayerWeapon(FObjectInitializer::Get())
{
}

APlayerWeapon::APlayerWeapon(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	// A weapon ticks only while a player holds it.
	PrimaryActorTick.bStartWithTickEnabled = false;

	GunMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("GunMesh"));
	GunMesh->SetupAttachment(DefaultSceneRoot);
	GunMesh->PrimaryComponentTick.bStartWithTickEnabled = false;

	NetUpdateFrequency = ZRNMPDefs_GetNetUpdateFrequency(2);
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(0);

	UpgradeSlots.SetNum(1);

	TimeDilationComponent = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
	ActorControllerComponent = CreateDefaultSubobject<UActorControllerComponent>(TEXT("ActorController"));
}

void APlayerWeapon::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The owning client writes its own firing wish, so sending it the host's later-arriving copy
	// could overwrite a newer value.
	DOREPLIFETIME_CONDITION(APlayerWeapon, bFiringRequested, COND_SkipOwner);
	DOREPLIFETIME(APlayerWeapon, UpgradeSlots);
	DOREPLIFETIME(APlayerWeapon, Upgrades);
	DOREPLIFETIME(APlayerWeapon, NonremovableUpgrades);
	DOREPLIFETIME(APlayerWeapon, TimedUpgrades);
	DOREPLIFETIME(APlayerWeapon, PendingTimedUpgrades);
	DOREPLIFETIME(APlayerWeapon, AmountOfStunPerDamage);
	DOREPLIFETIME(APlayerWeapon, HasBeenSetupForPlayer);
	DOREPLIFETIME(APlayerWeapon, bHasBeenRerolled);
}

void APlayerWeapon::BeginPlay()
{
	Super::BeginPlay();
}

void APlayerWeapon::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateUpgrades(DeltaSeconds);
	// Cleared last, so the base tick and the upgrade update still see a shot fired earlier in the
	// frame. A shot after this point stays flagged until the end of the next tick.
	bDidFireShot = false;
}

void APlayerWeapon::SetupWeaponForPlayer_Implementation(const APlayerCharacter* Player)
{
	HasBeenSetupForPlayer = const_cast<APlayerCharacter*>(Player);
}

void APlayerWeapon::MulticastSetupWeaponForPlayer_Implementation(APlayerCharacter* Player)
{
	// Setup comes first so that the label is refreshed with the new player already stored.
	SetupWeaponForPlayer(Player);
	UpdateCollectibleLabel();
}

void APlayerWeapon::UpdateCollectibleLabel()
{
	// The owner is the pickup only until OnCollected makes the player the owner; from then on the
	// cast gives null and this does nothing.
	const ACollectibleBase* Collectible = Cast<ACollectibleBase>(GetOwner());
	if (IsValid(Collectible) && IsValid(Collectible->Label))
	{
		Collectible->Label->UpdateWidget();
	}
}

void APlayerWeapon::OnRep_HasBeenSetupForPlayer()
{
	// Replication also reaches a machine that joined after the multicast and so missed its label
	// refresh.
	if (IsValid(HasBeenSetupForPlayer))
	{
		UpdateCollectibleLabel();
	}
}

void APlayerWeapon::OnRep_HasBeenRerolled()
{
	if (bHasBeenRerolled)
	{
		UpdateCollectibleLabel();
	}
}

void APlayerWeapon::OnCollected(APlayerCharacter* Player)
{
	if (!IsValid(Player))
	{
		return;
	}
	SetOwner(Player);
	SetInstigator(Player);
	// Set before the broadcast below, so a handler that calls GetOwningPlayer already gets the new
	// holder.
	CachedOwnerCharacter = Player;

	SetActorTickEnabled(true);
	SetActorHiddenInGame(false);
	GunMesh->SetComponentTickEnabled(true);
	// AddUnique keeps a repeated collect from stacking the tag.
	Tags.AddUnique(WeaponNames::Persistent);
	// Makes the player tick before the weapon, so the weapon's tick works with the player's state
	// of this frame.
	AddTickPrerequisiteActor(Player);
	TimeDilationComponent->AddTimeDilationName(PlayerCharacterNames::PlayerTimeDilation);
	OnCollectedDelegate.Broadcast(Player);
}

void APlayerWeapon::OnDropped_Implementation()
{
	if (USceneComponent* Root = GetRootComponent())
	{
		// Keeping the relative transform means the old offset from the parent becomes the world
		// transform; the weapon does not stay where the player stood.
		Root->DetachFromComponent(FDetachmentTransformRules::KeepRelativeTransform);
	}
	SetActorTickEnabled(false);
	SetActorHiddenInGame(true);
	ActorControllerComponent->ModifyVisibilityByTag(WeaponNames::NotSelectedGun, true);
	GunMesh->SetComponentTickEnabled(false);
	Tags.Remove(WeaponNames::Persistent);
	TimeDilationComponent->RemoveTimeDilationName(PlayerCharacterNames::PlayerTimeDilation);

	// Collected into a separate array first, so a modifier that detaches itself does not disturb
	// the loop.
	TArray<UMetaModifierBaseComponent*> WeaponMods;
	GetComponents(WeaponMods);
	for (UMetaModifierBaseComponent* Mod : WeaponMods)
	{
		if (IsValid(Mod))
		{
			Mod->DetachFromOwner();
		}
	}

	if (IsValid(CachedOwnerCharacter))
	{
		RemoveTickPrerequisiteActor(CachedOwnerCharacter);
	}
	// Broadcast before the holder is cleared, so GetOwningPlayer still answers inside handlers.
	// Dropping a weapon nobody holds also broadcasts, with a null player.
	OnDroppedDelegate.Broadcast(Cast<APlayerCharacter>(CachedOwnerCharacter));
	CachedOwnerCharacter = nullptr;
}

void APlayerWeapon::SetVisibility(bool bNewVisibility)
{
	ActorControllerComponent->ModifyVisibilityByTag(WeaponNames::PlayerWeaponVisibility, bNewVisibility);
}

APlayerCharacter* APlayerWeapon::GetOwningPlayer() const
{
	return Cast<APlayerCharacter>(CachedOwnerCharacter);
}

EWeaponCategory APlayerWeapon::GetClassWeaponCategory(TSubclassOf<AActor> ClassToCheck)
{
	const UClass* Class = ClassToCheck.Get();
	// Reads the class default object, so no weapon has to be spawned. A null class or one that is
	// not a player weapon yields MainWeapon, which callers cannot tell from a real main weapon.
	const APlayerWeapon* Defaults = Class != nullptr ? Cast<APlayerWeapon>(Class->GetDefaultObject()) : nullptr;
	return Defaults != nullptr ? Defaults->WeaponCategory : EWeaponCategory::MainWeapon;
}
