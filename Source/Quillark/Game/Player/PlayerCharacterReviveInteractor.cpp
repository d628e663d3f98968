/*
 * Runs the hold that revives a downed player and the state around it. SetPlayerCharacter attaches
 * the actor to the downed character and SetActive starts or stops its tick; the interactable
 * component then drives the rest through the delegates bound in PostInitializeComponents. The
 * shared state is RemainingReviveTime: a hold lowers it, the tick raises it again between holds,
 * and the component's delay is set from it when queried. Finishing the hold calls the character's
 * OnReviveInteract, so the revive itself is not done here. The two static functions read class
 * defaults, so they need no spawned interactor.
 */
#include "Game/Player/PlayerCharacterReviveInteractor.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/DeadPlayerActorAdornmentWidget.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<float> ReviveDeadTime(TEXT("corvain__player__revive__DeadTime"), 0.5f, true, 0.f, 2.f);
	TZRNTweakable<float> ReviveDecayRate(TEXT("corvain__player__revive__DecayRate"), 0.05f, true, 0.f, 2.f);

	constexpr float DefaultInteractRadius = 300.f;
	// The downed-position pulse fades out while the partner looks at the interactor.
	constexpr float PulseFadeSpeed = 2.f;
}

APlayerCharacterReviveInteractor::APlayerCharacterReviveInteractor()
{
	PrimaryActorTick.bCanEverTick = true;
	// Ticking waits for SetActive(true); until then nothing drains, unlocks or enables local
	// interactions.
	PrimaryActorTick.bStartWithTickEnabled = false;
	Tags.Add(TEXT("Persistent"));
	TextReviveState = NSLOCTEXT("PlayerCharacterReviveInteractor", "TextReviveState", "Sacrifice health and revive player");
	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	Root->SetMobility(EComponentMobility::Movable);
	RootComponent = Root;
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	Interactable->SetupAttachment(Root);
	Interactable->bStartInteractionsEnabled = false;
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->InitSphereRadius(DefaultInteractRadius);
	InteractCollision->SetupAttachment(Interactable);
	InteractCollision->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	InteractCollision->SetGenerateOverlapEvents(true);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	HUDDetails->bAutoActivate = true;
}

void APlayerCharacterReviveInteractor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The configured delay must be captured here, because OnGetInteractionDelay later overwrites
	// InteractionDelay with the time left. ReviveDuration is from then on the record of the full
	// hold time.
	ReviveDuration = RemainingReviveTime = RemainingAtHoldStart = Interactable->InteractionDelay;
	Interactable->OnInteract.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::HandleGetInteractArgs);
	Interactable->OnGainFocus.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnGainFocus);
	Interactable->OnLoseFocus.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnLoseFocus);
	Interactable->OnBeginDelayedInteract.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnBeginDelayedInteract);
	Interactable->OnReportDelayedInteractProgress.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnReportDelayedInteractProgress);
	Interactable->OnEndDelayedInteract.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnEndDelayedInteract);
	Interactable->OnGetInteractionDelay.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnGetInteractionDelay);
	Interactable->OnGetInteractionDelayRequired.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnGetInteractionDelayRequired);
}

namespace
{
	// What every machine's interactor for Downed starts as.
	const APlayerCharacterReviveInteractor* GetInteractorDefaults(const APlayerCharacter& Downed)
	{
		// The class default object still holds the configured radius and delay, whereas a live
		// interactor's InteractionDelay shrinks as holds progress. A character without an
		// interactor class gives null, which both callers handle.
		const UClass* Class = Downed.ReviveInteractorClass.Get();
		return Class != nullptr ? Class->GetDefaultObject<APlayerCharacterReviveInteractor>() : nullptr;
	}
}

float APlayerCharacterReviveInteractor::GetReviveReach(const APlayerCharacter& Downed)
{
	const APlayerCharacterReviveInteractor* Defaults = GetInteractorDefaults(Downed);
	const float Radius = Defaults != nullptr && Defaults->InteractCollision != nullptr ? Defaults->InteractCollision->GetUnscaledSphereRadius() : DefaultInteractRadius;
	const UCapsuleComponent* Capsule = Downed.GetCapsuleComponent();
	// Two capsule radii make one character's width: a radius of 300 and a capsule radius of 40
	// give a reach of 380.
	return Radius + 2.f * (Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f);
}

float APlayerCharacterReviveInteractor::GetReviveProgressRate(const APlayerCharacter& Downed)
{
	const APlayerCharacterReviveInteractor* Defaults = GetInteractorDefaults(Downed);
	const float Duration = Defaults != nullptr && Defaults->Interactable != nullptr ? Defaults->Interactable->InteractionDelay : 0.f;
	// A hold of 4 seconds gives 0.25 a second; a missing class or a delay of 0 gives 0 instead of
	// a division by zero.
	return Duration > 0.f ? 1.f / Duration : 0.f;
}

