/*
 * Turns a co-op player's death into a downed state that the partner can undo. A death, or a direct
 * call for a deadly fall, makes the host set a state on the character. OnDownedStateChanged
 * answers each change with screen fades, host timers, the HUD pulse and achievement bookkeeping,
 * and those timers and the tick then ask for the next state. The owning machine times the collapse
 * and revive animations and signals their ends to the host. A revive starts on the downed player's
 * component, but its server call goes through the reviver's component.
 */
#include "Game/Components/PlayerMpDowningComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Components/CapsuleComponent.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"
#include "UI/NotificationWidget.h"
#include "ZRNScreenBlueprintLibrary.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerDowning, Log, All);

namespace
{
	// The value loads a countdown in seconds that TickDowned lowers by the frame time, so 0.35
	// gives roughly three tries a second. At zero or below the countdown is never positive and
	// TickDowned returns before any teleport.
	TAutoConsoleVariable<float> CVarTeleportToSafetyInterval(TEXT("Corvain.Player.MpDowningTeleportToSafetyInterval"), 0.35f,
		TEXT("When player is downed in a falling bit, how often per second should she try to get teleported to a safe location? Set to 0 to disable."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarDelayRevive(TEXT("Corvain.Player.DelayRevive"), 0, TEXT(""), ECVF_Default);

	// SendSignal sends these names and ReceiveGenericSignal compares against the same constants,
	// so both ends stay in step when one is changed.
	const TCHAR* const NotifyCollapsedSignal = TEXT("NotifyCollapsed");
	const TCHAR* const NotifyRevivedSignal = TEXT("NotifyRevived");

	// The fade states are left out, so a revive cannot begin while the player is being moved to
	// safety.
	bool IsDownedForRevive(EDownedState State)
	{
		return State == EDownedState::Collapsing || State == EDownedState::Downed;
	}

	bool IsFadeState(EDownedState State)
	{
		return State == EDownedState::FadeBeforeTeleport || State == EDownedState::FadeTeleportHold || State == EDownedState::FadeAfterTeleport;
	}

	// Reviving is not part of this: a player being revived is on the way up, and a change to that
	// state neither restarts the fall's clock nor ends the boss-fight record.
	bool IsGoingDown(EDownedState State)
	{
		return State == EDownedState::Collapsing || State == EDownedState::Downed || IsFadeState(State);
	}

	// The host's teleport of a client's player reaches the client, whose machine moves it.
	void HandPlaceToOwner(APlayerCharacter& Player)
	{
		// A character controlled on this machine is already where the teleport put it, so only a
		// remote owner needs the transform sent.
		if (!Player.IsLocallyControlled())
		{
			Player.NetSetTransform(Player.GetActorTransform());
		}
	}

	float HealthOf(const APlayerCharacter& Character)
	{
		return Character.GetHealthComponent()->GetHealth();
	}
}

UPlayerMpDowningComponent::UPlayerMpDowningComponent() : UPlayerMpDowningComponent(FObjectInitializer::Get())
{
}

UPlayerMpDowningComponent::UPlayerMpDowningComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// Asked before the handler that ends the run.
	HandlerPriority = 150;
	// Each machine needs the tick: the stopwatches and the local animation clock run on clients
	// too, while the bleed-out and the teleports are limited to the host further down.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	SetIsReplicatedByDefault(true);
}

APlayerCharacter* UPlayerMpDowningComponent::GetPlayerCharacter() const
{
	APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	return IsValid(Owner) ? Owner : nullptr;
}

// Null is a normal answer: a client has no controller object for the other player's character.
APlayerController* UPlayerMpDowningComponent::GetPlayerController() const
{
	const APlayerCharacter* Owner = GetPlayerCharacter();
	return Owner != nullptr ? Cast<APlayerController>(Owner->GetController()) : nullptr;
}

void UPlayerMpDowningComponent::BeginPlay()
{
	Super::BeginPlay();
	if (APlayerCharacter* Owner = GetPlayerCharacter())
	{
		Owner->OnSimpleDownedStateChanged.AddUniqueDynamic(this, &UPlayerMpDowningComponent::OnDownedStateChanged);
		// Read from the character instead of assumed to be Alive, so a component that starts on an
		// already downed player does not take the next change for a fresh fall.
		LastState = Owner->GetDownedState();
	}
}

// A component that goes mid-sequence leaves no step behind and no pulse on the HUD.
void UPlayerMpDowningComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ClearFadeTimers();
	UnbindDownedPosition();
	if (APlayerCharacter* Owner = GetPlayerCharacter())
	{
		SetFadeGlitch(*Owner, false);
		Owner->OnSimpleDownedStateChanged.RemoveDynamic(this, &UPlayerMpDowningComponent::OnDownedStateChanged);
	}
	UMaterialParameterCollectionInstance* Pulse = FindDownedPulseCollection();
	if (Pulse != nullptr)
	{
		// A zero fourth component is the mark for "not downed", the same one WriteDownedPulse uses
		// when the state is left.
		Pulse->SetVectorParameterValue(DownedPulseEffectParamName, FLinearColor(0.f, 0.f, 0.f, 0.f));
	}
	bDownedPulseActive = false;
	Super::EndPlay(EndPlayReason);
}

