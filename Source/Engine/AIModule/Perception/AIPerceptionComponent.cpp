/*
 * Keeps one listener's memory of sensed actors and turns what the senses report into change
 * notices. Reports arrive through RegisterStimulus, which only queues them; ProcessStimuli later
 * merges the queue into PerceptualData, notes where an active state flipped and broadcasts once
 * the merge is over. AgeStimuli runs before that in a system update and drops what has expired.
 * Changes to the senses reach the perception system through RequestStimuliListenerUpdate, which
 * does nothing until BeginPlay has set bRegistered.
 */
#include "Perception/AIPerceptionComponent.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISense.h"
#include "Perception/AISenseConfig.h"

UAIPerceptionComponent::UAIPerceptionComponent() = default;

UAIPerceptionComponent::UAIPerceptionComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
}

void UAIPerceptionComponent::BeginPlay()
{
	Super::BeginPlay();
	// Builds the disabled mask before the system first sees this listener, so that
	// RegisterStimulus turns away stimuli of a disabled sense from the start. A sense with index 3
	// sets bit 3, the value 8.
	for (const UAISenseConfig* Config : SensesConfig)
	{
		if (Config != nullptr && !Config->IsEnabled() && Config->GetSenseID().IsValid())
		{
			DisabledSenses |= uint64(1) << Config->GetSenseID().Index;
		}
	}
	if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld()))
	{
		System->UpdateListener(*this);
		bRegistered = true;
	}
}

void UAIPerceptionComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bRegistered)
	{
		if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld()))
		{
			System->UnregisterListener(*this);
		}
		bRegistered = false;
	}
	Super::EndPlay(EndPlayReason);
}

void UAIPerceptionComponent::RequestStimuliListenerUpdate()
{
	// Before BeginPlay there is nothing to update: the first UpdateListener call there reads the
	// configs as they stand by then.
	if (bRegistered)
	{
		if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(GetWorld()))
		{
			System->UpdateListener(*this);
		}
	}
}

void UAIPerceptionComponent::ConfigureSense(UAISenseConfig& SenseConfig)
{
	const FAISenseID SenseID = SenseConfig.GetSenseID();
	bool bReplaced = false;
	for (UAISenseConfig*& Config : SensesConfig)
	{
		if (Config != nullptr && Config->GetSenseID() == SenseID)
		{
			Config = &SenseConfig;
			bReplaced = true;
		}
	}
	if (!bReplaced)
	{
		SensesConfig.Add(&SenseConfig);
	}
	RequestStimuliListenerUpdate();
}

UAISenseConfig* UAIPerceptionComponent::GetSenseConfig(const FAISenseID& SenseID) const
{
	for (UAISenseConfig* Config : SensesConfig)
	{
		if (Config != nullptr && Config->GetSenseID() == SenseID)
		{
			return Config;
		}
	}
	return nullptr;
}

void UAIPerceptionComponent::SetDominantSense(TSubclassOf<UAISense> InDominantSense)
{
	DominantSense = InDominantSense;
}

void UAIPerceptionComponent::GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const
{
	const FAISenseID SenseID = FAISenseID::FromSenseClass(SenseToUse);
	OutActors.Reset();
	for (const auto& Pair : PerceptualData)
	{
		AActor* Actor = Pair.Value.Target.Get();
		if (Actor != nullptr && (SenseID.IsValid() ? Pair.Value.IsSenseActive(SenseID) : Pair.Value.HasAnyCurrentStimulus()))
		{
			OutActors.Add(Actor);
		}
	}
}

void UAIPerceptionComponent::GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const
{
	const FAISenseID SenseID = FAISenseID::FromSenseClass(SenseToUse);
	OutActors.Reset();
	for (const auto& Pair : PerceptualData)
	{
		const FActorPerceptionInfo& Info = Pair.Value;
		AActor* Actor = Info.Target.Get();
		// IsSenseRegistered has to come first: ProcessStimuli grows the array only as far as the
		// highest sense index seen for this actor, so a later index would be out of range.
		const bool bKnown = SenseID.IsValid() ? Info.IsSenseRegistered(SenseID) && !Info.LastSensedStimuli[SenseID.Index].IsExpired() : Info.HasAnyKnownStimulus();
		if (Actor != nullptr && bKnown)
		{
			OutActors.Add(Actor);
		}
	}
}