void APlayerCharacterReviveInteractor::SetPlayerCharacter(APlayerCharacter* Character)
{
	PlayerCharacter = Character;
	if (!IsValid(Character))
	{
		return;
	}
	AttachToActor(Character, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	// Unique binding keeps a repeated call with the same character from adding the handler twice.
	Character->OnEndPlay.AddUniqueDynamic(this, &APlayerCharacterReviveInteractor::OnAttachedPlayerDestroyed);
	UClass* PointerClass = DeadPlayerPointerClass.Get();
	// The pointer is made once and kept on later calls. The class is checked against the widget
	// type first, so a wrongly set class makes no adornment.
	if (!Character->IsLocallyControlled() && DeadPlayerPointer == nullptr && PointerClass != nullptr && PointerClass->IsChildOf(UDeadPlayerActorAdornmentWidget::StaticClass()))
	{
		DeadPlayerPointer = Cast<UDeadPlayerActorAdornmentWidget>(UActorAdornmentManagerComponent::AddActorAdornmentByClass(this, PointerClass));
	}
}

void APlayerCharacterReviveInteractor::SetActive(bool bInActive)
{
	// Set before ApplyVisibility, which reads it.
	bActive = bInActive;
	SetActorTickEnabled(bInActive);
	ApplyVisibility();
	if (!bInActive)
	{
		RemainingReviveTime = ReviveDuration;
		// The tick is what switches local interactions on, and it has just been stopped, so they
		// have to be switched off here.
		Interactable->SetLocalInteractionsEnabled(false);
	}
}

void APlayerCharacterReviveInteractor::ApplyVisibility()
{
	SetActorHiddenInGame(!bActive);
	Interactable->Server_SetInteractionsEnabled(bActive);
	if (DeadPlayerPointer != nullptr)
	{
		DeadPlayerPointer->bActive = bActive;
	}
}

float APlayerCharacterReviveInteractor::GetProgress() const
{
	// With a duration of 4 and 3 seconds left this is 1 - 3/4 = 0.25.
	return ReviveDuration > 0.f ? 1.f - RemainingReviveTime / ReviveDuration : 0.f;
}

APlayerCharacter* APlayerCharacterReviveInteractor::GetReviver(AController* InteractingController)
{
	// Null for a controller that is no player controller or whose pawn is no APlayerCharacter; the
	// hold handlers then leave the hold state alone.
	const APlayerController* Controller = Cast<APlayerController>(InteractingController);
	return Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
}

void APlayerCharacterReviveInteractor::OnInteract(AController* InteractingController)
{
	if (IsValid(PlayerCharacter))
	{
		PlayerCharacter->OnReviveInteract(InteractingController);
	}
}

void APlayerCharacterReviveInteractor::HandleGetInteractArgs(AController* InteractingController)
{
	FInteractionArgs Args;
	Args.bPromptOverride = true;
	Args.Prompt = TextReviveState;
	// The delegate has no return value, so the prompt is handed back by injecting it into the
	// component that asked.
	Interactable->InjectInteractArgs(Args, true);
}

void APlayerCharacterReviveInteractor::OnGainFocus(ACorvainPlayerController* InteractingController)
{
	bHasFocus = true;
	ApplyVisibility();
}

void APlayerCharacterReviveInteractor::OnLoseFocus(ACorvainPlayerController* InteractingController)
{
	bHasFocus = false;
	ApplyVisibility();
}

void APlayerCharacterReviveInteractor::OnBeginDelayedInteract(AController* InteractingController, EInteractMode Mode)
{
	APlayerCharacter* Reviver = GetReviver(InteractingController);
	// One hold at a time: a second begin while bReviving is set would take a new starting point in
	// the middle of the first.
	if (Reviver == nullptr || bReviving)
	{
		return;
	}
	bReviving = true;
	if (IsValid(PlayerCharacter))
	{
		// Passes the progress so far and its change per second. With 1 of 4 seconds left that is
		// 0.75 and 0.25; the end of the hold passes a negative rate instead.
		Reviver->SyncedSetRevivingCharacter(true, PlayerCharacter, GetProgress(), ReviveDuration > 0.f ? 1.f / ReviveDuration : 0.f);
	}
	// Fixed for the whole hold, as RemainingReviveTime is rewritten on each report and cannot
	// serve as its own base.
	RemainingAtHoldStart = RemainingReviveTime;
}

void APlayerCharacterReviveInteractor::OnReportDelayedInteractProgress(AController* InteractingController, EInteractMode Mode, float Progress)
{
	if (GetReviver(InteractingController) != nullptr && bReviving)
	{
		// Progress covers this hold, not the whole revive. Resuming with 3 of 4 seconds left, a
		// Progress of 0.5 leaves 1.5 seconds, which GetProgress turns into 0.625.
		RemainingReviveTime = (1.f - Progress) * RemainingAtHoldStart;
	}
}

// A hold let go early keeps what it reached (the tick drains it) and locks the interaction for
// the dead time, so a tap cannot restart it at once.
void APlayerCharacterReviveInteractor::OnEndDelayedInteract(AController* InteractingController, EInteractMode Mode, bool bComplete)
{
	APlayerCharacter* Reviver = GetReviver(InteractingController);
	if (Reviver != nullptr && bReviving)
	{
		// Cleared on a finished hold too; from here the tick may drain again.
		bReviving = false;
		if (IsValid(PlayerCharacter))
		{
			// The negative rate is a fraction of the full duration per second, the same measure
			// the tick drains by.
			Reviver->SyncedSetRevivingCharacter(false, PlayerCharacter, GetProgress(), -ReviveDecayRate.Get());
		}
	}
	// This does not depend on the reviver check above: an incomplete end locks the interaction
	// even if no hold was recorded. A dead time of 0 skips the lock.
	if (!bComplete && ReviveDeadTime.Get() > 0.f)
	{
		LastCancelTime = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
		Interactable->SetInteractLockFlag(true);
		bInteractionAvailable = false;
	}
}

void APlayerCharacterReviveInteractor::OnGetInteractionDelay(ACorvainPlayerController* InteractingController)
{
	// A resumed hold lasts just the time still missing: after 1 of 4 seconds, and before any
	// drain, the next one takes 3.
	Interactable->InteractionDelay = RemainingReviveTime;
}

void APlayerCharacterReviveInteractor::OnGetInteractionDelayRequired(ACorvainPlayerController* InteractingController)
{
	Interactable->bInteractionDelayRequired = true;
}

void APlayerCharacterReviveInteractor::OnAttachedPlayerDestroyed(AActor* Actor, EEndPlayReason::Type EndPlayReason)
{
	Destroy();
}

void APlayerCharacterReviveInteractor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const float Now = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
	// The lock is lifted here and not by a timer, so it needs the actor to be ticking. The dead
	// time is read anew each frame, so a changed value also applies to a lock already running.
	if (!bInteractionAvailable && Now - LastCancelTime > ReviveDeadTime.Get())
	{
		Interactable->SetInteractLockFlag(false);
		bInteractionAvailable = true;
	}
	// Checked every tick, so the interaction closes as soon as the character leaves the Downed
	// state, even while the interactor is still active.
	Interactable->SetLocalInteractionsEnabled(IsValid(PlayerCharacter) && PlayerCharacter->GetDownedState() == EDownedState::Downed);
	const float DecayRate = ReviveDecayRate.Get();
	if (!bReviving && DecayRate > 0.f)
	{
		// Scaling by the duration makes the drain time independent of the hold's length: at a rate
		// of 0.05, full progress is gone in 20 seconds. The minimum stops it at the full duration,
		// where progress is 0.
		RemainingReviveTime = FMath::Min(ReviveDuration, RemainingReviveTime + ReviveDuration * DecayRate * DeltaSeconds);
	}
	if (IsValid(PlayerCharacter))
	{
		const APlayerCharacterReviveInteractor* Defaults = GetClass()->GetDefaultObject<APlayerCharacterReviveInteractor>();
		if (Defaults != nullptr && Defaults->HUDDetails != nullptr)
		{
			// Formats from the class default's title, which stays the unformatted source; the
			// instance's own title already holds the result of an earlier frame.
			HUDDetails->SetTitle(UCorvainGameplayStatics::FormatGameplayText(this, Defaults->HUDDetails->Details.Title));
		}
		FadePulse(DeltaSeconds);
	}
}

void APlayerCharacterReviveInteractor::FadePulse(float DeltaSeconds)
{
	// PlayerCharacter is used unchecked, so call this only after the validity check in Tick.
	const UPlayerMpDowningComponent* Downing = PlayerCharacter->FindComponentByClass<UPlayerMpDowningComponent>();
	UWorld* World = GetWorld();
	if (Downing == nullptr || !Downing->IsDownedPulseActive() || Downing->HUDParamCollection == nullptr || World == nullptr)
	{
		return;
	}
	UMaterialParameterCollectionInstance* Pulse = World->GetParameterCollectionInstance(Downing->HUDParamCollection);
	FLinearColor Value;
	if (Pulse != nullptr && Pulse->GetVectorParameterValue(Downing->DownedPulseEffectParamName, Value))
	{
		// Alpha moves at most 2 a second, so a full fade takes half a second either way. The other
		// channels are written back as they were read.
		Value.A = FMath::FInterpConstantTo(Value.A, bHasFocus ? 0.f : 1.f, DeltaSeconds, PulseFadeSpeed);
		Pulse->SetVectorParameterValue(Downing->DownedPulseEffectParamName, Value);
	}
}
