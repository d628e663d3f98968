/*
 * Gathers what the HUD needs to know about a player into one component owned by the player
 * controller. BeginPlay subscribes to the controller and the game's managers, and the small
 * handlers at the end pass those events on through this component's own delegates. State that is
 * read from the target character instead of arriving as an event is polled each tick and announced
 * when it changes. Getters read the current Target and fall back to neutral values without one. A
 * single countdown governs both kinds of pending menu item.
 */
#include "Game/Player/PlayerHUDInfo.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Debug/HUDEventLogger.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "UI/CorvainHUD.h"

namespace PlayerHUDInfo
{
	// How long a pending menu item waits for the menu that picks it up.
	constexpr float PendingItemLifetime = 7.f;
}

UPlayerHUDInfo::UPlayerHUDInfo()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UPlayerHUDInfo::BeginPlay()
{
	Super::BeginPlay();
	// Blueprint BeginPlay logic runs inside the Super call and can destroy this component; in that
	// case nothing may be bound.
	if (!IsValid(this))
	{
		return;
	}
	if (ACorvainPlayerController* Controller = GetOwnerPlayerController())
	{
		// AddUObject does not filter duplicates as AddUniqueDynamic does, so one check stands for
		// all three bindings, which are added together.
		if (!Controller->OnPossessDelegate.IsBoundToObject(this))
		{
			Controller->OnPossessDelegate.AddUObject(this, &UPlayerHUDInfo::AttachToTarget);
			Controller->OnUnpossessDelegate.AddUObject(this, &UPlayerHUDInfo::DetachFromTarget);
			Controller->OnPlayerStateReplicatedDelegate.AddUObject(this, &UPlayerHUDInfo::PlayerStateReplicated);
		}
		if (UCinematicManagerComponent* CineMan = Controller->FindComponentByClass<UCinematicManagerComponent>())
		{
			CineMan->OnCinematicStart.AddUniqueDynamic(this, &UPlayerHUDInfo::CinematicStart);
		}
		// Possession may have happened before the delegate was bound, so a pawn already held is
		// attached here. The back reference is checked because on a client the pawn and its
		// controller link can replicate at different times; PlayerStateReplicated tries again
		// later.
		APawn* Pawn = Controller->GetPawn();
		if (Pawn != nullptr && Pawn->GetController() == Controller)
		{
			AttachToTarget(Pawn);
		}
	}
	if (ACorvainHUD* HUD = ACorvainHUD::Get(this))
	{
		HUD->OnTutorialQueued.AddUniqueDynamic(this, &UPlayerHUDInfo::TutorialQueued);
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &UPlayerHUDInfo::BiomeChanged);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->OnMultiplayerClientLeft.AddUniqueDynamic(this, &UPlayerHUDInfo::MultiplayerClientLeft);
		USocialChallengeManager* Challenges = Social->GetChallengeManager();
		if (IsValid(Challenges))
		{
			Challenges->OnChallengeModeBegin.AddUniqueDynamic(this, &UPlayerHUDInfo::ChallengeModeBegin);
			Challenges->OnChallengeModeEnd.AddUniqueDynamic(this, &UPlayerHUDInfo::ChallengeModeEnd);
		}
	}
	UHUDEventLogger::ListenIfEnabled(this);
}

// The delegate bindings from BeginPlay hold this object weakly; the target is what gets released
// explicitly.
void UPlayerHUDInfo::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	DetachFromTarget(Target);
	Super::EndPlay(EndPlayReason);
}

void UPlayerHUDInfo::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Reaching 0 expires the item without clearing it; the getters test the time as well as the
	// value.
	if (PendingItemTimeLeft > 0.f)
	{
		PendingItemTimeLeft = FMath::Max(PendingItemTimeLeft - DeltaTime, 0.f);
	}
	PollTargetState(false);
	// Catches a remote target that was destroyed without being unbound. Dropping the flag first
	// limits the announcement to one per binding.
	if (bRemoteTargetBound && !IsValid(RemoteTarget))
	{
		bRemoteTargetBound = false;
		OnRemoteTargetUnbound.Broadcast();
	}
}