const FActorPerceptionInfo* UAIPerceptionComponent::GetActorInfo(const AActor& Actor) const
{
	// The map is keyed by address, which a new actor may take over from a destroyed one; comparing
	// the weak target keeps the old actor's memory from being returned for the new one.
	const FActorPerceptionInfo* Info = PerceptualData.Find(&Actor);
	return Info != nullptr && Info->Target.Get() == &Actor ? Info : nullptr;
}

void UAIPerceptionComponent::ForgetAll()
{
	PerceptualData.Reset();
	// Queued stimuli go too, or the next ProcessStimuli would bring back actors forgotten here.
	StimuliToProcess.Reset();
	if (UAIPerceptionSystem* System = bRegistered ? UAIPerceptionSystem::GetCurrent(GetWorld()) : nullptr)
	{
		System->OnListenerForgetsAll(*this);
	}
}

bool UAIPerceptionComponent::IsSenseEnabled(FAISenseID SenseID) const
{
	return SenseID.IsValid() && (DisabledSenses & (uint64(1) << SenseID.Index)) == 0;
}

void UAIPerceptionComponent::SetSenseEnabled(TSubclassOf<UAISense> SenseClass, const bool bEnable)
{
	const FAISenseID SenseID = FAISenseID::FromSenseClass(SenseClass);
	if (!SenseID.IsValid() || IsSenseEnabled(SenseID) == bEnable)
	{
		return;
	}
	const uint64 Bit = uint64(1) << SenseID.Index;
	DisabledSenses = bEnable ? DisabledSenses & ~Bit : DisabledSenses | Bit;
	if (!bEnable)
	{
		for (auto It = PerceptualData.CreateIterator(); It; ++It)
		{
			if (It->Value.IsSenseRegistered(SenseID))
			{
				It->Value.LastSensedStimuli[SenseID.Index] = FAIStimulus();
			}
			// An actor that another sense still knows stays; one known by this sense alone goes,
			// without any broadcast.
			if (!It->Value.HasAnyKnownStimulus())
			{
				It.RemoveCurrent();
			}
		}
		// ProcessStimuli does not check whether a sense is enabled, so stimuli queued before the
		// switch have to be taken out here.
		StimuliToProcess.RemoveAll([SenseID](const FStimulusToProcess& Entry) { return Entry.Stimulus.Type == SenseID; });
	}
	RequestStimuliListenerUpdate();
}

void UAIPerceptionComponent::GetLocationAndDirection(FVector& OutLocation, FVector& OutDirection) const
{
	GetEyesOf(GetBodyActor(), OutLocation, OutDirection);
}

void UAIPerceptionComponent::GetEyesOf(const AActor* Body, FVector& OutLocation, FVector& OutDirection)
{
	// With no body the result is the world origin looking along +X, (1, 0, 0), the direction of a
	// zero rotator.
	FRotator ViewRotation = FRotator::ZeroRotator;
	OutLocation = FVector::ZeroVector;
	if (Body != nullptr)
	{
		Body->GetActorEyesViewPoint(OutLocation, ViewRotation);
	}
	OutDirection = ViewRotation.Vector();
}

const AActor* UAIPerceptionComponent::GetBodyActor() const
{
	const AActor* Owner = GetOwner();
	if (const AController* Controller = Cast<const AController>(Owner))
	{
		if (const APawn* Pawn = Controller->GetPawn(); IsValid(Pawn))
		{
			return Pawn;
		}
	}
	return Owner;
}

FGenericTeamId UAIPerceptionComponent::GetTeamIdentifier() const
{
	return FGenericTeamId::GetTeamIdentifier(GetOwner());
}

void UAIPerceptionComponent::RegisterStimulus(AActor& Source, const FAIStimulus& Stimulus)
{
	if (IsSenseEnabled(Stimulus.Type))
	{
		StimuliToProcess.Add({&Source, Stimulus});
	}
}

// The returned reference points into the map, so it holds only until the next add or removal.
FActorPerceptionInfo& UAIPerceptionComponent::FindOrAddInfo(AActor& Actor)
{
	FActorPerceptionInfo* Info = PerceptualData.Find(&Actor);
	if (Info == nullptr)
	{
		return PerceptualData.Add(&Actor, FActorPerceptionInfo(&Actor));
	}
	if (Info->Target.Get() != &Actor)
	{
		// A new actor where a destroyed one lived: nothing of the old one's is its.
		*Info = FActorPerceptionInfo(&Actor);
	}
	return *Info;
}

