/*
 * Runs a revive as a chain of timers: MulticastBeginRevive, ReviveCollapseTimer, the repeating
 * ReviveStreamingTimer, ReviveProcessTimer and ReviveFinalizeTimer, each normally scheduling the
 * next. ReviveMetaModifierComp is the state they share: IsReviving is true while it is set, and
 * the timer steps return at once without it. What the sequence takes on the way (busy mark,
 * invulnerability, streaming hold, black screen, glitch) is recorded in members, so that a later
 * step or EndPlay can give it back without releasing it twice.
 */
#include "Game/Components/PlayerReviveComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"
#include "ZRNScreenBlueprintLibrary.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerRevive, Log, All);

namespace
{
	// 0 raises the active count of the room at the revive location; any other value, the default 1
	// included, uses a streaming focus component instead.
	TAutoConsoleVariable<int32> CVarReviveStreamingMethod(TEXT("Corvain.ReviveStreamingMethod"), 1, TEXT("Revive streaming method"), ECVF_Default);

	constexpr float FocusRadius = 5000.f;
	constexpr float StreamingPollInterval = 0.15f;
	// With the default MaxStreamingWait of 10 s the polls fall at about 0.5, 0.65, 0.8 s and so
	// on, so a time-out is noticed at the first poll past the limit, near 10.1 s.
	constexpr float StreamingFirstPoll = 0.5f;
	constexpr float ProcessDelay = 0.1f;
	constexpr float FocusReleaseDelay = 1.f;
	constexpr float ArrivalInvulnerability = 1.f;
}

UPlayerReviveComponent::UPlayerReviveComponent() : UPlayerReviveComponent(FObjectInitializer::Get())
{
}

UPlayerReviveComponent::UPlayerReviveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

// The death waits while a revive runs or one could start.
bool UPlayerReviveComponent::HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	const UExtraLifeComponent* ExtraLife = GetExtraLife();
	return DamagedActor != nullptr && DamagedActor == GetPlayerCharacter()
		&& (IsReviving() || (ExtraLife != nullptr && ExtraLife->SelectExtraLifeMetaModifier() != nullptr));
}

bool UPlayerReviveComponent::HandleRevive_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	APlayerCharacter* Player = GetPlayerCharacter();
	UExtraLifeComponent* ExtraLife = GetExtraLife();
	// A further fatal hit during a revive is turned down here, so the sequence is not restarted on
	// top of itself.
	if (DamagedActor == nullptr || DamagedActor != Player || IsReviving() || ExtraLife == nullptr)
	{
		return false;
	}
	UMetaModifierComponent* Modifier = ExtraLife->SelectExtraLifeMetaModifier();
	if (Modifier == nullptr)
	{
		return false;
	}
	// Both are taken before the multicast, so they are in place when the sequence starts. A peer
	// that only receives the multicast never sets the two flags behind them, which turns the
	// matching releases in ReviveFinalizeTimer and EndPlay into no-ops there.
	SetBusy(true);
	SetInvulnerabilityRequested(true);
	MulticastBeginRevive(Modifier, DamageEvent.DamageDirection);
	return true;
}

void UPlayerReviveComponent::MulticastBeginRevive_Implementation(UMetaModifierComponent* ReviveModifier, FVector DamageDirection)
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player == nullptr || ReviveModifier == nullptr)
	{
		return;
	}
	// Has to be set before HoldReviveLocation, which reads it through GetReviveLocation to choose
	// between the extra-life transform and the safe location.
	ReviveMetaModifierComp = ReviveModifier;
	BeginRespawn();
	if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement())
	{
		Movement->StopMovementImmediately();
		Movement->Velocity = FVector::ZeroVector;
	}
	const FVector Forward = Player->GetActorForwardVector();
	// Damage travelling the way the player faces selects the front pair: forward (1,0,0) with
	// direction (1,0,0) gives 1, while (-1,0,0) gives -1 and the back pair. A purely sideways hit
	// gives 0 and also takes the back pair. The revive montage is chosen now, because the
	// direction is not kept for ReviveProcessTimer.
	const bool bFront = FVector::DotProduct(Forward, DamageDirection) > 0.f;
	UAnimMontage* Collapse = bFront ? CollapseFrontMontage : CollapseBackMontage;
	ReviveMontage = bFront ? ReviveFrontMontage : ReviveBackMontage;
	const float CollapseLength = PlayMontage(*Player, Collapse);
	if (Player->IsLocallyControlled())
	{
		// The fade lasts exactly as long as the collapse. The flag records that a fade-in is still
		// owed.
		UZRNScreenBlueprintLibrary::FadeOutScreen(this, CollapseLength, 0.f, FLinearColor::Black);
		bScreenFadedOut = true;
	}
	HoldReviveLocation();
	if (UExtraLifeComponent* ExtraLife = GetExtraLife())
	{
		ExtraLife->PrepareExtraLife(Player, ReviveModifier);
	}
	SetLocalGlitch(*Player, true);
	SetTimer(CollapseTimerHandle, &UPlayerReviveComponent::ReviveCollapseTimer, CollapseLength);
}

