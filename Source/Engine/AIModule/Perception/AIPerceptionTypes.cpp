/*
 * Hands out sense ids and answers questions about remembered stimuli. An id is a class's position
 * in one static list, and the same number indexes LastSensedStimuli, so a sense's stimulus is
 * found without a search. The queries tell a stimulus that is sensed now from one that is merely
 * remembered and not yet expired.
 */
#include "Perception/AIPerceptionTypes.h"

#include "GameFramework/Actor.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AISense.h"

DEFINE_LOG_CATEGORY(LogAIPerception);

FAISenseID FAISenseID::FromSenseClass(TSubclassOf<UAISense> SenseClass)
{
	// Sense classes register on the game thread; the list only grows.
	static TArray<const UClass*> SenseClasses;
	const UClass* Class = SenseClass.Get();
	if (Class == nullptr)
	{
		return InvalidID();
	}
	int32 Index = SenseClasses.Find(Class);
	if (Index == INDEX_NONE)
	{
		// The invalid id is 255, so ids run from 0 to 254 and the narrowing to uint8 below cannot
		// yield the invalid one.
		check(SenseClasses.Num() < InvalidIndex);
		Index = SenseClasses.Add(Class);
	}
	return FAISenseID((uint8)Index);
}

FAIStimulus::FAIStimulus()
	: bSuccessfullySensed(false)
	, bExpired(false)
{
}

FAIStimulus::FAIStimulus(FAISenseID InType, float InStrength, const FVector& InStimulusLocation, const FVector& InReceiverLocation, bool bInSuccessfullySensed)
	: Strength(InStrength)
	, StimulusLocation(InStimulusLocation)
	, ReceiverLocation(InReceiverLocation)
	, Type(InType)
	, bSuccessfullySensed(bInSuccessfullySensed)
	, bExpired(false)
{
}

bool FAIStimulus::AgeStimulus(float DeltaSeconds)
{
	// A negative step (time running back, a bad delta) never makes an age negative.
	Age = FMath::Max(0.f, Age + (FMath::IsFinite(DeltaSeconds) ? DeltaSeconds : 0.f));
	// While sensed, a stimulus passes at any age. Once lost with an ExpirationAge of 5, it passes
	// at 4.9 and fails at 5. Only the answer is given here; bExpired is set by MarkExpired.
	return bSuccessfullySensed || ExpirationAge <= 0.f || Age < ExpirationAge;
}

void FAIStimulus::MarkExpired()
{
	bExpired = true;
	bSuccessfullySensed = false;
}

FAISenseAffiliationFilter::FAISenseAffiliationFilter()
	: bDetectEnemies(true)
	, bDetectNeutrals(false)
	, bDetectFriendlies(false)
{
}

uint8 FAISenseAffiliationFilter::GetAsFlags() const
{
	// The shifts match the one ProcessQuery applies to an attitude. The default filter sets only
	// the Hostile bit, 1 << 2 = 4.
	return (bDetectFriendlies ? 1 << ETeamAttitude::Friendly : 0) | (bDetectNeutrals ? 1 << ETeamAttitude::Neutral : 0) | (bDetectEnemies ? 1 << ETeamAttitude::Hostile : 0);
}

FActorPerceptionInfo::FActorPerceptionInfo(AActor* InTarget)
	: Target(InTarget)
{
}

bool FActorPerceptionInfo::HasAnyCurrentStimulus() const
{
	for (const FAIStimulus& Stimulus : LastSensedStimuli)
	{
		// A slot whose sense has told nothing yet holds a default stimulus with an invalid Type,
		// so it is skipped.
		if (Stimulus.IsValid() && Stimulus.IsActive())
		{
			return true;
		}
	}
	return false;
}

bool FActorPerceptionInfo::HasAnyKnownStimulus() const
{
	for (const FAIStimulus& Stimulus : LastSensedStimuli)
	{
		if (Stimulus.IsValid() && !Stimulus.IsExpired())
		{
			return true;
		}
	}
	return false;
}

bool FActorPerceptionInfo::IsSenseRegistered(FAISenseID Sense) const
{
	return LastSensedStimuli.IsValidIndex(Sense.Index) && LastSensedStimuli[Sense.Index].IsValid();
}

bool FActorPerceptionInfo::IsSenseActive(FAISenseID Sense) const
{
	return IsSenseRegistered(Sense) && LastSensedStimuli[Sense.Index].IsActive();
}

FVector FActorPerceptionInfo::GetLastStimulusLocation() const
{
	// The location of the most recent sensing of any sense.
	FVector Location(FLT_MAX);
	// A stimulus without positive strength reports this same age, so the strict comparison passes
	// it over. If none qualifies, the FLT_MAX vector is returned.
	float BestAge = FAIStimulus::NeverHappenedAge;
	for (const FAIStimulus& Stimulus : LastSensedStimuli)
	{
		if (Stimulus.IsValid() && !Stimulus.IsExpired() && Stimulus.GetAge() < BestAge)
		{
			BestAge = Stimulus.GetAge();
			Location = Stimulus.StimulusLocation;
		}
	}
	return Location;
}
