/*
 * Decides which sources each listener sees by walking a flat list of listener and source pairs.
 * Enabling a listener or registering a source adds pairs, and removing either drops them. Update
 * refreshes the targets, then passes pairs to ProcessQuery until each was visited once or the
 * traces run out, and NextQuery carries the position over to the next frame. Pairs refer to
 * Targets by index, so removing a target renumbers them. A pair's last result selects the radius
 * it is tested against and whether a loss is reported.
 */
#include "Perception/AISense_Sight.h"

#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Sight.h"

UAISense_Sight::UAISense_Sight()
	: TraceParams(TEXT("AILineOfSight"))
{
	bAutoRegisterAllPawnsAsSources = true;
}

UAISense_Sight::UAISense_Sight(const FObjectInitializer& ObjectInitializer)
	: UAISense(ObjectInitializer)
	, TraceParams(TEXT("AILineOfSight"))
{
	bAutoRegisterAllPawnsAsSources = true;
}

UAISense_Sight::FDigestedSightProperties UAISense_Sight::Digest(const UAISenseConfig_Sight& Config)
{
	FDigestedSightProperties Properties;
	const float SightRadius = FMath::Max(0.f, Config.SightRadius);
	// Never below the sight radius, or a target could be gained and lost at the same distance.
	// Settings of 3000 and 2000 both become 3000, squared to 9,000,000.
	const float LoseSightRadius = FMath::Max(SightRadius, Config.LoseSightRadius);
	Properties.SightRadiusSq = FMath::Square(SightRadius);
	Properties.LoseSightRadiusSq = FMath::Square(LoseSightRadius);
	// A wider angle gives a smaller cosine: 90 degrees gives about 0, and 180 gives -1, for which
	// ProcessQuery skips the angle test.
	Properties.PeripheralVisionCos = FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(Config.PeripheralVisionAngleDegrees, 0.f, 180.f)));
	Properties.MaxAge = Config.GetMaxAge();
	Properties.AffiliationFlags = Config.DetectionByAffiliation.GetAsFlags();
	Properties.bEnabled = true;
	return Properties;
}

void UAISense_Sight::AddQuery(FPerceptionListenerID ListenerID, int32 TargetIndex)
{
	// Every enabled listener has exactly one pair with every source, and a disabled one none: a
	// pair is only ever added for a listener just enabled or a source just registered, so it is
	// new and needs no search (searching made each registration cost every pair there is).
	FSightQuery& Query = Queries.AddDefaulted_GetRef();
	Query.ListenerID = ListenerID;
	Query.TargetIndex = TargetIndex;
}

void UAISense_Sight::OnListenerUpdated(const FPerceptionListener& Listener)
{
	const UAIPerceptionComponent* Component = Listener.Listener.Get();
	const UAISenseConfig_Sight* Config = Component != nullptr ? Cast<UAISenseConfig_Sight>(Component->GetSenseConfig(GetSenseID())) : nullptr;
	if (ListenerProperties.Num() <= Listener.ListenerID)
	{
		ListenerProperties.SetNum(Listener.ListenerID + 1);
	}
	// A missing config and a disabled sense are handled alike: the listener loses its pairs and
	// its settings.
	if (Config == nullptr || !Component->IsSenseEnabled(GetSenseID()))
	{
		OnListenerRemoved(Listener.ListenerID);
		return;
	}
	// Read before Digest overwrites it. A listener that was already enabled keeps its pairs and
	// last results and only takes the new settings; adding pairs again would duplicate them.
	const bool bHadPairs = ListenerProperties[Listener.ListenerID].bEnabled;
	ListenerProperties[Listener.ListenerID] = Digest(*Config);
	if (bHadPairs)
	{
		return;
	}
	for (int32 TargetIndex = 0; TargetIndex < Targets.Num(); ++TargetIndex)
	{
		AddQuery(Listener.ListenerID, TargetIndex);
	}
}