// Every machine takes the death it would down, so a client never ends the run of a character
// its host is downing; only the host moves the state.
bool UPlayerMpDowningComponent::HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	// Only the first death is taken. A death in any other state than Alive is declined here and
	// left to the handlers that follow.
	if (Owner == nullptr || Owner->GetDownedState() != EDownedState::Alive || !Owner->ShouldDeathCauseDowning())
	{
		return false;
	}
	if (Owner->HasAuthority())
	{
		// Without a movement base the player is in the air and has nothing to collapse on, so the
		// fade to safety starts at once.
		Owner->SetDownedState(Owner->GetMovementBase() != nullptr ? EDownedState::Collapsing : EDownedState::FadeBeforeTeleport);
	}
	return true;
}

// The answer tells whether a death downs this player, not whether the state changed: a client, or
// a player already down, also gets true while nothing is set.
bool UPlayerMpDowningComponent::DownImmediately()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr || !Owner->ShouldDeathCauseDowning())
	{
		return false;
	}
	if (Owner->GetDownedState() == EDownedState::Alive && Owner->HasAuthority())
	{
		Owner->SetDownedState(EDownedState::Downed);
	}
	return true;
}

// May be called on either machine. The host decides directly, a client only signals, and a call
// outside Collapsing is dropped, so a repeated notification does no harm.
void UPlayerMpDowningComponent::NotifyCollapsed()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr || Owner->GetDownedState() != EDownedState::Collapsing)
	{
		return;
	}
	if (Owner->HasAuthority())
	{
		DecideCollapse(*Owner);
		return;
	}
	SendSignal(*Owner, NotifyCollapsedSignal);
}

void UPlayerMpDowningComponent::NotifyRevived()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr || Owner->GetDownedState() != EDownedState::Reviving)
	{
		return;
	}
	if (Owner->HasAuthority())
	{
		Owner->SetDownedState(EDownedState::Alive);
		return;
	}
	SendSignal(*Owner, NotifyRevivedSignal);
}

// The relay is looked up through the owner's controller, so this only reaches the host from a
// machine that has that controller; without a relay nothing is sent.
void UPlayerMpDowningComponent::SendSignal(APlayerCharacter& Owner, const TCHAR* Signal)
{
	if (AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(Cast<APlayerController>(Owner.GetController())))
	{
		Relay->ServerSendGenericSignalFromClient(this, Signal);
	}
}

// The host takes an animation's end only in the state that animation plays in: a late or forged
// signal cannot revive a player nobody revived, nor down one again.
bool UPlayerMpDowningComponent::ReceiveGenericSignal(const FString& Value)
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr)
	{
		return false;
	}
	// True is returned only when the signal moved the state on; a known name that arrives in the
	// wrong state falls through to false.
	if (Value.Equals(NotifyRevivedSignal, ESearchCase::IgnoreCase) && Owner->GetDownedState() == EDownedState::Reviving)
	{
		Owner->SetDownedState(EDownedState::Alive);
		return true;
	}
	if (Value.Equals(NotifyCollapsedSignal, ESearchCase::IgnoreCase) && Owner->GetDownedState() == EDownedState::Collapsing)
	{
		DecideCollapse(*Owner);
		return true;
	}
	return false;
}

