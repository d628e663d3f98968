/*
 * Answers line traces, shape sweeps and overlap tests against a world's collision scene, at once
 * or queued for later, and steps simulated components. Synchronous queries turn a channel, object
 * types or a profile into a scene filter, then go through RunWorldTrace, RunWorldSingle or
 * RunWorldOverlap to uncounted workers. Asynchronous requests gather in pending queues that
 * RunAsyncCollisionQueries swaps to ready, runs as one batch through the same workers and reports
 * by delegate. The handles given out carry frame, index and world serial, so results can be
 * fetched only until the next such run. The query count is shared by all worlds, while queues,
 * frame number and simulation list belong to one world's FWorldCollisionState.
 */
#include "Engine/World.h"

#include <atomic>
#include <mutex>

#include "Algo/BinarySearch.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/WorldCollisionStats.h"
#include "GameFramework/WorldSettings.h"
#include "Private/CollisionQueryBatch.h"
#include "Private/CollisionQueryUtils.h"
#include "Private/WorldCollisionState.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorldCollision, Log, All);

namespace WorldCollisionImpl
{
	// Each FWorldCollisionState takes the next number, the first one 1. Trace handles carry it, so
	// a handle made by one world is refused by another even when frame and index happen to match.
	uint32 GNextWorldSerial = 1;

	FCollisionSceneFilter ChannelFilter(ECollisionChannel Channel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam)
	{
		return CollisionQueryUtils::MakeChannelFilter(Channel, Params, ResponseParam);
	}

	// The ECC_WorldStatic channel only fills the parameter that ChannelFilter needs; the
	// ObjectTypes set afterwards mark the query as one by object type. RunUncountedWorldTrace
	// tells the two kinds apart by whether ObjectTypes is 0.
	FCollisionSceneFilter ObjectFilter(const FCollisionObjectQueryParams& ObjectParams, const FCollisionQueryParams& Params)
	{
		FCollisionSceneFilter Filter = ChannelFilter(ECC_WorldStatic, Params, FCollisionResponseParams::DefaultResponseParam);
		Filter.ObjectTypes = ObjectParams.ObjectTypesToQuery;
		return Filter;
	}

	// Whether this is the first query by the unknown profile ProfileName: it is logged once, not at
	// every query, since a trace made every frame would fill the log. Queries also run on workers.
	bool IsFirstQueryByUnknownProfile(FName ProfileName)
	{
		static std::mutex Mutex;
		// The set lives as long as the process and is shared by all worlds, so a name reported in
		// one world stays quiet in the next. TSet does not lock by itself, hence the mutex held
		// over both the lookup and the insertion: two threads with the same new name cannot both
		// get true.
		static TSet<FName> Reported;
		std::lock_guard<std::mutex> Lock(Mutex);
		if (Reported.Contains(ProfileName))
		{
			return false;
		}
		Reported.Add(ProfileName);
		return true;
	}

	// A profile query: the profile's object type is the channel, its responses the query's.
	bool ProfileFilter(FName ProfileName, const FCollisionQueryParams& Params, FCollisionSceneFilter& OutFilter)
	{
		const FCollisionResponseTemplate* Profile = UCollisionProfile::Get()->FindProfile(ProfileName);
		if (Profile == nullptr)
		{
			if (IsFirstQueryByUnknownProfile(ProfileName))
			{
				UE_LOG(LogWorldCollision, Warning, TEXT("Query by unknown collision profile %s hits nothing"), *ProfileName.ToString());
			}
			return false;
		}
		OutFilter = ChannelFilter(Profile->ObjectType.GetValue(), Params, FCollisionResponseParams(Profile->ResponseToChannels));
		return true;
	}
}

using namespace WorldCollisionImpl;

// The start and end groups are the same, so the simulation step both begins and finishes within
// TG_StartPhysics. Target is not set here; until it is, the tick does nothing.
FWorldCollisionState::FWorldCollisionState()
	: WorldSerial(GNextWorldSerial++)
{
	SimulationTick.TickGroup = TG_StartPhysics;
	SimulationTick.EndTickGroup = TG_StartPhysics;
	SimulationTick.bCanEverTick = true;
	SimulationTick.bStartWithTickEnabled = true;
}

// A paused tick moves nothing, so simulated bodies stay where they are during a pause.
void FCollisionSimulationTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target != nullptr && TickType != LEVELTICK_PauseTick)
	{
		Target->StepCollisionSimulation(DeltaTime);
	}
}

// Null for a world that has no collision state. The pointer aims into that state, which owns the
// scene, so it must not be kept beyond the state's life.
FCollisionScene* UWorld::GetCollisionScene() const
{
	return Collision ? &Collision->Scene : nullptr;
}