void UPlayerReviveComponent::ReviveCollapseTimer()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player == nullptr || !IsReviving())
	{
		return;
	}
	if (UDeathSystemComponent* DeathSystem = UDeathSystemComponent::Get(Player))
	{
		DeathSystem->ReviveStarted();
	}
	// The room being left must not stay locked behind the player.
	UProgressManager* Progress = UProgressManager::Get(this);
	const int32 Room = Player->GetCurrentRoomIndex();
	// A negative index is not a room. ReviveStreamingTimer writes -1 back after the teleport,
	// which ends the exemption made here.
	if (Progress != nullptr && Room >= 0 && Room != Progress->RoomIndexWithLockDisabled)
	{
		Progress->RoomIndexWithLockDisabled = Room;
		Progress->RefreshLockdowns();
	}
	UHealthComponent* Health = Player->GetHealthComponent();
	if (Player->HasAuthority())
	{
		Health->Heal(ReviveMetaModifierComp->ExtraLifeHealth, true, true, EHealType::OneTime);
	}
	// Taken after the collapse, so the montage does not use up any of MaxStreamingWait.
	StreamingWaitStart = GetWorld()->GetTimeSeconds();
	SetTimer(StreamingTimerHandle, &UPlayerReviveComponent::ReviveStreamingTimer, StreamingPollInterval, true, StreamingFirstPoll);
}

void UPlayerReviveComponent::ReviveStreamingTimer()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	UExtraLifeComponent* ExtraLife = GetExtraLife();
	if (Player == nullptr || !IsReviving())
	{
		return;
	}
	// Without an extra-life component, or after SkipExtraLifeObjectWait, there is no object to
	// wait for and the location alone decides.
	const bool bObjectReady = bSkipExtraLifeObjectWait || ExtraLife == nullptr || ExtraLife->FindExtraLifeObject();
	const bool bTimedOut = GetWorld()->GetTimeSeconds() - StreamingWaitStart >= MaxStreamingWait;
	if (!bTimedOut && (!IsReviveLocationReady() || !bObjectReady))
	{
		return;
	}
	// Readiness is checked again only to choose whether to warn: a wait that runs out on the very
	// poll where everything is ready stays silent.
	if (bTimedOut && (!IsReviveLocationReady() || !bObjectReady))
	{
		UE_LOG(LogPlayerRevive, Warning, TEXT("%s: the revive location or its extra-life object was not ready after %.0f s; reviving anyway"), *Player->GetName(), MaxStreamingWait);
	}
	// The skip request holds for one wait; left set, it would carry over into the next revive.
	bSkipExtraLifeObjectWait = false;
	// This timer loops, so without the clear the teleport would be repeated at every poll.
	GetWorld()->GetTimerManager().ClearTimer(StreamingTimerHandle);
	TeleportToReviveLocation(*Player);
	UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress != nullptr && Progress->RoomIndexWithLockDisabled != -1)
	{
		Progress->RoomIndexWithLockDisabled = -1;
		Progress->RefreshLockdowns();
	}
	SetTimer(ProcessTimerHandle, &UPlayerReviveComponent::ReviveProcessTimer, ProcessDelay);
}

void UPlayerReviveComponent::ReviveProcessTimer()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	UExtraLifeComponent* ExtraLife = GetExtraLife();
	if (Player == nullptr || !IsReviving())
	{
		return;
	}
	// A raised room count is lowered at once, while ReviveMetaModifierComp still leads
	// GetReviveLocation to the extra-life transform. The focus component carries its own position,
	// so it can be released FocusReleaseDelay later, even after the revive has been finalized.
	if (bRoomCountRaised)
	{
		ReleaseReviveLocation();
	}
	else
	{
		SetTimer(FocusReleaseTimerHandle, &UPlayerReviveComponent::ReleaseReviveLocation, FocusReleaseDelay);
	}
	SetLocalGlitch(*Player, false);
	if (UAnimInstance* Anim = Player->GetMesh() != nullptr ? Player->GetMesh()->GetAnimInstance() : nullptr)
	{
		Anim->StopAllMontages(0.f);
	}
	if (ExtraLife != nullptr && !ExtraLife->ProcessExtraLife())
	{
		// No revive montage plays on this path, so the last step runs directly; it finds
		// bScreenFadedOut still set and brings the picture back without a fade.
		ReviveFinalizeTimer();
		return;
	}
	const float ReviveLength = PlayMontage(*Player, ReviveMontage);
	if (Player->IsLocallyControlled() && bScreenFadedOut)
	{
		// The picture is back slightly before control is: a 2 s montage fades in over 1.9 s and
		// ReviveFinalizeTimer runs at 2 s.
		UZRNScreenBlueprintLibrary::FadeInScreen(this, ReviveLength * 0.95f, 0.f);
		bScreenFadedOut = false;
	}
	SetTimer(FinalizeTimerHandle, &UPlayerReviveComponent::ReviveFinalizeTimer, ReviveLength);
}

