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
	const float LoseSightRadius = FMath::Max(SightRadius, Config.LoseSightRadius);
	Properties.SightRadiusSq = FMath::Square(SightRadius);
	Properties.LoseSightRadiusSq = FMath::Square(LoseSightRadius);
	Properties.PeripheralVisionCos = FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(Config.PeripheralVisionAngleDegrees, 0.f, 180.f)));
	Properties.MaxAge = Config.GetMaxAge();
	Properties.AffiliationFlags = Config.DetectionByAffiliation.GetAsFlags();
	Properties.bEnabled = true;
	return Properties;
}

void UAISense_Sight::AddQuery(FPerceptionListenerID ListenerID, AActor& Target)
{
	for (const FSightQuery& Query : Queries)
	{
		if (Query.ListenerID == ListenerID && Query.Target.Get() == &Target)
		{
			return;
		}
	}
	FSightQuery& Query = Queries.AddDefaulted_GetRef();
	Query.ListenerID = ListenerID;
	Query.Target = &Target;
}

void UAISense_Sight::OnListenerUpdated(const FPerceptionListener& Listener)
{
	const UAIPerceptionComponent* Component = Listener.Listener.Get();
	const UAISenseConfig_Sight* Config = Component != nullptr ? Cast<UAISenseConfig_Sight>(Component->GetSenseConfig(GetSenseID())) : nullptr;
	if (ListenerProperties.Num() <= Listener.ListenerID)
	{
		ListenerProperties.SetNum(Listener.ListenerID + 1);
	}
	if (Config == nullptr || !Component->IsSenseEnabled(GetSenseID()))
	{
		OnListenerRemoved(Listener.ListenerID);
		return;
	}
	ListenerProperties[Listener.ListenerID] = Digest(*Config);
	for (const TWeakObjectPtr<AActor>& Source : Sources)
	{
		if (AActor* SourceActor = Source.Get())
		{
			AddQuery(Listener.ListenerID, *SourceActor);
		}
	}
}

void UAISense_Sight::OnListenerRemoved(FPerceptionListenerID ListenerID)
{
	if (ListenerProperties.IsValidIndex(ListenerID))
	{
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
			Query.bLastResult = false;
		}
	}
}

void UAISense_Sight::RegisterSource(AActor& SourceActor)
{
	for (const TWeakObjectPtr<AActor>& Source : Sources)
	{
		if (Source.Get() == &SourceActor)
		{
			return;
		}
	}
	Sources.Add(&SourceActor);
	for (int32 ListenerID = 0; ListenerID < ListenerProperties.Num(); ++ListenerID)
	{
		if (ListenerProperties[ListenerID].bEnabled)
		{
			AddQuery(ListenerID, SourceActor);
		}
	}
}

void UAISense_Sight::UnregisterSource(AActor& SourceActor)
{
	Sources.RemoveAll([&SourceActor](const TWeakObjectPtr<AActor>& Source) { return Source.Get(true) == &SourceActor; });
	Queries.RemoveAll([&SourceActor](const FSightQuery& Query) { return Query.Target.Get(true) == &SourceActor; });
}

void UAISense_Sight::RemoveStaleQueries()
{
	bool bAnyStale = false;
	for (const TWeakObjectPtr<AActor>& Source : Sources)
	{
		bAnyStale |= !Source.IsValid();
	}
	if (bAnyStale)
	{
		// A source destroyed (or dying) goes with its pairs; its listeners drop it themselves.
		Sources.RemoveAll([](const TWeakObjectPtr<AActor>& Source) { return !Source.IsValid(); });
		Queries.RemoveAll([](const FSightQuery& Query) { return !Query.Target.IsValid(); });
	}
}

void UAISense_Sight::Update()
{
	RemoveStaleQueries();
	int32 TracesLeft = FMath::Max(0, MaxTracesPerTick);
	const int32 NumQueries = Queries.Num();
	if (NextQuery >= NumQueries)
	{
		NextQuery = 0;
	}
	for (int32 Visited = 0; Visited < NumQueries; ++Visited)
	{
		if (ProcessQuery(Queries[NextQuery], TracesLeft) == EQueryOutcome::OutOfTraces)
		{
			// This pair is the first one the next frame.
			break;
		}
		NextQuery = NextQuery + 1 < NumQueries ? NextQuery + 1 : 0;
	}
	TracesLastUpdate = FMath::Max(0, MaxTracesPerTick) - TracesLeft;
}

UAISense_Sight::EQueryOutcome UAISense_Sight::ProcessQuery(FSightQuery& Query, int32& TracesLeft)
{
	UAIPerceptionSystem* System = GetPerceptionSystem();
	const FPerceptionListener* Listener = System != nullptr ? System->GetListener(Query.ListenerID) : nullptr;
	AActor* Target = Query.Target.Get();
	if (Listener == nullptr || Target == nullptr || !ListenerProperties.IsValidIndex(Query.ListenerID) || !ListenerProperties[Query.ListenerID].bEnabled)
	{
		return EQueryOutcome::NotSeen;
	}
	const FDigestedSightProperties& Properties = ListenerProperties[Query.ListenerID];
	const AActor* Body = Listener->BodyActor.Get();
	const FVector TargetLocation = Target->GetActorLocation();
	const FVector ToTarget = TargetLocation - Listener->CachedLocation;
	const float DistanceSq = ToTarget.SizeSquared();

	bool bSeen = Target != Body && (Properties.AffiliationFlags & (1 << FGenericTeamId::GetAttitude(Listener->TeamIdentifier, FGenericTeamId::GetTeamIdentifier(Target)))) != 0
		&& DistanceSq <= (Query.bLastResult ? Properties.LoseSightRadiusSq : Properties.SightRadiusSq);
	if (bSeen && DistanceSq > KINDA_SMALL_NUMBER && Properties.PeripheralVisionCos > -1.f)
	{
		bSeen = FVector::DotProduct(ToTarget * FMath::InvSqrt(DistanceSq), Listener->CachedDirection) >= Properties.PeripheralVisionCos;
	}
	if (bSeen)
	{
		if (TracesLeft <= 0)
		{
			return EQueryOutcome::OutOfTraces;
		}
		--TracesLeft;
		TraceParams.ClearIgnoredActors();
		if (Body != nullptr)
		{
			TraceParams.AddIgnoredActor(Body);
		}
		FHitResult Hit;
		if (GetWorld()->LineTraceSingleByChannel(Hit, Listener->CachedLocation, TargetLocation, ECC_Visibility, TraceParams))
		{
			const AActor* HitActor = Hit.GetActor();
			bSeen = HitActor != nullptr && (HitActor == Target || HitActor->IsOwnedBy(Target));
		}
	}

	if (bSeen || Query.bLastResult)
	{
		FAIStimulus Stimulus(GetSenseID(), bSeen ? 1.f : 0.f, TargetLocation, Listener->CachedLocation, bSeen);
		Stimulus.SetExpirationAge(Properties.MaxAge);
		System->RegisterStimulus(Query.ListenerID, *Target, Stimulus);
	}
	Query.bLastResult = bSeen;
	return bSeen ? EQueryOutcome::Seen : EQueryOutcome::NotSeen;
}