// Records what IsCollisionUnchangedSince later needs to tell whether the bodies in Box are still
// as they were. With no scene or an invalid box the stamp is returned as constructed, with none of
// its fields filled in.
FCollisionWorldStamp UWorld::StampCollisionWithin(const FBox& Box, const AActor* IgnoredActor) const
{
	FCollisionWorldStamp Stamp;
	const FCollisionScene* Scene = GetCollisionScene();
	if (Scene == nullptr || !Box.IsValid)
	{
		return Stamp;
	}
	Stamp.Box = Box;
	Stamp.SceneId = Scene->GetSceneId();
	Stamp.Generation = Scene->GetGeneration();
	// The actor is kept as a number, not a pointer, so the stamp may outlive it. 0 stands for no
	// ignored actor.
	Stamp.IgnoredActorId = IgnoredActor != nullptr ? (uint32)IgnoredActor->GetUniqueID() : 0;
	Stamp.NumBodies = Scene->CountBodiesTouching(Box, Stamp.IgnoredActorId);
	return Stamp;
}

// The scene id is compared before the generation, since the generation of one scene says nothing
// about another. A negative NumBodies marks a stamp that was never taken and counts as changed, so
// a caller in doubt does its work again.
bool UWorld::IsCollisionUnchangedSince(const FCollisionWorldStamp& Stamp) const
{
	const FCollisionScene* Scene = GetCollisionScene();
	return Scene != nullptr && Stamp.NumBodies >= 0 && Scene->GetSceneId() == Stamp.SceneId
		&& !Scene->HasChangedWithin(Stamp.Box, Stamp.IgnoredActorId, Stamp.Generation, Stamp.NumBodies);
}

// A world without settings still gets a downward pull of -980, so simulation does not depend on
// the settings actor being there.
float UWorld::GetGravityZ() const
{
	const AWorldSettings* Settings = GetWorldSettings(false, false);
	return Settings != nullptr ? Settings->GetGravityZ() : -980.f;
}

namespace
{
// Raised from any thread that makes a query. Relaxed order is enough because the number is only a
// total: no other data is published through it, and a reader may see it slightly behind.
std::atomic<uint64> WorldCollisionQueries{0};
}

uint64 GetWorldCollisionQueryCount()
{
	return WorldCollisionQueries.load(std::memory_order_relaxed);
}

// One trace or sweep with the query rules of the header, not counted (the caller counts it).
// The filter is the caller's to spend: the query changes it for its kind.
template <typename HitArrayType>
static bool RunUncountedWorldTrace(const UWorld& World, EAsyncTraceType Type, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start,
	const FVector& End, FCollisionSceneFilter& Filter, const FCollisionQueryParams& Params, HitArrayType& OutHits)
{
	// Emptied before the early return, so a refused query cannot leave the hits of an earlier one
	// in the caller's array.
	OutHits.Reset();
	const FCollisionScene* Scene = World.GetCollisionScene();
	if (Scene == nullptr || CollisionQueryUtils::IsBadQueryInput(Start, End, Rot, Shape, Params.TraceTag))
	{
		return false;
	}
	FCollisionSceneHits SceneHits;
	// A single or test query answers with its first block only: it gathers no overlaps, so the
	// scene need not walk what only overlaps. An object-type query's hits are all overlaps.
	Filter.bIgnoreTouches |= Type != EAsyncTraceType::Multi && Filter.ObjectTypes == 0;
	Scene->Sweep(Shape, Rot, Start, End, Filter, Params.bFindInitialOverlaps, SceneHits);
	if (Type != EAsyncTraceType::Multi)
	{
		// The scene's hits need not be in order here; FindFirstBlock picks the one that counts,
		// and at most one result is ever added for a single or test query.
		const FCollisionSceneHit* Block = CollisionQueryUtils::FindFirstBlock(SceneHits);
		if (Block == nullptr)
		{
			return false;
		}
		CollisionQueryUtils::FillHitResult(OutHits.AddDefaulted_GetRef(), *Block, Shape, Rot, Start, End, Params.bReturnPhysicalMaterial);
		return true;
	}
	CollisionQueryUtils::CutAtFirstBlock(SceneHits);
	for (const FCollisionSceneHit& SceneHit : SceneHits)
	{
		CollisionQueryUtils::FillHitResult(OutHits.AddDefaulted_GetRef(), SceneHit, Shape, Rot, Start, End, Params.bReturnPhysicalMaterial);
	}
	// Relies on CutAtFirstBlock having left the block, if there is one, as the last hit. A multi
	// query that passes two overlaps and then a wall gives three hits and true; with the two
	// overlaps alone it gives two hits and false, so callers that want overlaps must look at
	// OutHits and not only at the result.
	return OutHits.Num() > 0 && OutHits.Last().bBlockingHit;
}