// Compares three answers of the target with the last polled ones and broadcasts the differences;
// bAlwaysAnnounce sends all three regardless. Each cache is written before its broadcast, so a
// listener that polls again does not set off the same change twice. Without a player character as
// target, the caches stay as they are.
void UPlayerHUDInfo::PollTargetState(bool bAlwaysAnnounce)
{
	APlayerCharacter* Player = GetTargetPlayerCharacter();
	if (Player == nullptr)
	{
		return;
	}
	const bool bFireAllowed = Player->IsFireWeaponAllowed();
	const bool bLockOnAllowed = Player->LockOnComponent->IsLockOnAllowed();
	const bool bAiming = Player->IsAiming();
	if (bAlwaysAnnounce || bFireAllowed != bCachedFireWeaponAllowed)
	{
		bCachedFireWeaponAllowed = bFireAllowed;
		OnPlayerFireAllowedChanged.Broadcast(bFireAllowed);
	}
	if (bAlwaysAnnounce || bLockOnAllowed != bCachedLockOnAllowed)
	{
		bCachedLockOnAllowed = bLockOnAllowed;
		OnPlayerLookOnAllowedChanged.Broadcast(bLockOnAllowed);
	}
	if (bAlwaysAnnounce || bAiming != bCachedAiming)
	{
		bCachedAiming = bAiming;
		OnAimStatusChanged.Broadcast(bAiming);
	}
}

// ---- Getters

ACorvainPlayerController* UPlayerHUDInfo::GetOwnerPlayerController() const
{
	return Cast<ACorvainPlayerController>(GetOwner());
}

APlayerCharacter* UPlayerHUDInfo::GetTargetPlayerCharacter() const
{
	return Cast<APlayerCharacter>(Target);
}

APlayerCharacter* UPlayerHUDInfo::GetRemoteTargetPlayerCharacter() const
{
	return Cast<APlayerCharacter>(RemoteTarget);
}

UInventory* UPlayerHUDInfo::GetTargetInventory() const
{
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	return Player != nullptr ? Player->Inventory : nullptr;
}