// With the default threshold of 150, a player 200 units from the safe spot fades there, while one
// at 100 or at exactly 150 goes down in place. The missing safe location is tested first, so no
// distance is measured to a place that was never recorded.
void UPlayerMpDowningComponent::DecideCollapse(APlayerCharacter& Owner)
{
	const USafeLocationComponent* Safe = Owner.SafeLocationComponent;
	const bool bFar = !Safe->HasSafeLocation()
		|| FVector::Dist(Owner.GetActorLocation(), Safe->GetSafeLocation()) > TeleportFadeDistanceThreshold;
	Owner.SetDownedState(bFar ? EDownedState::FadeBeforeTeleport : EDownedState::Downed);
}

void UPlayerMpDowningComponent::OnDownedStateChanged(EDownedState State)
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr)
	{
		return;
	}
	const bool bLocal = Owner->IsLocallyControlled();
	// A repeated report of the same state keeps the clock and the flag; resetting them would make
	// TickLocalAnimations announce the same animation's end twice.
	if (State != LastState)
	{
		LocalAnimationTime = 0.f;
		bLocalAnimationNotified = false;
	}
	// Must run before LastState is overwritten below. Only the step out of Alive sets the time, so
	// going from Collapsing through the fades to Downed keeps the first moment, from which
	// IsReviveHoldOver counts.
	if (LastState == EDownedState::Alive && IsGoingDown(State) && GetWorld() != nullptr)
	{
		WentDownTime = GetWorld()->GetTimeSeconds();
	}
	LastState = State;
	if (!IsFadeState(State))
	{
		ClearFadeTimers();
	}
	// The glitch covers the fade-out and the hold, so it is lifted as FadeAfterTeleport begins and
	// the player is back to normal while the picture returns.
	if (State != EDownedState::FadeBeforeTeleport && State != EDownedState::FadeTeleportHold)
	{
		SetFadeGlitch(*Owner, false);
	}
	// Going down once is enough to spoil the record, and standing up again does not restore it
	// here.
	if (IsGoingDown(State))
	{
		bBossFight = false;
	}
	switch (State)
	{
	case EDownedState::Alive:
		ReactToRevived(*Owner);
		break;
	case EDownedState::Collapsing:
		// Shown on a machine that does not control the fallen player, which is where the partner
		// needs to be told.
		if (!bLocal && Notification.Get() != nullptr)
		{
			ACorvainHUD::HUDShowNotificationByClass(this, Notification);
		}
		break;
	case EDownedState::FadeBeforeTeleport:
		if (bLocal)
		{
			UZRNScreenBlueprintLibrary::FadeOutScreen(this, TeleportFadeDuration, 0.f, FLinearColor::Black);
			SetFadeGlitch(*Owner, true);
		}
		// Called on each machine without a check because StartFadeStep does nothing off the host;
		// a client gets the screen fade and then waits for the next state.
		StartFadeStep(FadeOutHandle, TeleportFadeDuration, &UPlayerMpDowningComponent::PreTeleportFadedOut);
		break;
	case EDownedState::FadeTeleportHold:
		StartFadeStep(HoldHandle, TeleportHoldDuration, &UPlayerMpDowningComponent::PostTeleportHold);
		break;
	case EDownedState::FadeAfterTeleport:
		if (bLocal)
		{
			UZRNScreenBlueprintLibrary::FadeInScreen(this, TeleportFadeDuration, 0.f);
		}
		StartFadeStep(FadeInHandle, TeleportFadeDuration, &UPlayerMpDowningComponent::PostTeleportFadedIn);
		break;
	case EDownedState::Downed:
		// The watching machine starts its stopwatch for the rapid revive here, on entering Downed,
		// so the time spent collapsing or fading is not counted.
		if (!bLocal)
		{
			DownedElapsedTime = 0.f;
			bRapidReviveCandidate = true;
		}
		// A full interval is loaded on entry, so a player downed in the air falls for that long
		// before the first teleport.
		TeleportToSafetyCountdown = CVarTeleportToSafetyInterval.GetValueOnGameThread();
		BindDownedPosition(*Owner);
		break;
	default:
		break;
	}
	if (State != EDownedState::Downed)
	{
		UnbindDownedPosition();
	}
	// Comes after the unbinding so that leaving Downed ends with one last write that clears the
	// mark, with no later move setting it again.
	WriteDownedPulse(*Owner, State == EDownedState::Downed);
}