// One synchronous trace or sweep with the query rules of the header.
template <typename HitArrayType>
static bool RunWorldTrace(const UWorld& World, EAsyncTraceType Type, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End,
	const FCollisionSceneFilter& Filter, const FCollisionQueryParams& Params, HitArrayType& OutHits)
{
	// Counted before the input is checked, so a query refused for bad input or a missing scene
	// still counts. A query by an unknown profile does not get this far and is not counted.
	WorldCollisionQueries.fetch_add(1, std::memory_order_relaxed);
	// The uncounted worker may set bIgnoreTouches on its filter, so it gets a copy and the
	// caller's filter stays as it was.
	FCollisionSceneFilter QueryFilter = Filter;
	return RunUncountedWorldTrace(World, Type, Shape, Rot, Start, End, QueryFilter, Params, OutHits);
}

static bool RunWorldSingle(const UWorld& World, FHitResult& OutHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End,
	const FCollisionSceneFilter& Filter, const FCollisionQueryParams& Params)
{
	// A single query yields one hit at most, so the inline slot spares a heap allocation on each
	// trace. This array type is why the trace functions are templates over the hit array.
	TArray<FHitResult, TInlineAllocator<1>> Hits;
	const bool bHit = RunWorldTrace(World, EAsyncTraceType::Single, Shape, Rot, Start, End, Filter, Params, Hits);
	// Hits[0] exists only when the query returned true. On a miss the result is a fresh one with
	// time 1, the end of the trace, and the start and end are filled in below so that the caller
	// can still read what was traced.
	OutHit = bHit ? Hits[0] : FHitResult(1.f);
	if (!bHit)
	{
		OutHit.TraceStart = Start;
		OutHit.TraceEnd = End;
	}
	return bHit;
}

// One overlap query, not counted (the caller counts it).
static bool RunUncountedWorldOverlap(const UWorld& World, TArray<FOverlapResult>& OutOverlaps, const FCollisionShape& Shape, const FQuat& Rot,
	const FVector& Pos, const FCollisionSceneFilter& Filter, const FCollisionQueryParams& Params)
{
	OutOverlaps.Reset();
	const FCollisionScene* Scene = World.GetCollisionScene();
	if (Scene == nullptr || CollisionQueryUtils::IsBadQueryInput(Pos, Pos, Rot, Shape, Params.TraceTag))
	{
		return false;
	}
	FCollisionSceneHits SceneHits;
	Scene->Overlap(Shape, Rot, Pos, Filter, SceneHits, false);
	// Sorted by Order so that the same scene gives its overlaps in the same sequence, whatever
	// order the scene found them in.
	SceneHits.Sort([](const FCollisionSceneHit& A, const FCollisionSceneHit& B) { return A.Order < B.Order; });
	bool bBlocking = false;
	for (const FCollisionSceneHit& SceneHit : SceneHits)
	{
		FOverlapResult& Result = OutOverlaps.AddDefaulted_GetRef();
		Result.Component = SceneHit.Component;
		Result.Actor = SceneHit.Component->GetOwner();
		Result.bBlockingHit = SceneHit.Response == ECR_Block;
		bBlocking |= Result.bBlockingHit;
	}
	// True only if some result blocks. Components that merely overlap are in OutOverlaps while the
	// result is false, which is the difference between OverlapBlockingTestByChannel and
	// OverlapAnyTestByChannel.
	return bBlocking;
}

static bool RunWorldOverlap(const UWorld& World, TArray<FOverlapResult>& OutOverlaps, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos,
	const FCollisionSceneFilter& Filter, const FCollisionQueryParams& Params)
{
	WorldCollisionQueries.fetch_add(1, std::memory_order_relaxed);
	return RunUncountedWorldOverlap(World, OutOverlaps, Shape, Rot, Pos, Filter, Params);
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return RunWorldSingle(*this, Hit, FCollisionShape::LineShape, FQuat::Identity, Start, End, ChannelFilter(TraceChannel, Params, ResponseParam), Params);
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return RunWorldSingle(*this, OutHit, FCollisionShape::LineShape, FQuat::Identity, Start, End, ChannelFilter(TraceChannel, Params, ResponseParam), Params);
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return RunWorldTrace(*this, EAsyncTraceType::Multi, FCollisionShape::LineShape, FQuat::Identity, Start, End, ChannelFilter(TraceChannel, Params, ResponseParam), Params, OutHits);
}

bool UWorld::LineTraceTestByProfile(const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params) const
{
	FHitResult Hit;
	return LineTraceSingleByProfile(Hit, Start, End, ProfileName, Params);
}

bool UWorld::LineTraceSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params) const
{
	FCollisionSceneFilter Filter;
	// Reset first because an unknown profile ends the expression below before RunWorldSingle can
	// write OutHit; without this the caller would read its old hit. In that case the trace start
	// and end are not filled in, unlike on an ordinary miss.
	OutHit = FHitResult(1.f);
	return ProfileFilter(ProfileName, Params, Filter) && RunWorldSingle(*this, OutHit, FCollisionShape::LineShape, FQuat::Identity, Start, End, Filter, Params);
}