void UPlayerReviveComponent::ReviveFinalizeTimer()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player == nullptr || !IsReviving())
	{
		return;
	}
	ReleasePlayer();
	ApplyRespawnInvisibility();
	// The open-ended request is dropped and the timed protection starts within the same call, so
	// on the authority no frame passes between them.
	SetInvulnerabilityRequested(false);
	if (Player->HasAuthority())
	{
		Player->GetHealthComponent()->SetInvulnerabilityTime(ArrivalInvulnerability, -1);
	}
	if (Player->IsLocallyControlled() && bScreenFadedOut)
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(this, 0.f, 0.f);
		bScreenFadedOut = false;
	}
	if (UExtraLifeComponent* ExtraLife = GetExtraLife())
	{
		ExtraLife->ConsumeExtraLife();
	}
	// Cleared along with the busy mark before ReviveCompleted, so whatever that call sets off
	// finds IsReviving false and HandleRevive ready to accept a new revive.
	ReviveMetaModifierComp = nullptr;
	SetBusy(false);
	if (UDeathSystemComponent* DeathSystem = UDeathSystemComponent::Get(Player))
	{
		DeathSystem->ReviveCompleted();
	}
}

void UPlayerReviveComponent::BeginGlitchIn()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player != nullptr && Player->IsLocallyControlled())
	{
		// Touches the remote target alone and leaves bLocalGlitched as it is, so these two
		// animation calls do not change what SetLocalGlitch believes to be applied.
		Player->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::Remote);
	}
}

void UPlayerReviveComponent::BeginGlitchOut()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player != nullptr && Player->IsLocallyControlled())
	{
		Player->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Remote);
	}
}

bool UPlayerReviveComponent::IsStreamingWaitRunning() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(StreamingTimerHandle);
}

// A revive cut short (the character or the component going) gives back all it holds.
void UPlayerReviveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UWorld* World = GetWorld())
	{
		for (FTimerHandle* Handle : {&CollapseTimerHandle, &StreamingTimerHandle, &ProcessTimerHandle, &FinalizeTimerHandle, &FocusReleaseTimerHandle})
		{
			World->GetTimerManager().ClearTimer(*Handle);
		}
	}
	// Must come before ReviveMetaModifierComp is cleared below, because lowering the room count
	// looks the location up again through it.
	ReleaseReviveLocation();
	SetInvulnerabilityRequested(false);
	SetBusy(false);
	if (APlayerCharacter* Player = GetPlayerCharacter())
	{
		SetLocalGlitch(*Player, false);
	}
	if (bScreenFadedOut)
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(this, 0.f, 0.f);
		bScreenFadedOut = false;
	}
	ReviveMetaModifierComp = nullptr;
	Super::EndPlay(EndPlayReason);
}

UExtraLifeComponent* UPlayerReviveComponent::GetExtraLife() const
{
	const APlayerCharacter* Player = GetPlayerCharacter();
	return Player != nullptr ? Player->FindComponentByClass<UExtraLifeComponent>() : nullptr;
}

FVector UPlayerReviveComponent::GetReviveLocation() const
{
	if (ReviveMetaModifierComp != nullptr && ReviveMetaModifierComp->bExtraLifeTransform)
	{
		return ReviveMetaModifierComp->ExtraLifeTransform.GetTranslation();
	}
	const APlayerCharacter* Player = GetPlayerCharacter();
	return Player != nullptr ? Player->SafeLocationComponent->GetSafeLocation() : FVector::ZeroVector;
}

void UPlayerReviveComponent::HoldReviveLocation()
{
	const FVector Location = GetReviveLocation();
	if (CVarReviveStreamingMethod.GetValueOnGameThread() == 0)
	{
		UCorvainGameplayStatics::ModifyRoomActiveCountAtLocation(this, Location, true);
		bRoomCountRaised = true;
		return;
	}
	// A focus left from an earlier hold is reused and moved, so there is at most one per
	// component.
	if (!IsValid(FocusComp))
	{
		FocusComp = NewObject<ULevelGenStreamingFocus>(GetOwner(), NAME_None, RF_Transient);
		FocusComp->RegisterComponent();
	}
	FocusComp->SetPositionDimensionsOverride(Location, FVector(FocusRadius));
	FocusComp->AddToStreamer();
}

