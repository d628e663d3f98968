/*
 * Turns overlaps into contact passes that add or remove the hazard's effects and raise events for
 * players. A pass is started by a new overlap, by the looping timer or by a switch of the hazard's
 * state, and it goes through one handler that does nothing without authority or while the hazard
 * is inactive. Each pass rebuilds its lists from the current overlaps, so it also corrects what
 * earlier events missed. The first delay of the timer is state shared by all contacts, and EndPlay
 * restores it for the next BeginPlay.
 */
#include "Game/Damage/ContactHazardBase.h"

#include "Components/ArrowComponent.h"
#include "Engine/World.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Templates/UnrealTemplate.h"
#include "TimerManager.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
	ABasePlayerCharacter* LivePlayerActor(AActor* Actor)
	{
		ABasePlayerCharacter* Player = UZRNGameBlueprintLibrary::IsPlayerActor(Actor) ? Cast<ABasePlayerCharacter>(Actor) : nullptr;
		return IsValid(Player) ? Player : nullptr;
	}
}

AContactHazardBase::AContactHazardBase()
{
	UpArrow = CreateDefaultSubobject<UArrowComponent>(TEXT("Right side arrow"));
	UpArrow->SetupAttachment(DefaultRootComponent);
	UpArrow->SetMobility(EComponentMobility::Static);
	ContactDelayStep = 0.45f;
}

void AContactHazardBase::BeginPlay()
{
	// Must be saved before the step is added below. With an edited delay of 0.5 the working value
	// becomes 0.95; if EndPlay did not put 0.5 back, the next BeginPlay would save 0.95 as the
	// edited delay.
	SavedInitialContactTickDelay = InitialContactTickDelay;
	if (HasAuthority())
	{
		OnHazardDisabledStateChanged.AddUniqueDynamic(this, &AContactHazardBase::OnDisabledStateChanged);
		OnActivateStateChanged.AddUniqueDynamic(this, &AContactHazardBase::OnHazardActiveStateChanged);
	}
	// The unique form keeps a repeated BeginPlay from binding a handler that is still bound a
	// second time.
	OnActorBeginOverlap.AddUniqueDynamic(this, &AContactHazardBase::OnActorBeginOverlap_Internal);
	OnActorEndOverlap.AddUniqueDynamic(this, &AContactHazardBase::OnActorEndOverlap_Internal);
	InitialContactTickDelay += ContactDelayStep;
	Super::BeginPlay();
}

void AContactHazardBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// A pooled hazard starts from the edited delay again.
	InitialContactTickDelay = SavedInitialContactTickDelay;
}

void AContactHazardBase::OnActorBeginOverlap_Internal(AActor* OverlappedActor, AActor* OtherActor)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	if (bApplyEffectImmediatelyOnContact)
	{
		HandleHazardContactLogic_Internal();
	}
	if (InitialContactTickDelay > 0.f)
	{
		// The step is taken before the timer is set, which is why BeginPlay added one extra. From
		// 0.95, successive contacts give 0.5, 0.05 and 0, and then the value returns to 0.95. Any
		// overlapping actor uses up a step, even when no timer is started for it.
		InitialContactTickDelay = FMath::Max(InitialContactTickDelay - ContactDelayStep, 0.f);
	}
	FTimerManager& Timers = World->GetTimerManager();
	// One timer serves everybody in the hazard, so a player who joins while it runs does not
	// restart it.
	if (UZRNGameBlueprintLibrary::IsPlayerActor(OtherActor) && (!Timers.TimerExists(ContactTimerHandle) || Timers.IsTimerPaused(ContactTimerHandle)))
	{
		FTimerDynamicDelegate Tick;
		Tick.BindUFunction(this, TEXT("HandleHazardContactLogic_Internal"));
		Timers.SetTimer(ContactTimerHandle, Tick, ContactTickInterval, true, InitialContactTickDelay);
	}
	if (InitialContactTickDelay == 0.f)
	{
		InitialContactTickDelay = SavedInitialContactTickDelay + ContactDelayStep;
	}
	if (ABasePlayerCharacter* Player = LivePlayerActor(OtherActor))
	{
		OnPlayerEnterHazard.Broadcast(Player);
	}
}