// The host's timers of the fade to safety; their handles are kept so that a state the sequence
// left (a revive, a bleed-out) clears them and a late step never runs.
void UPlayerMpDowningComponent::StartFadeStep(FTimerHandle& Handle, float Duration, void (UPlayerMpDowningComponent::*Step)())
{
	const APlayerCharacter* Owner = GetPlayerCharacter();
	UWorld* World = GetWorld();
	if (Owner == nullptr || !Owner->HasAuthority() || World == nullptr)
	{
		return;
	}
	// SetTimer with a rate of zero or less clears the timer instead of firing it, so a duration
	// set to zero would leave the sequence stuck in its fade state without this small minimum.
	World->GetTimerManager().SetTimer(Handle, this, Step, FMath::Max(Duration, KINDA_SMALL_NUMBER));
}

// The downed player's own machine glitches it out for the fade to safety on every machine, and
// back once the fade-in starts or the sequence ends any other way.
void UPlayerMpDowningComponent::SetFadeGlitch(APlayerCharacter& Owner, bool bGlitched)
{
	// The flag is raised only on the machine that controls the player. Elsewhere it stays false,
	// and the many calls that ask for normal end here without sending anything.
	if (bGlitched == bFadeGlitched)
	{
		return;
	}
	Owner.SetGlitchState(bGlitched ? EPlayerGlitchState::GlitchedOut : EPlayerGlitchState::Normal, EPlayerGlitchTarget::LocalAndRemote);
	bFadeGlitched = bGlitched;
}

void UPlayerMpDowningComponent::ClearFadeTimers()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(FadeOutHandle);
		World->GetTimerManager().ClearTimer(HoldHandle);
		World->GetTimerManager().ClearTimer(FadeInHandle);
	}
}

void UPlayerMpDowningComponent::PreTeleportFadedOut()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	// The state is tested again although the timers are cleared on leaving the fade, since
	// Blueprints can call these steps too.
	if (Owner == nullptr || !Owner->HasAuthority() || Owner->GetDownedState() != EDownedState::FadeBeforeTeleport)
	{
		return;
	}
	// The order matters: the host moves the player, then hands over the resulting transform, and
	// only then starts the hold, so the screen is still black when the owner's machine is moved.
	Owner->SafeLocationComponent->ReturnToSafeLocation();
	HandPlaceToOwner(*Owner);
	Owner->SetDownedState(EDownedState::FadeTeleportHold);
}

void UPlayerMpDowningComponent::PostTeleportHold()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner != nullptr && Owner->HasAuthority() && Owner->GetDownedState() == EDownedState::FadeTeleportHold)
	{
		Owner->SetDownedState(EDownedState::FadeAfterTeleport);
	}
}

// The fade to safety ends in Downed, not Alive: the player is now in a reachable place but still
// needs the partner.
void UPlayerMpDowningComponent::PostTeleportFadedIn()
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner != nullptr && Owner->HasAuthority() && Owner->GetDownedState() == EDownedState::FadeAfterTeleport)
	{
		Owner->SetDownedState(EDownedState::Downed);
	}
}

// A player's health in whole points rounds the revive's small default amounts away: it gets up
// with at least one point, never with none.
void UPlayerMpDowningComponent::ReactToRevived(APlayerCharacter& Owner)
{
	// With the default heal of 0.15, a whole-point health gives max(0.15, 1) = 1, while a
	// fractional health keeps 0.15.
	const float Least = Owner.GetHealthComponent()->bIntegerHealth ? 1.f : 0.f;
	Owner.FinishRevive(Owner.GetDownedReviver(), FMath::Max(HealthReceivedFromReviver, Least), false);
	if (Owner.IsLocallyControlled())
	{
		// Starts the window in which this player, by reviving the partner in turn, earns the
		// helping-hand flag; SetRevivedFlags reads it from the reviver's component.
		TimeSinceRevived = 0.f;
		bRecentlyRevived = true;
	}
	else
	{
		SetRevivedFlags(Owner);
	}
	// The marker tells this one fall's revive apart: every machine forgets it once up again,
	// the host too, so that its next kill-zone hit replicates anew.
	Owner.bFellOffCliff = false;
	// Cleared after SetRevivedFlags has read it, as is the cliff marker above; earlier, the flags
	// for this revive would be lost.
	bRapidReviveCandidate = false;
}