bool UWorld::LineTraceMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params) const
{
	FCollisionSceneFilter Filter;
	// Emptied here as well as in the trace, since an unknown profile stops the query before the
	// trace is reached.
	OutHits.Reset();
	return ProfileFilter(ProfileName, Params, Filter) && RunWorldTrace(*this, EAsyncTraceType::Multi, FCollisionShape::LineShape, FQuat::Identity, Start, End, Filter, Params, OutHits);
}

bool UWorld::SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return SweepSingleByChannel(Hit, Start, End, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return RunWorldSingle(*this, OutHit, CollisionShape, Rot, Start, End, ChannelFilter(TraceChannel, Params, ResponseParam), Params);
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return RunWorldTrace(*this, EAsyncTraceType::Multi, CollisionShape, Rot, Start, End, ChannelFilter(TraceChannel, Params, ResponseParam), Params, OutHits);
}

// Sweeps the component's own shape as if it moved from Start to End: its object type is the
// channel and its responses decide what blocks. The component need not be at Start, as only the
// arguments place the shape.
bool UWorld::ComponentSweepMulti(TArray<FHitResult>& OutHits, UPrimitiveComponent* PrimComp, const FVector& Start, const FVector& End, const FQuat& Rot, const FComponentQueryParams& Params) const
{
	OutHits.Reset();
	if (PrimComp == nullptr)
	{
		return false;
	}
	// The caller's parameters are const, so the component is added to a copy. Without it in the
	// ignore list the sweep could hit the very component it is made for.
	FComponentQueryParams Own = Params;
	Own.AddIgnoredComponent(PrimComp);
	const FCollisionResponseParams Responses(PrimComp->GetCollisionResponseToChannels());
	return SweepMultiByChannel(OutHits, Start, End, Rot, PrimComp->GetCollisionObjectType(), PrimComp->GetCollisionShape(), Own, Responses);
}

bool UWorld::SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	OutHits.Reset();
	if (ObjectQueryParams.IsValid())
	{
		RunWorldTrace(*this, EAsyncTraceType::Multi, CollisionShape, Rot, Start, End, ObjectFilter(ObjectQueryParams, Params), Params, OutHits);
	}
	// Hits by object type are overlaps, not blocks, so the trace's own result would not tell
	// whether something was found; the number of hits does. Parameters that are not valid run no
	// query and give false with an empty array.
	return OutHits.Num() > 0;
}

bool UWorld::SweepTestByProfile(const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	FHitResult Hit;
	return SweepSingleByProfile(Hit, Start, End, Rot, ProfileName, CollisionShape, Params);
}

bool UWorld::SweepSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	FCollisionSceneFilter Filter;
	OutHit = FHitResult(1.f);
	return ProfileFilter(ProfileName, Params, Filter) && RunWorldSingle(*this, OutHit, CollisionShape, Rot, Start, End, Filter, Params);
}

bool UWorld::SweepMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	FCollisionSceneFilter Filter;
	OutHits.Reset();
	return ProfileFilter(ProfileName, Params, Filter) && RunWorldTrace(*this, EAsyncTraceType::Multi, CollisionShape, Rot, Start, End, Filter, Params, OutHits);
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	// Needs no reset of OutOverlaps here: a channel always makes a filter, so the overlap worker
	// is always reached and empties the array itself.
	return RunWorldOverlap(*this, OutOverlaps, CollisionShape, Rot, Pos, ChannelFilter(TraceChannel, Params, ResponseParam), Params);
}