void UPlayerReviveComponent::ReleaseReviveLocation()
{
	// The flag decides, not the console variable, so changing the variable during a revive cannot
	// leave a count raised or lower one that was never raised.
	if (bRoomCountRaised)
	{
		UCorvainGameplayStatics::ModifyRoomActiveCountAtLocation(this, GetReviveLocation(), false);
		bRoomCountRaised = false;
	}
	if (IsValid(FocusComp))
	{
		FocusComp->RemoveFromStreamer();
		FocusComp->DestroyComponent();
	}
	FocusComp = nullptr;
}

bool UPlayerReviveComponent::IsReviveLocationReady() const
{
	if (bRoomCountRaised)
	{
		return UCorvainGameplayStatics::IsRoomReadyAtLocation(const_cast<UPlayerReviveComponent*>(this), GetReviveLocation());
	}
	// A missing or inactive focus counts as ready, so it cannot hold up the wait; an active one
	// has to show all its rooms.
	return !IsValid(FocusComp) || !FocusComp->IsActive() || FocusComp->AreAllRoomsShown();
}

void UPlayerReviveComponent::TeleportToReviveLocation(APlayerCharacter& Player)
{
	// Dereferences ReviveMetaModifierComp unchecked: call it only while IsReviving is true, as
	// ReviveStreamingTimer does.
	if (ReviveMetaModifierComp->bExtraLifeTransform)
	{
		const FTransform& Target = ReviveMetaModifierComp->ExtraLifeTransform;
		Player.TeleportTo(Target.GetTranslation(), Target.Rotator());
	}
	else
	{
		Player.SafeLocationComponent->ReturnToSafeLocation();
	}
}

float UPlayerReviveComponent::PlayMontage(APlayerCharacter& Player, UAnimMontage* Montage) const
{
	UAnimInstance* Anim = Player.GetMesh() != nullptr ? Player.GetMesh()->GetAnimInstance() : nullptr;
	// The length returned drives the next timer. With no montage, no anim instance or a failed
	// play it is 0 and the sequence moves on almost at once.
	const float Length = Montage != nullptr && Anim != nullptr ? Anim->Montage_Play(Montage, 1.f) : 0.f;
	return FMath::Max(Length, 0.f);
}

void UPlayerReviveComponent::SetTimer(FTimerHandle& Handle, void (UPlayerReviveComponent::*Step)(), float Delay, bool bLoop, float FirstDelay)
{
	if (UWorld* World = GetWorld())
	{
		// The engine clears a timer whose rate is 0 or less instead of firing it, so a zero-length
		// montage would stop the chain without the minimum. A negative FirstDelay means the first
		// call comes after the normal delay.
		World->GetTimerManager().SetTimer(Handle, this, Step, FMath::Max(Delay, KINDA_SMALL_NUMBER), bLoop, FirstDelay);
	}
}

void UPlayerReviveComponent::SetInvulnerabilityRequested(bool bRequested)
{
	UHealthComponent* Health = GetPlayerCharacter() != nullptr ? GetPlayerCharacter()->GetHealthComponent() : nullptr;
	// Enable and disable requests have to balance, so only a real change is passed on. Without a
	// health component the flag stays as it was, since nothing was requested.
	if (bRequested == bInvulnerabilityRequested || Health == nullptr)
	{
		return;
	}
	bRequested ? Health->RequestInvulnerabilityEnable() : Health->RequestInvulnerabilityDisable();
	bInvulnerabilityRequested = bRequested;
}

void UPlayerReviveComponent::SetBusy(bool bInBusy)
{
	APlayerCharacter* Player = GetPlayerCharacter();
	UDeathSystemComponent* DeathSystem = UDeathSystemComponent::Get(Player);
	if (bInBusy == bBusy || DeathSystem == nullptr)
	{
		return;
	}
	DeathSystem->SetActorBusy(Player, bInBusy);
	bBusy = bInBusy;
}

void UPlayerReviveComponent::SetLocalGlitch(APlayerCharacter& Player, bool bGlitched)
{
	// On peers that do not control the player the flag never changes, so ending the glitch does
	// nothing there.
	if (bGlitched == bLocalGlitched || !Player.IsLocallyControlled())
	{
		return;
	}
	Player.SetGlitchState(bGlitched ? EPlayerGlitchState::GlitchedOut : EPlayerGlitchState::Normal, EPlayerGlitchTarget::LocalAndRemote);
	bLocalGlitched = bGlitched;
}