// The machine that revived or watched its partner's revive records the achievements' flags.
void UPlayerMpDowningComponent::SetRevivedFlags(APlayerCharacter& Owner)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	// The stopwatch runs until the player is up, so the revive animation counts: standing after 8
	// seconds earns the flag, after 12 it does not.
	if (bRapidReviveCandidate && DownedElapsedTime <= RapidReviveTimeLimit)
	{
		SaveGame->SetFlag(TEXT("FieldMedicRapidRevive"));
	}
	APlayerCharacter* Reviver = Owner.GetDownedReviver();
	UPlayerMpDowningComponent* ReviverDowning = IsValid(Reviver) ? Reviver->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
	if (ReviverDowning != nullptr)
	{
		if (ReviverDowning->bRecentlyRevived && ReviverDowning->TimeSinceRevived <= HelpingHandTimeLimit)
		{
			SaveGame->SetFlag(TEXT("FieldMedicHelpingHand"));
		}
		// Spent whether or not the limit was met, so being revived once can earn the helping-hand
		// flag for one return revive at most.
		ReviverDowning->bRecentlyRevived = false;
	}
	if (Owner.bFellOffCliff)
	{
		SaveGame->SetFlag(TEXT("FieldMedicMisstepRevive"));
	}
	if (IsBossInRoom(Owner))
	{
		SaveGame->SetFlag(TEXT("FieldMedicBossRevive"));
	}
}

// A revive during a boss fight: a boss alive and active in the revived player's room.
bool UPlayerMpDowningComponent::IsBossInRoom(const APlayerCharacter& Owner) const
{
	const AEnemyManager* Manager = AEnemyManager::Get(this);
	if (Manager == nullptr)
	{
		return false;
	}
	TArray<AEnemyBase*> Enemies;
	Manager->GetEnemiesInRoom(Owner.GetCurrentRoomIndex(), Enemies);
	return Enemies.ContainsByPredicate([](const AEnemyBase* Enemy) { return AEnemyBase::GetEnemyClassification(Enemy) == EEnemyClassification::Boss; });
}

void UPlayerMpDowningComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Both stopwatches run in each state and mean something only after their reset, which is why
	// their readers also check bRapidReviveCandidate or bRecentlyRevived.
	DownedElapsedTime += DeltaTime;
	TimeSinceRevived += DeltaTime;
	APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr)
	{
		return;
	}
	if (Owner->GetDownedState() == EDownedState::Downed)
	{
		if (Owner->HasAuthority())
		{
			TickDowned(*Owner, DeltaTime);
		}
	}
	TickLocalAnimations(*Owner, DeltaTime);
}

void UPlayerMpDowningComponent::TickDowned(APlayerCharacter& Owner, float DeltaTime)
{
	// Asked on each host tick before the teleport, so a downed player with nobody left to help
	// bleeds out even in mid-air.
	if (!UCorvainGameplayStatics::AnyPlayersAlive(this, &Owner))
	{
		Owner.SetDownedState(EDownedState::BledOut);
		return;
	}
	// Standing on something pauses the countdown without resetting it. In the air, with 0.35
	// loaded and ticks of 0.1, it runs 0.25, 0.15, 0.05, -0.05 and the fourth tick teleports.
	if (Owner.GetMovementBase() != nullptr || !(TeleportToSafetyCountdown > 0.f))
	{
		return;
	}
	TeleportToSafetyCountdown -= DeltaTime;
	if (TeleportToSafetyCountdown > 0.f)
	{
		return;
	}
	// Turn about between the partner's safe place and the own until the player stands again.
	APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, &Owner);
	// The partner's place comes first because the flag starts true. Without a valid partner the
	// own place is used each time and the flag stays true.
	if (bUsePartnerSafeLocationNext && IsValid(Partner))
	{
		Owner.TeleportTo(Partner->SafeLocationComponent->GetSafeLocation(), Partner->SafeLocationComponent->GetSafeRotation(), false, false);
		bUsePartnerSafeLocationNext = false;
	}
	else
	{
		Owner.SafeLocationComponent->ReturnToSafeLocation();
		bUsePartnerSafeLocationNext = true;
	}
	HandPlaceToOwner(Owner);
	// Reloaded after each try, which gives the player an interval to land before the other place
	// is tried.
	TeleportToSafetyCountdown = CVarTeleportToSafetyInterval.GetValueOnGameThread();
}