bool UWorld::OverlapMultiByProfile(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	FCollisionSceneFilter Filter;
	OutOverlaps.Reset();
	return ProfileFilter(ProfileName, Params, Filter) && RunWorldOverlap(*this, OutOverlaps, CollisionShape, Rot, Pos, Filter, Params);
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	TArray<FOverlapResult> Overlaps;
	return OverlapMultiByChannel(Overlaps, Pos, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	TArray<FOverlapResult> Overlaps;
	OverlapMultiByChannel(Overlaps, Pos, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
	return Overlaps.Num() > 0;
}

// A line is the LineShape swept without rotation, so line traces share the sweeps' queue and
// handles.
FTraceHandle UWorld::AsyncLineTraceByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam, const FTraceDelegate* InDelegate, uint32 UserData)
{
	return AsyncSweepByChannel(InTraceType, Start, End, FQuat::Identity, TraceChannel, FCollisionShape::LineShape, Params, ResponseParam, InDelegate, UserData);
}

// The next record of the frame's queue, written as a request made now: every field as a new
// record has it, the hit array emptied with its storage kept.
static FTraceDatum& QueueTrace(UWorld* World, FWorldCollisionState& Collision, EAsyncTraceType TraceType, const FVector& Start, const FVector& End,
	const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
	const FCollisionResponseParams& ResponseParam, const FTraceDelegate* InDelegate, uint32 UserData)
{
	// The record may have served an earlier request, so each field has to be written. A field
	// added to FTraceDatum must be set here too, or it will carry over from an older trace.
	FTraceDatum& Datum = Collision.PendingTraces.Add();
	Datum.PhysWorld = World;
	Datum.Shape = CollisionShape;
	Datum.CollisionParams = Params;
	Datum.ResponseParams = ResponseParam;
	Datum.ObjectQueryParams = FCollisionObjectQueryParams();
	Datum.TraceChannel = TraceChannel;
	Datum.Start = Start;
	Datum.End = End;
	Datum.Rot = Rot;
	Datum.TraceType = TraceType;
	// The callers for profiles and object types overwrite their field after this. Were it not
	// cleared, a channel trace in a reused record would be run by the former request's profile.
	Datum.ProfileName = NAME_None;
	Datum.OutHits.Reset();
	if (InDelegate != nullptr)
	{
		Datum.Delegate = *InDelegate;
		// Lists the records that have a delegate, so that the run visits only those and not the
		// whole queue. Indices are used because they stay right if the record array moves.
		Collision.PendingTraces.DelegateRecords.Add(Collision.PendingTraces.Num - 1);
	}
	else
	{
		Datum.Delegate.Unbind();
	}
	Datum.UserData = UserData;
	// The same frame number goes into the handle; it is what later tells pending requests from
	// ready ones.
	Datum.FrameNumber = Collision.AsyncFrame;
	Datum.bOverlapQuery = false;
	return Datum;
}

// Names the record added last, so it must be called right after QueueTrace, before another request
// is queued. The third trace asked in frame 7 gets frame 7 and index 2.
static FTraceHandle LastPendingTraceHandle(const FWorldCollisionState& Collision)
{
	return FTraceHandle(Collision.AsyncFrame, (uint32)(Collision.PendingTraces.Num - 1), Collision.WorldSerial);
}

// Needs the world's collision state to exist, as do the other asynchronous requests. The
// synchronous queries differ: without a scene they simply return false.
FTraceHandle UWorld::AsyncSweepByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam, const FTraceDelegate* InDelegate, uint32 UserData)
{
	QueueTrace(this, *Collision, InTraceType, Start, End, Rot, TraceChannel, CollisionShape, Params, ResponseParam, InDelegate, UserData);
	return LastPendingTraceHandle(*Collision);
}

FTraceHandle UWorld::AsyncSweepByProfile(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FTraceDelegate* InDelegate, uint32 UserData)
{
	// Channel and default responses only fill the record; the profile's own replace them when
	// ProfileFilter makes the filter at the start of the run.
	FTraceDatum& Datum = QueueTrace(this, *Collision, InTraceType, Start, End, Rot, ECC_WorldStatic, CollisionShape, Params,
		FCollisionResponseParams::DefaultResponseParam, InDelegate, UserData);
	Datum.ProfileName = ProfileName;
	// ProfileRecords must list exactly the records whose ProfileName is set, because RunReadyTrace
	// makes the same test to decide whether to look up a prepared filter. If the two disagreed,
	// FindProfileFilter would return another trace's filter or read past the end.
	if (!ProfileName.IsNone())
	{
		Collision->PendingTraces.ProfileRecords.Add(Collision->PendingTraces.Num - 1);
	}
	return LastPendingTraceHandle(*Collision);
}

FTraceHandle UWorld::AsyncSweepByObjectType(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FTraceDelegate* InDelegate, uint32 UserData)
{
	FTraceDatum& Datum = QueueTrace(this, *Collision, InTraceType, Start, End, Rot, ECC_WorldStatic, CollisionShape, Params,
		FCollisionResponseParams::DefaultResponseParam, InDelegate, UserData);
	Datum.ObjectQueryParams = ObjectQueryParams;
	return LastPendingTraceHandle(*Collision);
}

// Overlap requests are built afresh and moved into the queue, and their index is the place in
// PendingOverlaps. Trace and overlap indices are counted apart, so a handle does not show its
// kind: the caller has to ask with the matching function or flag.
FTraceHandle UWorld::AsyncOverlapByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam, const FOverlapDelegate* InDelegate, uint32 UserData)
{
	FOverlapDatum Datum;
	Datum.PhysWorld = this;
	Datum.Shape = CollisionShape;
	Datum.CollisionParams = Params;
	Datum.ResponseParams = ResponseParam;
	Datum.TraceChannel = TraceChannel;
	Datum.Pos = Pos;
	Datum.Rot = Rot;
	Datum.UserData = UserData;
	Datum.FrameNumber = Collision->AsyncFrame;
	if (InDelegate != nullptr)
	{
		Datum.Delegate = *InDelegate;
	}
	if (Collision->SpareOverlaps.Num() > 0)
	{
		// Takes over the storage of an overlap result that has gone out of reach, already emptied,
		// which saves an allocation per request. The false keeps the spare list from shrinking.
		Datum.OutOverlaps = Collision->SpareOverlaps.Pop(false);
	}
	const int32 Index = Collision->PendingOverlaps.Add(MoveTemp(Datum));
	return FTraceHandle(Collision->AsyncFrame, (uint32)Index, Collision->WorldSerial);
}