void UAISense_Sight::OnListenerRemoved(FPerceptionListenerID ListenerID)
{
	if (ListenerProperties.IsValidIndex(ListenerID))
	{
		// The slot is reset, not removed, because the array is indexed by listener id. With
		// bEnabled false, sources registered later add no pair for it.
		ListenerProperties[ListenerID] = FDigestedSightProperties();
	}
	Queries.RemoveAll([ListenerID](const FSightQuery& Query) { return Query.ListenerID == ListenerID; });
}

void UAISense_Sight::OnListenerForgetsAll(FPerceptionListenerID ListenerID)
{
	for (FSightQuery& Query : Queries)
	{
		if (Query.ListenerID == ListenerID)
		{
			// The next check then starts from the smaller SightRadius, and a target now out of
			// view is not reported as lost.
			Query.bLastResult = false;
		}
	}
}

void UAISense_Sight::RegisterSource(AActor& SourceActor)
{
	for (const FSightTarget& Target : Targets)
	{
		if (Target.Actor.Get() == &SourceActor)
		{
			return;
		}
	}
	const int32 TargetIndex = Targets.Num();
	FSightTarget& Target = Targets.AddDefaulted_GetRef();
	Target.Actor = &SourceActor;
	Target.ResolvedActor = &SourceActor;
	Target.Location = SourceActor.GetActorLocation();
	Target.TeamIdentifier = FGenericTeamId::GetTeamIdentifier(&SourceActor);
	for (int32 ListenerID = 0; ListenerID < ListenerProperties.Num(); ++ListenerID)
	{
		if (ListenerProperties[ListenerID].bEnabled)
		{
			AddQuery(ListenerID, TargetIndex);
		}
	}
}

void UAISense_Sight::UnregisterSource(AActor& SourceActor)
{
	// Passing true also resolves an actor already marked for destruction, so it can still be
	// matched here.
	RemoveTargets([&SourceActor](const FSightTarget& Target) { return Target.Actor.Get(true) == &SourceActor; });
}

template <typename PredicateType>
void UAISense_Sight::RemoveTargets(PredicateType Predicate)
{
	TargetRemap.Reset();
	int32 Kept = 0;
	for (int32 Index = 0; Index < Targets.Num(); ++Index)
	{
		const bool bRemove = Predicate(Targets[Index]);
		// Removing the middle one of three targets gives the map 0, INDEX_NONE, 1.
		TargetRemap.Add(bRemove ? INDEX_NONE : Kept);
		if (!bRemove)
		{
			// Compacts in place and keeps the order. Kept never passes Index, so no target is
			// overwritten before it is read.
			Targets[Kept++] = Targets[Index];
		}
	}
	if (Kept == Targets.Num())
	{
		return;
	}
	Targets.SetNum(Kept);
	for (FSightQuery& Query : Queries)
	{
		// Must run before the removal below, which recognises the pairs of dropped targets by the
		// INDEX_NONE written here.
		Query.TargetIndex = TargetRemap[Query.TargetIndex];
	}
	Queries.RemoveAll([](const FSightQuery& Query) { return Query.TargetIndex == INDEX_NONE; });
}

void UAISense_Sight::RefreshTargets()
{
	bool bAnyGone = false;
	for (FSightTarget& Target : Targets)
	{
		AActor* Actor = Target.Actor.Get();
		Target.ResolvedActor = Actor;
		bAnyGone |= Actor == nullptr;
		if (Actor != nullptr)
		{
			Target.Location = Actor->GetActorLocation();
			Target.TeamIdentifier = FGenericTeamId::GetTeamIdentifier(Actor);
		}
	}
	if (bAnyGone)
	{
		// A source destroyed (or dying) goes with its pairs; its listeners drop it themselves.
		RemoveTargets([](const FSightTarget& Target) { return !Target.Actor.IsValid(); });
	}
}