// The collapse and revive animations end on the downed player's own machine, which tells the
// host as the animations' notifications would.
void UPlayerMpDowningComponent::TickLocalAnimations(APlayerCharacter& Owner, float DeltaTime)
{
	const EDownedState State = Owner.GetDownedState();
	// Only the controlling machine keeps this clock, so the end of each animation is reported from
	// one place.
	if (!Owner.IsLocallyControlled() || bLocalAnimationNotified || (State != EDownedState::Collapsing && State != EDownedState::Reviving))
	{
		return;
	}
	LocalAnimationTime += DeltaTime;
	if (LocalAnimationTime < (State == EDownedState::Collapsing ? CollapseDuration : ReviveAnimationDuration))
	{
		return;
	}
	// Set before the call, since on the host the notification asks for the next state at once. If
	// the state handler runs inside that call it resets the flag, and setting it afterwards would
	// mark the new state as already reported.
	bLocalAnimationNotified = true;
	State == EDownedState::Collapsing ? NotifyCollapsed() : NotifyRevived();
}

UMaterialParameterCollectionInstance* UPlayerMpDowningComponent::FindDownedPulseCollection() const
{
	return HUDParamCollection != nullptr && !DownedPulseEffectParamName.IsNone() && GetWorld() != nullptr
		? GetWorld()->GetParameterCollectionInstance(HUDParamCollection)
		: nullptr;
}

void UPlayerMpDowningComponent::BindDownedPosition(APlayerCharacter& Owner)
{
	// The old binding is dropped first, because only one handle is kept and an overwritten one
	// could no longer be removed.
	UnbindDownedPosition();
	if (UCapsuleComponent* Capsule = Owner.GetCapsuleComponent())
	{
		// Weakly: a component collected before its capsule is never called.
		DownedPositionUpdateHandle = Capsule->TransformUpdated.AddWeakLambda(this, [this](USceneComponent*, EUpdateTransformFlags, ETeleportType) { UpdateDownedPulseParameter(); });
	}
}

void UPlayerMpDowningComponent::UnbindDownedPosition()
{
	if (!DownedPositionUpdateHandle.IsValid())
	{
		return;
	}
	const APlayerCharacter* Owner = GetPlayerCharacter();
	if (UCapsuleComponent* Capsule = Owner != nullptr ? Owner->GetCapsuleComponent() : nullptr)
	{
		Capsule->TransformUpdated.Remove(DownedPositionUpdateHandle);
	}
	// Reset even when the capsule is gone, so a later call returns early and does not look for a
	// binding that no longer exists.
	DownedPositionUpdateHandle.Reset();
}

void UPlayerMpDowningComponent::UpdateDownedPulseParameter()
{
	if (const APlayerCharacter* Owner = GetPlayerCharacter())
	{
		WriteDownedPulse(*Owner, true);
	}
}

bool UPlayerMpDowningComponent::ShouldShowPulse(const APlayerCharacter& Owner) const
{
	// By default only the partner's screen shows the pulse, as players know where they lie
	// themselves; bShowDownedPulseEffectForAll adds the downed player's own screen.
	return bDownedPulseEffectEnabled && (bShowDownedPulseEffectForAll || !Owner.IsLocallyControlled());
}