// True for requests still waiting as well as for those with results, so a valid handle does not
// promise that data can be read yet. With AsyncFrame at 8, frame 8 is pending, frame 7 is ready,
// and frame 6 or older is gone.
bool UWorld::IsTraceHandleValid(const FTraceHandle& Handle, bool bOverlapTrace)
{
	if (!Handle.IsValid() || Handle.WorldSerial != Collision->WorldSerial)
	{
		return false;
	}
	const uint32 Frame = Handle._Data.FrameNumber;
	const int32 Index = (int32)Handle._Data.Index;
	if (Frame == Collision->AsyncFrame)
	{
		return Index < (bOverlapTrace ? Collision->PendingOverlaps.Num() : Collision->PendingTraces.Num);
	}
	if (Frame + 1 == Collision->AsyncFrame)
	{
		return Index < (bOverlapTrace ? Collision->ReadyOverlaps.Num() : Collision->ReadyTraces.Num);
	}
	return false;
}

// Finds finished traces only; a request still pending gives null. The pointer aims into the ready
// queue, whose records are reused, so it must not be kept past the next RunAsyncCollisionQueries.
// QueryTraceData copies the record for callers that need it longer.
const FTraceDatum* UWorld::FindTraceData(const FTraceHandle& Handle) const
{
	if (!Handle.IsValid() || Handle.WorldSerial != Collision->WorldSerial || Handle._Data.FrameNumber + 1 != Collision->AsyncFrame
		|| (int32)Handle._Data.Index >= Collision->ReadyTraces.Num)
	{
		return nullptr;
	}
	return &Collision->ReadyTraces.Records[(int32)Handle._Data.Index];
}

bool UWorld::QueryTraceData(const FTraceHandle& Handle, FTraceDatum& OutData)
{
	const FTraceDatum* Ready = FindTraceData(Handle);
	if (Ready == nullptr)
	{
		return false;
	}
	OutData = *Ready;
	return true;
}

// Copies the whole record, result array included, so OutData stays good after the ready queue is
// replaced. On false OutData is left as it was.
bool UWorld::QueryOverlapData(const FTraceHandle& Handle, FOverlapDatum& OutData)
{
	if (!Handle.IsValid() || Handle.WorldSerial != Collision->WorldSerial || Handle._Data.FrameNumber + 1 != Collision->AsyncFrame
		|| (int32)Handle._Data.Index >= Collision->ReadyOverlaps.Num())
	{
		return false;
	}
	OutData = Collision->ReadyOverlaps[(int32)Handle._Data.Index];
	return true;
}

// ProfileRecords is ascending, since indices are added as the queue grows, and ProfileFilters runs
// parallel to it. With records 2, 5 and 9 made by profile, Index 5 is found at position 1 and
// gives the second filter. Index must be one of the listed records, as no match is checked for.
const FAsyncTraceFilter& FTraceQueue::FindProfileFilter(int32 Index) const
{
	return ProfileFilters[Algo::LowerBound(ProfileRecords, Index)];
}

// One ready trace, with the filter of its kind; a trace by a profile that does not exist does not run.
static void RunReadyTrace(const UWorld& World, FTraceQueue& Traces, int32 Index)
{
	FTraceDatum& Datum = Traces.Records[Index];
	if (Datum.ProfileName.IsNone())
	{
		FCollisionSceneFilter Filter = Datum.ObjectQueryParams.IsValid() ? ObjectFilter(Datum.ObjectQueryParams, Datum.CollisionParams)
			: ChannelFilter(Datum.TraceChannel, Datum.CollisionParams, Datum.ResponseParams);
		RunUncountedWorldTrace(World, Datum.TraceType, Datum.Shape, Datum.Rot, Datum.Start, Datum.End, Filter, Datum.CollisionParams, Datum.OutHits);
		return;
	}
	const FAsyncTraceFilter& Made = Traces.FindProfileFilter(Index);
	// When the profile is unknown, OutHits stays empty as QueueTrace left it, and a bound delegate
	// is still called with no hits.
	if (Made.bRuns)
	{
		// Copied because the trace alters its filter, while the prepared one is shared data of the
		// queue.
		FCollisionSceneFilter Filter = Made.Filter;
		RunUncountedWorldTrace(World, Datum.TraceType, Datum.Shape, Datum.Rot, Datum.Start, Datum.End, Filter, Datum.CollisionParams, Datum.OutHits);
	}
}

