#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AISense.h"
#include "AISense_Sight.generated.h"

class UAISenseConfig_Sight;

/**
 * Sight, for every pair of a listener with a sight config and a source (every pawn, and actors
 * registered for sight). Each frame it takes every source's location and team once, then walks
 * the pairs round-robin from where it stopped: range, view angle and affiliation are checked for
 * every pair, and a pair that passes them costs one line trace on the visibility channel, at most
 * MaxTracesPerTick a frame; the walk stops when the traces are spent. A pair that is seen is
 * told to its listener each time it is checked (with the source's location); one that stops
 * being seen is told once as lost.
 */
UCLASS(Config = Game)
class AIMODULE_API UAISense_Sight : public UAISense
{
	GENERATED_BODY()

public:
	UAISense_Sight();
	explicit UAISense_Sight(const FObjectInitializer& ObjectInitializer);

	virtual void Update() override;
	virtual void OnListenerUpdated(const FPerceptionListener& Listener) override;
	virtual void OnListenerRemoved(FPerceptionListenerID ListenerID) override;
	virtual void OnListenerForgetsAll(FPerceptionListenerID ListenerID) override;
	virtual void RegisterSource(AActor& SourceActor) override;
	virtual void UnregisterSource(AActor& SourceActor) override;

	int32 GetNumQueries() const { return Queries.Num(); }
	// Traces the last update made.
	int32 GetTracesLastUpdate() const { return TracesLastUpdate; }

	UPROPERTY(Config, EditDefaultsOnly, Category = "AI Perception")
	int32 MaxTracesPerTick = 6;

private:
	// One listener's sight settings, squared and as a cosine for the frame's checks.
	struct FDigestedSightProperties
	{
		float SightRadiusSq = -1.f;
		float LoseSightRadiusSq = -1.f;
		float PeripheralVisionCos = 1.f;
		float MaxAge = 0.f;
		uint8 AffiliationFlags = 0;
		bool bEnabled = false;
	};
	// A source as this frame's checks see it: where it is and its team, taken once a frame.
	struct FSightTarget
	{
		TWeakObjectPtr<AActor> Actor;
		// Actor, resolved when the frame's update began (no gameplay runs during it).
		AActor* ResolvedActor = nullptr;
		FVector Location = FVector::ZeroVector;
		FGenericTeamId TeamIdentifier;
	};
	struct FSightQuery
	{
		FPerceptionListenerID ListenerID = INDEX_NONE;
		int32 TargetIndex = INDEX_NONE;
		// The pair counted as seen when last checked.
		bool bLastResult = false;
	};
	enum class EQueryOutcome : uint8
	{
		Seen,
		NotSeen,
		// Needs a trace and none is left this frame.
		OutOfTraces,
	};

	EQueryOutcome ProcessQuery(UAIPerceptionSystem* System, FSightQuery& Query, int32& TracesLeft);
	void AddQuery(FPerceptionListenerID ListenerID, int32 TargetIndex);
	// Refreshes every source's location and team; drops the sources that are gone.
	void RefreshTargets();
	// Drops the sources the predicate names, and their pairs.
	template <typename PredicateType>
	void RemoveTargets(PredicateType Predicate);
	static FDigestedSightProperties Digest(const UAISenseConfig_Sight& Config);

	TArray<FDigestedSightProperties> ListenerProperties;
	TArray<FSightQuery> Queries;
	TArray<FSightTarget> Targets;
	// Old target index to new, while targets are removed.
	TArray<int32> TargetRemap;
	FCollisionQueryParams TraceParams;
	int32 NextQuery = 0;
	int32 TracesLastUpdate = 0;
};