void UAISense_Sight::Update()
{
	RefreshTargets();
	int32 TracesLeft = FMath::Max(0, MaxTracesPerTick);
	const int32 NumQueries = Queries.Num();
	// Pairs may have been removed since the last update, leaving the position past the end.
	if (NextQuery >= NumQueries)
	{
		NextQuery = 0;
	}
	// Once for every pair: each asks the listener's record of it.
	UAIPerceptionSystem* System = GetPerceptionSystem();
	// Visits a pair at most once per update, even when traces are left over.
	for (int32 Visited = 0; Visited < NumQueries; ++Visited)
	{
		if (ProcessQuery(System, Queries[NextQuery], TracesLeft) == EQueryOutcome::OutOfTraces)
		{
			// This pair is the first one the next frame.
			break;
		}
		NextQuery = NextQuery + 1 < NumQueries ? NextQuery + 1 : 0;
	}
	TracesLastUpdate = FMath::Max(0, MaxTracesPerTick) - TracesLeft;
}

UAISense_Sight::EQueryOutcome UAISense_Sight::ProcessQuery(UAIPerceptionSystem* System, FSightQuery& Query, int32& TracesLeft)
{
	const FPerceptionListener* Listener = System != nullptr ? System->GetFreshListener(Query.ListenerID) : nullptr;
	const FSightTarget& SightTarget = Targets[Query.TargetIndex];
	AActor* Target = SightTarget.ResolvedActor;
	if (Listener == nullptr || Target == nullptr || !ListenerProperties.IsValidIndex(Query.ListenerID) || !ListenerProperties[Query.ListenerID].bEnabled)
	{
		return EQueryOutcome::NotSeen;
	}
	const FDigestedSightProperties& Properties = ListenerProperties[Query.ListenerID];
	const FVector& TargetLocation = SightTarget.Location;
	const FVector ToTarget = TargetLocation - Listener->CachedLocation;
	const float DistanceSq = ToTarget.SizeSquared();

	// With radii of 3000 and 3500, a target at 3200 stays seen if it was seen before, but is not
	// newly seen.
	bool bSeen = DistanceSq <= (Query.bLastResult ? Properties.LoseSightRadiusSq : Properties.SightRadiusSq)
		&& (Properties.AffiliationFlags & (1 << FGenericTeamId::GetAttitude(Listener->TeamIdentifier, SightTarget.TeamIdentifier))) != 0;
	// At almost no distance there is no usable direction to normalise, so the angle test is
	// skipped.
	if (bSeen && DistanceSq > KINDA_SMALL_NUMBER && Properties.PeripheralVisionCos > -1.f)
	{
		bSeen = FVector::DotProduct(ToTarget * FMath::InvSqrt(DistanceSq), Listener->CachedDirection) >= Properties.PeripheralVisionCos;
	}
	const AActor* Body = bSeen ? Listener->BodyActor.Get() : nullptr;
	bSeen = bSeen && Target != Body;
	if (bSeen)
	{
		// Returns before bLastResult changes or anything is told, so the pair keeps its state
		// until a trace is available.
		if (TracesLeft <= 0)
		{
			return EQueryOutcome::OutOfTraces;
		}
		--TracesLeft;
		// The parameters are shared by all pairs; without this, the bodies of earlier listeners
		// would be ignored in this trace too.
		TraceParams.ClearIgnoredActors();
		if (Body != nullptr)
		{
			TraceParams.AddIgnoredActor(Body);
		}
		FHitResult Hit;
		// No hit means nothing blocks the view, and bSeen stays true. A hit still counts as seeing
		// when it strikes the target or an actor the target owns.
		if (GetWorld()->LineTraceSingleByChannel(Hit, Listener->CachedLocation, TargetLocation, ECC_Visibility, TraceParams))
		{
			const AActor* HitActor = Hit.GetActor();
			bSeen = HitActor != nullptr && (HitActor == Target || HitActor->IsOwnedBy(Target));
		}
	}

	// A pair unseen both before and now tells nothing. A loss is told once, because bLastResult is
	// then cleared.
	if (bSeen || Query.bLastResult)
	{
		FAIStimulus Stimulus(GetSenseID(), bSeen ? 1.f : 0.f, TargetLocation, Listener->CachedLocation, bSeen);
		Stimulus.SetExpirationAge(Properties.MaxAge);
		System->RegisterStimulus(Query.ListenerID, *Target, Stimulus);
	}
	Query.bLastResult = bSeen;
	return bSeen ? EQueryOutcome::Seen : EQueryOutcome::NotSeen;
}