// The frame's queries run on the task pool while the game thread waits. A channel or object-type
// trace makes its filter where it runs; a profile trace's filter is made on the game thread first
// (the lookup may warn). The delegates run after, in order.
static void RunReadyQueries(const UWorld& World, FWorldCollisionState& Collision)
{
	FTraceQueue& Traces = Collision.ReadyTraces;
	TArray<FOverlapDatum>& Overlaps = Collision.ReadyOverlaps;
	const int32 NumQueries = Traces.Num + Overlaps.Num();
	// Counted here for the whole batch, not by each query on its thread; a trace by a profile
	// that does not exist never runs.
	int32 NumRunning = NumQueries;
	for (const int32 Index : Traces.ProfileRecords)
	{
		const FTraceDatum& Datum = Traces.Records[Index];
		FAsyncTraceFilter& Made = Traces.ProfileFilters.AddDefaulted_GetRef();
		Made.bRuns = ProfileFilter(Datum.ProfileName, Datum.CollisionParams, Made.Filter);
		// With 10 traces and 3 overlaps, of which 2 traces name unknown profiles, 13 becomes 11
		// and that is what gets counted. The batch still spans all 13 indices; those two just
		// return.
		NumRunning -= Made.bRuns ? 0 : 1;
	}
	WorldCollisionQueries.fetch_add((uint64)NumRunning, std::memory_order_relaxed);
	// The first query would hand the scene's waiting bodies to their worlds: done once, before.
	if (NumQueries > 0)
	{
		Collision.Scene.PrepareConcurrentQueries();
	}
	FCollisionQueryBatch::Run(NumQueries, [&World, &Traces, &Overlaps](int32 Index)
	{
		// Traces and overlaps share one index range, traces first. With 10 traces, index 9 is the
		// last trace and index 12 is overlap 2.
		if (Index < Traces.Num)
		{
			RunReadyTrace(World, Traces, Index);
			return;
		}
		FOverlapDatum& Datum = Overlaps[Index - Traces.Num];
		RunUncountedWorldOverlap(World, Datum.OutOverlaps, Datum.Shape, Datum.Rot, Datum.Pos, ChannelFilter(Datum.TraceChannel, Datum.CollisionParams, Datum.ResponseParams), Datum.CollisionParams);
	});
}

void UWorld::RunAsyncCollisionQueries()
{
	// Everything asked this frame runs on the scene as it is now, then the delegates run; a
	// request a delegate makes belongs to the next frame.
	// Swapped, not moved: both queues keep their records and capacity, and the overlaps that go
	// out of reach give their result arrays to the next requests.
	Swap(Collision->ReadyTraces, Collision->PendingTraces);
	Swap(Collision->ReadyOverlaps, Collision->PendingOverlaps);
	// After the swap PendingOverlaps holds the results of the run before this one, whose handles
	// are now expiring. Their arrays are emptied but keep their storage, then go to the spare
	// list.
	for (FOverlapDatum& Old : Collision->PendingOverlaps)
	{
		Old.OutOverlaps.Reset();
		Collision->SpareOverlaps.Add(MoveTemp(Old.OutOverlaps));
	}
	Collision->PendingTraces.Reset();
	Collision->PendingOverlaps.Reset();
	// Frame keeps the number the requests were made under, so delegates get the same handle the
	// requester got. Raising AsyncFrame before the delegates run makes those handles readable as
	// ready inside a delegate, and puts requests a delegate makes under the new frame.
	const uint32 Frame = Collision->AsyncFrame++;
	RunReadyQueries(*this, *Collision);
	// Requests made by a delegate go to the pending queues, so the ready arrays walked here do not
	// grow under the loop. Trace delegates all run before the overlap ones, each kind in the order
	// of asking.
	for (const int32 Index : Collision->ReadyTraces.DelegateRecords)
	{
		FTraceDatum& Datum = Collision->ReadyTraces.Records[Index];
		Datum.Delegate.ExecuteIfBound(FTraceHandle(Frame, (uint32)Index, Collision->WorldSerial), Datum);
	}
	for (int32 Index = 0; Index < Collision->ReadyOverlaps.Num(); ++Index)
	{
		FOverlapDatum& Datum = Collision->ReadyOverlaps[Index];
		Datum.Delegate.ExecuteIfBound(FTraceHandle(Frame, (uint32)Index, Collision->WorldSerial), Datum);
	}
}

// Keeps the list sorted by registration order, so that components are stepped in that order and
// not in the order they began to simulate. A component already listed is not added twice, which
// would step it twice per tick.
void UWorld::RegisterSimulatingComponent(UPrimitiveComponent* Component)
{
	TArray<TWeakObjectPtr<UPrimitiveComponent>>& Simulating = Collision->Simulating;
	if (Component == nullptr || Simulating.Contains(Component))
	{
		return;
	}
	int32 Index = Simulating.Num();
	// Walks back from the end past components registered later. With orders 1, 4 and 7 in the
	// list, 5 passes 7, stops at 4 and goes in at index 2. Validity is tested first because an
	// entry may have died since the last step, and its order can no longer be read.
	while (Index > 0 && Simulating[Index - 1].IsValid() && Simulating[Index - 1]->GetCollisionRegistrationOrder() > Component->GetCollisionRegistrationOrder())
	{
		--Index;
	}
	Simulating.Insert(Component, Index);
}