void UPlayerMpDowningComponent::WriteDownedPulse(const APlayerCharacter& Owner, bool bDowned)
{
	if (!ShouldShowPulse(Owner))
	{
		return;
	}
	UMaterialParameterCollectionInstance* Pulse = FindDownedPulseCollection();
	if (Pulse == nullptr)
	{
		return;
	}
	const FVector Location = Owner.GetActorLocation();
	// The colour is used as plain numbers: a player downed at (100, 200, 50) is written as (100,
	// 200, 50, 1), and the last 1 turns to 0 once no longer downed.
	Pulse->SetVectorParameterValue(DownedPulseEffectParamName, FLinearColor(Location.X, Location.Y, Location.Z, bDowned ? 1.f : 0.f));
	bDownedPulseActive = bDowned;
}

// Pure arithmetic on the reviver's health, so the reviver's machine and the host can each work it
// out. With MinReviveHealth above zero, the price never takes all of the reviver's health.
FReviveHealthTransfer UPlayerMpDowningComponent::ComputeReviveTransfer(float ReviverHealth) const
{
	FReviveHealthTransfer Transfer;
	// With the default cost of 0 a revive is free: the revived player gets ReviveHealAmount and
	// the reviver pays nothing.
	if (ReviverHealthCost <= 0.f)
	{
		Transfer.Transferred = ReviveHealAmount;
		return Transfer;
	}
	// The floor for a paid revive: a reviver who has no more than this pays nothing, and the
	// partner still gets it.
	Transfer.Transferred = MinReviveHealth;
	if (ReviverHealth > MinReviveHealth)
	{
		if (ReviverHealth > 2.f * ReviverHealthCost)
		{
			// With a cost of 0.2, a reviver at 0.5 is above 0.4, so 0.2 changes hands and 0.3 is
			// left.
			Transfer.Transferred = Transfer.ReviverPays = ReviverHealthCost;
		}
		else if (ReviverHealth > 2.f * MinReviveHealth)
		{
			// With the same cost, a reviver at 0.3 cannot pay it and keep more, so the health is
			// split into 0.15 each.
			Transfer.Transferred = Transfer.ReviverPays = ReviverHealth / 2.f;
		}
		else
		{
			// With the default minimum of 0.03, a reviver at 0.05 pays 0.02 and keeps 0.03. The
			// partner still gets 0.03, slightly more than was paid.
			Transfer.ReviverPays = ReviverHealth - MinReviveHealth;
		}
	}
	return Transfer;
}

void UPlayerMpDowningComponent::BeginRevive(APlayerCharacter* Reviver)
{
	APlayerCharacter* Owner = GetPlayerCharacter();
	UPlayerMpDowningComponent* ReviverDowning = IsValid(Reviver) ? Reviver->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
	if (Owner == nullptr || ReviverDowning == nullptr || !IsDownedForRevive(Owner->GetDownedState()))
	{
		return;
	}
	// Worked out before the price is dealt; health read afterwards would already be lower and give
	// a smaller transfer.
	const FReviveHealthTransfer Transfer = ComputeReviveTransfer(HealthOf(*Reviver));
	if (Transfer.ReviverPays > 0.f)
	{
		// The price passes the reviver's invulnerability and absorbers; the dealer is the downed
		// player, through this component.
		FCorvainDamageDescriptor Price;
		Price.Damage = Transfer.ReviverPays;
		Price.SourceType = EDamageSourceType::Other;
		Price.DamagePfx = DamagePfxForReviver;
		Price.bIgnoreInvulnerability = true;
		Price.bIgnoreAbsorbers = true;
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Reviver, static_cast<UActorComponent*>(this), Price);
	}
	if (UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		Owner->bClientHasInitiatedRevive = true;
	}
	// Sent through the reviver's component because a client can make server calls only on actors
	// it owns, and the downed partner is not one of them.
	ReviverDowning->ServerBeginRevive(Owner, Transfer.Transferred);
}