void AContactHazardBase::OnActorEndOverlap_Internal(AActor* OverlappedActor, AActor* OtherActor)
{
	if (DoesPlayerHaveGameplayEffectsAddedByThisHazard(OtherActor))
	{
		RemoveGameplayEffectsFromActor(OtherActor);
	}
	TArray<AActor*> Overlapping;
	GetOverlappingActors(Overlapping);
	UWorld* World = GetWorld();
	// The timer stops only when nothing at all overlaps; a remaining actor that is not a player
	// keeps it running.
	if (Overlapping.IsEmpty() && World != nullptr)
	{
		FTimerManager& Timers = World->GetTimerManager();
		if (Timers.TimerExists(ContactTimerHandle) && !Timers.IsTimerPaused(ContactTimerHandle))
		{
			Timers.ClearTimer(ContactTimerHandle);
			ContactTimerHandle.Invalidate();
			PopAllGameplayEffectsAddedByThisHazard();
		}
	}
	if (ABasePlayerCharacter* Player = LivePlayerActor(OtherActor))
	{
		OnPlayerExitHazard.Broadcast(Player);
	}
}

void AContactHazardBase::HandleHazardContactLogic_Internal()
{
	if (!HasAuthority() || !bHazardActive)
	{
		return;
	}
	if (bRunningContactLogic)
	{
		FContactLists Lists;
		RunContactLogic(Lists);
		return;
	}
	TGuardValue<bool> Running(bRunningContactLogic, true);
	// The guard resets the flag on leaving the scope, after the shared lists are no longer in use.
	RunContactLogic(Scratch);
}

void AContactHazardBase::RunContactLogic(FContactLists& Lists)
{
	GetOverlappingActors(Lists.Overlapping);
	Lists.Contact.Reset();
	Lists.WrongSide.Reset();
	SortOverlappingActors_Internal(Lists.Overlapping, Lists.Contact, Lists.WrongSide);
	for (AActor* Actor : Lists.Contact)
	{
		// Effects are added only where this hazard has none yet, so repeated passes do not stack
		// them, while the event below fires on every pass.
		if (!DoesPlayerHaveGameplayEffectsAddedByThisHazard(Actor))
		{
			ApplyGameplayEffectsToActor(Actor);
		}
		if (ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(Actor))
		{
			OnHazardPlayerContactTick.Broadcast(Player);
		}
	}
	for (AActor* Actor : Lists.WrongSide)
	{
		if (DoesPlayerHaveGameplayEffectsAddedByThisHazard(Actor))
		{
			RemoveGameplayEffectsFromActor(Actor);
		}
	}
	// Whoever left without an end-overlap (moved away in a teleport, say) loses the effects too.
	Lists.Affected.Reset();
	for (const FCorvainPlayerGameplayStateHandle& Entry : AddedEffects)
	{
		// Players are copied out first so that no effect is removed while AddedEffects is being
		// iterated. A player who no longer exists gives null here and is skipped below.
		Lists.Affected.Add(Entry.PlayerCharacter.Get());
	}
	for (ABasePlayerCharacter* Player : Lists.Affected)
	{
		if (Player != nullptr && !Lists.Overlapping.Contains(Player))
		{
			RemoveGameplayEffectsFromActor(Player);
		}
	}
}

void AContactHazardBase::SortOverlappingActors_Internal(const TArray<AActor*>& Overlapping, TArray<AActor*>& OutRightSide, TArray<AActor*>& OutWrongSide) const
{
	for (AActor* Actor : Overlapping)
	{
		if (bOnlyApplyEffectsOnTheRightSide && !IsActorTouchingTheRightSideOfThisHazard(Actor))
		{
			OutWrongSide.Add(Actor);
		}
		else
		{
			OutRightSide.Add(Actor);
		}
	}
}

bool AContactHazardBase::IsActorTouchingTheRightSideOfThisHazard(const AActor* Actor) const
{
	const USceneComponent* ActorRoot = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
	const FVector ActorLocation = ActorRoot != nullptr ? ActorRoot->GetComponentLocation() : FVector::ZeroVector;
	const FVector HazardLocation = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	// Only the sign along the arrow counts, not the sideways distance. With the hazard at the
	// origin and the arrow along +X, an actor at (10,50,0) gives 10 and passes, while one at
	// (0,50,0) gives 0 and fails.
	return FVector::DotProduct(ActorLocation - HazardLocation, UpArrow->GetForwardVector()) > 0.f;
}

void AContactHazardBase::OnDisabledStateChanged(bool bDisabled)
{
	if (HasAuthority() && !bDisabled)
	{
		// Players already standing inside are handled at once instead of at the next timer tick,
		// provided the hazard is also active.
		HandleHazardContactLogic_Internal();
	}
}

void AContactHazardBase::OnHazardActiveStateChanged(bool bActive)
{
	if (HasAuthority())
	{
		HandleHazardContactLogic_Internal();
	}
}