void UWorld::StepCollisionSimulation(float DeltaSeconds)
{
	const float GravityZ = GetGravityZ();
	// Loops over a copy, so components that register while others are stepped do not disturb the
	// loop; they get their first step on the next tick. The weak pointers are looked up one at a
	// time, since a step may also destroy or unregister a component later in the list.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : TArray<TWeakObjectPtr<UPrimitiveComponent>>(Collision->Simulating))
	{
		UPrimitiveComponent* Component = Weak.Get();
		if (Component != nullptr && Component->IsRegistered() && Component->GetWorld() == this)
		{
			Component->StepSimulation(DeltaSeconds, GravityZ);
		}
	}
	// Dropped only after the steps, so a component that came to rest during its step leaves at
	// once. One that starts to simulate again has to be registered again.
	Collision->Simulating.RemoveAll([this](const TWeakObjectPtr<UPrimitiveComponent>& Weak)
	{
		return !Weak.IsValid() || !Weak->IsRegistered() || Weak->GetWorld() != this || !Weak->IsSimulatingPhysics();
	});
}

// Tells whether the actor's root shape would be inside something blocking at the given place,
// without moving the actor. Only the root component is tested. An actor with no primitive root, a
// root without query collision or a line shape, or a location or rotation with NaN counts as free.
bool UWorld::EncroachingBlockingGeometry(const AActor* TestActor, FVector TestLocation, FRotator TestRotation, FVector* ProposedAdjustment)
{
	const UPrimitiveComponent* Root = TestActor != nullptr ? Cast<UPrimitiveComponent>(TestActor->GetRootComponent()) : nullptr;
	if (Root == nullptr || !Root->IsQueryCollisionEnabled() || Root->GetCollisionShape().IsLine() || TestLocation.ContainsNaN() || TestRotation.ContainsNaN())
	{
		return false;
	}
	const FCollisionShape Shape = Root->GetCollisionShape();
	const FQuat Rot = TestRotation.Quaternion();
	FCollisionQueryParams::IgnoreActorsArrayType IgnoreActors;
	FCollisionQueryParams::IgnoreComponentsArrayType IgnoreComponents;
	const FCollisionSceneFilter Filter = CollisionQueryUtils::MakeComponentFilter(Root, IgnoreActors, IgnoreComponents);
	auto Deepest = [&](const FVector& Pos, FCollisionSceneHit& OutHit)
	{
		FCollisionSceneHits Hits;
		Collision->Scene.Overlap(Shape, Rot, Pos, Filter, Hits);
		bool bFound = false;
		for (const FCollisionSceneHit& Hit : Hits)
		{
			// OutHit is compared only once something was found in this call, so the depth left
			// from an earlier attempt does not hide a shallower hit at the new position.
			if (Hit.Response == ECR_Block && (!bFound || Hit.PenetrationDepth > OutHit.PenetrationDepth))
			{
				OutHit = Hit;
				bFound = true;
			}
		}
		return bFound;
	};
	FCollisionSceneHit Hit;
	if (!Deepest(TestLocation, Hit))
	{
		return false;
	}
	if (ProposedAdjustment != nullptr)
	{
		*ProposedAdjustment = FVector::ZeroVector;
		// Push out along the deepest penetration, a few times, for shapes inside several blocks.
		FVector Pos = TestLocation;
		for (int32 Attempt = 0; Attempt < 8; ++Attempt)
		{
			// Goes slightly further than the depth so that the shape ends clear of the surface and
			// not just touching it: a depth of 4 along an upward normal lifts it by 4.125. Pushes
			// add up, and Deepest refreshes Hit for the next one.
			Pos += Hit.PenetrationNormal * (Hit.PenetrationDepth + 0.125f);
			if (!Deepest(Pos, Hit))
			{
				*ProposedAdjustment = Pos - TestLocation;
				break;
			}
		}
	}
	// True whether or not a way out was found. If eight pushes do not free the shape,
	// ProposedAdjustment remains zero, which FindTeleportSpot reads as no room.
	return true;
}

// TestLocation changes only when the spot was blocked and a push freed it. On false it still holds
// the location asked for, so the caller can try another.
bool UWorld::FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, FRotator TestRotation)
{
	FVector Adjustment = FVector::ZeroVector;
	if (!EncroachingBlockingGeometry(TestActor, TestLocation, TestRotation, &Adjustment))
	{
		return true;
	}
	if (Adjustment.IsZero())
	{
		return false;
	}
	TestLocation += Adjustment;
	return true;
}