// Both outputs are always written, with zeros when there is no valid target or it has no root.
void UPlayerHUDInfo::GetPlayerTransform(FVector& Location, FRotator& Rotation) const
{
	const USceneComponent* Root = IsValid(Target) ? Target->GetRootComponent() : nullptr;
	Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

void UPlayerHUDInfo::GetCameraTransform(FVector& Location, FRotator& Rotation) const
{
	Location = FVector::ZeroVector;
	Rotation = FRotator::ZeroRotator;
	if (const APlayerCharacter* Player = GetTargetPlayerCharacter())
	{
		Player->GetCameraTransform(Location, Rotation);
	}
}

// Turns a multiplier into a signed bonus: 1.25 shows as 25, 0.75 as -25. No player gives 0, the
// same as a multiplier of 1.
void UPlayerHUDInfo::GetDamageModifierDisplayPercent(float& Weapon, float& Melee) const
{
	Weapon = 0.f;
	Melee = 0.f;
	const APlayerCharacter* Player = GetTargetPlayerCharacter();
	if (Player == nullptr)
	{
		return;
	}
	Weapon = (Player->GetDamageMultiplier(Player->CurrentGun) - 1.f) * 100.f;
	Melee = (Player->GetDamageMultiplier(Player->CurrentMeleeWeapon) - 1.f) * 100.f;
}

// ---- Pending menu items

void UPlayerHUDInfo::SetPendingDatabankMenuItem(FName ItemName)
{
	PendingDatabankItem = ItemName;
	// Both kinds share one timer, so setting one must drop the other, or the fresh time would
	// revive an old item. -1 means none because 0 counts as a trait type.
	PendingWeaponTraitType = -1;
	PendingItemTimeLeft = PlayerHUDInfo::PendingItemLifetime;
}

// Reading consumes the item: a read after 3 seconds returns it, a second read reports undefined,
// as does a first read after the 7 seconds are up. ItemName is left untouched when undefined, so
// callers must test bDefined first.
void UPlayerHUDInfo::GetPendingDatabankMenuItem(bool& bDefined, FName& ItemName)
{
	bDefined = PendingItemTimeLeft > 0.f && !PendingDatabankItem.IsNone();
	if (!bDefined)
	{
		return;
	}
	ItemName = PendingDatabankItem;
	PendingDatabankItem = NAME_None;
	PendingItemTimeLeft = 0.f;
}

void UPlayerHUDInfo::SetPendingWeaponTraitItem(uint8 TraitType)
{
	PendingWeaponTraitType = TraitType;
	PendingDatabankItem = NAME_None;
	PendingItemTimeLeft = PlayerHUDInfo::PendingItemLifetime;
}

void UPlayerHUDInfo::GetPendingWeaponTraitItem(bool& bDefined, uint8& TraitType)
{
	bDefined = PendingItemTimeLeft > 0.f && PendingWeaponTraitType >= 0;
	if (!bDefined)
	{
		return;
	}
	// The stored value came from a uint8, so the mask loses nothing.
	TraitType = static_cast<uint8>(PendingWeaponTraitType & 0xFF);
	PendingWeaponTraitType = -1;
	PendingItemTimeLeft = 0.f;
}

// ---- Raisers called by other code

void UPlayerHUDInfo::HUDBootAnimationReady()
{
	OnHUDBootAnimationReady.Broadcast();
}

// Leaves bCachedFireWeaponAllowed alone, so the next poll still compares with the last polled
// value, not with the one sent here.
void UPlayerHUDInfo::PlayerFireAllowedChanged(bool bFireAllowed)
{
	OnPlayerFireAllowedChanged.Broadcast(bFireAllowed);
}

void UPlayerHUDInfo::AddLogMessage(const FText& Message, EHUDLogMessageType Type)
{
	OnLogMessage.Broadcast(Message, Type);
}

void UPlayerHUDInfo::CommunicationDone(UObject* Widget)
{
	OnCommunicationDone.Broadcast(Widget);
}

void UPlayerHUDInfo::NotifyPauseMenuOpened()
{
	OnPauseMenuOpened.Broadcast();
}

void UPlayerHUDInfo::NotifyTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent)
{
	TetheringStateChanged(TetheringComponent);
}

void UPlayerHUDInfo::TetheringStateChanged(UPlayerTetheringComponent* TetheringComponent)
{
	OnTetheringStateChanged.Broadcast(TetheringComponent);
}

// Uses a delegate separate from TetheringStateChanged; a listener that wants both must bind to
// both.
void UPlayerHUDInfo::ClientTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent)
{
	OnClientTetheringStateChanged.Broadcast(TetheringComponent);
}

// ---- Relays of the controller and the run's managers

void UPlayerHUDInfo::PlayerStateReplicated()
{
	ACorvainPlayerController* Controller = GetOwnerPlayerController();
	APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	if (Pawn != nullptr && Pawn->GetController() == Controller)
	{
		AttachToTarget(Pawn);
	}
}

// The parameter is needed to match the source delegate's signature; listeners get the event
// without it. The challenge mode handlers below do the same.
void UPlayerHUDInfo::CinematicStart(UCinematicManagerComponent* CineMan)
{
	OnCinematicStart.Broadcast();
}

void UPlayerHUDInfo::TutorialQueued(UCorvainTutorialWidget* TutorialWidget)
{
	OnTutorialQueued.Broadcast(TutorialWidget);
}

void UPlayerHUDInfo::BiomeChanged(EBiome NewBiome)
{
	OnBiomeChanged.Broadcast(NewBiome);
}

void UPlayerHUDInfo::MultiplayerClientLeft()
{
	OnMultiplayerClientLeft.Broadcast();
}

void UPlayerHUDInfo::ChallengeModeBegin(USocialChallengeGameMode* GameMode)
{
	OnChallengeModeBegin.Broadcast();
}

void UPlayerHUDInfo::ChallengeModeEnd(USocialChallengeGameMode* GameMode)
{
	OnChallengeModeEnd.Broadcast();
}