bool UPlayerMpDowningComponent::CanBeRevivedBy(const APlayerCharacter* Reviver) const
{
	const APlayerCharacter* Owner = GetPlayerCharacter();
	const UHealthComponent* ReviverHealth = IsValid(Reviver) ? Reviver->GetHealthComponent() : nullptr;
	if (Owner == nullptr || ReviverHealth == nullptr || Reviver == Owner || !ReviverHealth->IsAlive() || Reviver->GetDownedState() != EDownedState::Alive)
	{
		return false;
	}
	// The same reviver passes even when already marked as reviving, so only a different character
	// is turned away by that mark.
	if (!IsDownedForRevive(Owner->GetDownedState()) || (Owner->bIsBeingRevived && Owner->BeingRevivedByCharacter != Reviver))
	{
		return false;
	}
	// Squared distances are compared to spare the square root, and a reviver exactly at the reach
	// still counts.
	return FVector::DistSquared(Reviver->GetActorLocation(), Owner->GetActorLocation()) <= FMath::Square(APlayerCharacterReviveInteractor::GetReviveReach(*Owner));
}

// Called on the reviver's own component. The host's own revive carries the figure its machine
// worked out; a client's figure is the client's to invent, so the host works it out again.
void UPlayerMpDowningComponent::ServerBeginRevive_Implementation(APlayerCharacter* WhoToRevive, float HealthTransferred)
{
	APlayerCharacter* Reviver = GetPlayerCharacter();
	UPlayerMpDowningComponent* Target = IsValid(WhoToRevive) ? WhoToRevive->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
	if (Reviver == nullptr || !UCorvainGameplayStatics::AnyPlayersAlive(this, nullptr))
	{
		return;
	}
	const bool bFromClient = UNetDriver::FindRemoteCallSender(this, TEXT("ServerBeginRevive")) != nullptr;
	if (Target == nullptr || !Target->CanBeRevivedBy(Reviver))
	{
		// Only a client's refused call is logged; the host's own attempt that comes too late
		// simply ends.
		if (bFromClient)
		{
			LogRefusedRevive(Target == nullptr ? TEXT("the target cannot be revived") : TEXT("not its downed partner within reach, or already revived"));
		}
		return;
	}
	// CanBeRevivedBy also accepts a collapsing player, but the hold test requires Downed. A
	// client's revive therefore has to wait for the collapse to end, while the host's own does
	// not.
	if (bFromClient && !Target->IsReviveHoldOver())
	{
		LogRefusedRevive(TEXT("the partner is not lying downed long enough for the hold"));
		return;
	}
	// Stored on the downed player's component, not on this one, because ReactToRevived reads it
	// there when the player gets up.
	Target->HealthReceivedFromReviver = bFromClient ? Target->ComputeReviveTransfer(HealthOf(*Reviver)).Transferred : HealthTransferred;
	if (WhoToRevive->HasAuthority())
	{
		// The reviver is recorded before the state changes, so whatever reacts to Reviving can
		// already ask who it is.
		WhoToRevive->SetDownedReviver(Reviver);
		WhoToRevive->SetDownedState(EDownedState::Reviving);
	}
}

bool UPlayerMpDowningComponent::IsReviveHoldOver() const
{
	// The client's hold runs on its own clock, which may run a little behind the host's.
	constexpr float ClockSlack = 0.9f;
	const APlayerCharacter* Owner = GetPlayerCharacter();
	if (Owner == nullptr || Owner->GetDownedState() != EDownedState::Downed)
	{
		return false;
	}
	const float Rate = APlayerCharacterReviveInteractor::GetReviveProgressRate(*Owner);
	// The rate is progress per second, so 0.5 means a hold of 2 seconds, of which 1.8 must have
	// passed after the slack. A rate of zero or less gives no hold time and avoids the division.
	const float Hold = Rate > 0.f ? 1.f / Rate : 0.f;
	return GetWorld()->GetTimeSeconds() - WentDownTime >= Hold * ClockSlack;
}

void UPlayerMpDowningComponent::LogRefusedRevive(const TCHAR* Why)
{
	// Real time keeps running while the game is paused, so the limiter's clock does too. Each
	// component has its own limiter, so refusals on one do not silence another's.
	UE_LOG_RATE_LIMITED(RefusedReviveWarning, UGameplayStatics::GetRealTimeSeconds(this), LogPlayerDowning, TEXT("%s: refused ServerBeginRevive: %s"), *GetNameSafe(GetOwner()), Why);
}