// Merges the queue in arrival order, so of several stimuli of one sense for one actor the last
// decides what is stored. A notice is made only when the active state flips: an actor sensed again
// while already active has its stimulus renewed silently. When nothing flips, no delegate is
// broadcast and the result is false.
bool UAIPerceptionComponent::ProcessStimuli(bool bGameRanSinceAgeing)
{
	if (bGameRanSinceAgeing)
	{
		RemoveDeadData();
	}
	Changes.Reset();
	for (const FStimulusToProcess& Entry : StimuliToProcess)
	{
		AActor* Source = Entry.Source.Get();
		const uint8 Index = Entry.Stimulus.Type.Index;
		const FActorPerceptionInfo* Existing = Source != nullptr ? GetActorInfo(*Source) : nullptr;
		// A lost stimulus of an actor this listener does not know (it forgot it) says nothing.
		if (Source == nullptr || !Entry.Stimulus.IsValid() || (!Entry.Stimulus.WasSuccessfullySensed() && (Existing == nullptr || !Existing->IsSenseRegistered(Entry.Stimulus.Type))))
		{
			continue;
		}
		FActorPerceptionInfo& Info = FindOrAddInfo(*Source);
		if (Info.LastSensedStimuli.Num() <= Index)
		{
			// Slots below the index are filled with default stimuli: a first stimulus from sense 2
			// makes the array three long, with 0 and 1 unset.
			Info.LastSensedStimuli.SetNum(Index + 1);
		}
		FAIStimulus& Stored = Info.LastSensedStimuli[Index];
		const bool bWasActive = Stored.IsValid() && Stored.IsActive();
		if (Entry.Stimulus.WasSuccessfullySensed())
		{
			Stored = Entry.Stimulus;
		}
		else
		{
			// A loss is marked on the stored stimulus instead of replacing it; only the expiration
			// age is taken over from the new one.
			Stored.MarkNoLongerSensed();
			Stored.SetExpirationAge(Entry.Stimulus.ExpirationAge);
		}
		if (bWasActive != Stored.IsActive())
		{
			Changes.Add({Source, Stored});
		}
	}
	StimuliToProcess.Reset();
	if (Changes.IsEmpty())
	{
		return false;
	}
	// Told after the loop: a handler may forget or reconfigure what the loop walks.
	UpdatedActors.Reset();
	for (const FStimulusToProcess& Change : Changes)
	{
		// Resolved again for each change, since a handler called for an earlier one may have
		// destroyed this actor.
		if (AActor* Source = Change.Source.Get())
		{
			UpdatedActors.AddUnique(Source);
			OnTargetPerceptionUpdated.Broadcast(Source, Change.Stimulus);
		}
	}
	OnPerceptionUpdated.Broadcast(UpdatedActors);
	return true;
}

void UAIPerceptionComponent::AgeStimuli(float DeltaSeconds)
{
	// One walk: whether an actor is dead data depends on its own stimuli only, so aging and
	// dropping each in turn leaves what aging all and then dropping would.
	for (auto It = PerceptualData.CreateIterator(); It; ++It)
	{
		for (FAIStimulus& Stimulus : It->Value.LastSensedStimuli)
		{
			// Unset entries have nothing to age, and expired ones are skipped so that they are
			// marked only once.
			if (Stimulus.IsValid() && !Stimulus.IsExpired() && !Stimulus.AgeStimulus(DeltaSeconds))
			{
				Stimulus.MarkExpired();
			}
		}
		if (IsDeadData(It->Value))
		{
			It.RemoveCurrent();
		}
	}
}

bool UAIPerceptionComponent::IsDeadData(const FActorPerceptionInfo& Info)
{
	return !Info.Target.IsValid() || !Info.HasAnyKnownStimulus();
}

void UAIPerceptionComponent::RemoveDeadData()
{
	for (auto It = PerceptualData.CreateIterator(); It; ++It)
	{
		if (IsDeadData(It->Value))
		{
			It.RemoveCurrent();
		}
	}
}
