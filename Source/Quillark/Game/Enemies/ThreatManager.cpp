/*
 * Gathers every threat to the local player into levels per sector round the pawn, kept in bands of
 * sectors laid end to end in one array. Others queue reports through AddThreat; the tick turns
 * these into weights and then goes through beams, bullets and damage shapes itself. Two level
 * buffers take turns: one is cleared and filled while the other still holds the last finished
 * result, from which stale entries are held and faded. A tick is skipped entirely while bullet
 * sweeps are still out.
 */
#include "Game/Enemies/ThreatManager.h"

#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "ZRNReachableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogThreatManager, Log, All);

namespace
{
// Each sector spans 12 degrees.
constexpr int32 SectorCount = 30;
// Share of a stale level lost per second: a frame of 0.016 s takes away 16 percent of what is
// left.
constexpr float FadeRate = 10.f;

// 1 at or inside Near, 0 at or past Far, linear between; a range that cannot be used is a step
// at Near.
float FallOff(float Distance, float Near, float Far, bool bUsable)
{
	if (!bUsable)
	{
		return Distance <= Near ? 1.f : 0.f;
	}
	// With Near 100 and Far 1100 a distance of 350 gives 0.75. Callers pass bUsable as false when
	// Far does not lie beyond Near, which keeps the division from hitting zero.
	return 1.f - FMath::Clamp((Distance - Near) / (Far - Near), 0.f, 1.f);
}

// The zero vector for a length of 1e-8 or less.
FVector NormalOrZero(const FVector& Vector)
{
	const float Length = Vector.Size();
	return Length > UThreatManager::Epsilon ? Vector / Length : FVector::ZeroVector;
}

bool IsLive(const UObject* Object)
{
	return IsValid(Object);
}
}

UThreatManager::UThreatManager()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_StartPhysics;
}

// Searches the game state's components on each call and returns null when there is no game state
// or it has no such component, so callers have to check.
UThreatManager* UThreatManager::Get(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return nullptr;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->FindComponentByClass<UThreatManager>() : nullptr;
}

// Only queues the report; its weight is worked out in the next tick that is not held up by sweeps,
// using the pawn's position at that time.
void UThreatManager::AddThreat(UObject* InOwner, EThreatType InType, FVector InWorldLocation, FVector InWorldVelocity, EThreatLevel InThreatLevel, UObject* InTarget)
{
	// Without a pawn nothing would ever read the reports.
	if (!IsLive(CachedPlayerController) || !IsLive(CachedPlayerController->GetPawn()))
	{
		return;
	}
	if (bIgnoreOnScreenThreat && UCorvainHelperLibrary::IsLocationOnScreen(CachedPlayerController, InWorldLocation))
	{
		return;
	}
	// A report without a target counts for the local pawn; one aimed at somebody else is dropped.
	if (InTarget != nullptr && InTarget != CachedPlayerController->GetPawn())
	{
		return;
	}
	// The list is emptied only by a tick that runs, so it can fill up while sweeps hold the ticks
	// back.
	if (ThreatList.Num() >= MaxThreats)
	{
		if (!bWarnedFullList)
		{
			UE_LOG(LogThreatManager, Warning, TEXT("Threat list full (%d reports before one frame was processed): further reports dropped"), MaxThreats);
			bWarnedFullList = true;
		}
		return;
	}
	FThreatData& Threat = ThreatList.AddDefaulted_GetRef();
	Threat.OwnerObject = InOwner;
	Threat.TargetObject = InTarget;
	Threat.Type = InType;
	Threat.WorldLocation = InWorldLocation;
	Threat.WorldVelocity = InWorldVelocity;
	Threat.ThreatLevel = InThreatLevel;
}

void UThreatManager::BeginPlay()
{
	Super::BeginPlay();
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(UThreatManager::StaticClass(), this);
	}
	NumSteps = SectorCount;
	AngleStep = 2.f * PI / SectorCount;
	for (TArray<float>& Buffer : LevelBuffers)
	{
		// Both buffers and the time stamps share one layout, band times NumSteps plus sector, and
		// so must have the same size.
		Buffer.Init(0.f, NumBands * NumSteps);
	}
	LastUpdateTimes.Init(0.f, NumBands * NumSteps);
	CachedPlayerController = UGameplayStatics::GetPlayerController(this, 0);
	TraceDoneDelegate.BindUObject(this, &UThreatManager::TraceDone);
	++SweepGeneration;
	RunningSweeps.store(0);
}

void UThreatManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(UThreatManager::StaticClass(), this);
	}
	Super::EndPlay(EndPlayReason);
	ThreatList.Reset();
	LastUpdateTimes.Reset();
	PendingBullets.Reset();
	// Sweeps still out answer to a generation that is gone.
	++SweepGeneration;
	RunningSweeps.store(0);
}

void UThreatManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The pending bullets are read only once all their sweeps have answered.
	int32 NoSweeps = 0;
	// Exchanging 0 for 0 changes nothing and only tests the counter atomically. When it fails the
	// whole frame is skipped: the last finished levels stay as they are and reports wait in the
	// list.
	if (!RunningSweeps.compare_exchange_strong(NoSweeps, 0))
	{
		return;
	}
	// Cleared first because HoldOrFadeStaleLevels takes a 0 to mean that nothing wrote this entry
	// in this frame.
	LevelBuffers[WriteIndex].Init(0.f, NumBands * NumSteps);
	SeenSources.Reset();
	TrackThreats(DeltaTime);
	// Tracked from now on: exactly this frame's sources.
	Swap(TrackedSources, SeenSources);
	// Has to run after all tracking and before the index flips, while the other buffer is still
	// the previous frame's result.
	HoldOrFadeStaleLevels(DeltaTime);
	WriteIndex = 1 - WriteIndex;
}

void UThreatManager::TrackThreats(float DeltaTime)
{
	// Comes first, as the passes below work through the manager pointers it renews.
	RefreshManagers();
	DoThreatDataTracking(DeltaTime);
	DoBeamTracking(DeltaTime);
	DoBulletTracking(DeltaTime);
	DoDamageShapeTracking(DeltaTime);
}

void UThreatManager::WriteLevel(int32 Entry, float Weight)
{
	TArray<float>& Filling = LevelBuffers[WriteIndex];
	if (!Filling.IsValidIndex(Entry) || !LastUpdateTimes.IsValidIndex(Entry))
	{
		return;
	}
	// The strongest source wins a sector and sources do not add up: 0.3, 0.7 and 0.5 leave 0.7.
	// The time stamp is renewed even by a weaker one.
	Filling[Entry] = FMath::Max(Filling[Entry], Weight);
	LastUpdateTimes[Entry] = GetWorld() ? static_cast<float>(GetWorld()->GetTimeSeconds()) : 0.f;
}

int32 UThreatManager::SectorOf(const FVector& PawnLocation, const FVector& Point) const
{
	if (AngleStep <= 0.f || NumSteps <= 0)
	{
		return 0;
	}
	// The arguments run from point to pawn, and adding PI turns that round into the direction from
	// pawn to point, between 0 and 2 PI. A point along +Y gives PI / 2, which is 7.5 steps and so
	// sector 7. A point along +X can give exactly 2 PI, or 30 steps, which the modulo folds back
	// to sector 0.
	const float Angle = FMath::Atan2(PawnLocation.Y - Point.Y, PawnLocation.X - Point.X) + PI;
	return static_cast<int32>(Angle / AngleStep) % NumSteps;
}

void UThreatManager::RefreshManagers()
{
	// The managers are looked up again only when the registry's version has changed, so a missing
	// manager does not cost a search every frame. Pointers that are still valid are kept.
	const uint32 Version = UZRNReachableManager::GetEntriesVersion();
	if (bManagersLookedUp && Version == ManagersVersion)
	{
		return;
	}
	bManagersLookedUp = true;
	ManagersVersion = Version;
	if (!BeamManager.IsValid())
	{
		BeamManager = ABeamManager::Get(this);
	}
	if (!DamageShapeManager.IsValid())
	{
		DamageShapeManager = ADamageShapeManager::Get(this);
	}
	if (!BulletManager.IsValid())
	{
		// Pending sweeps belong to the manager that is gone.
		PendingBullets.Reset();
		BulletManager = ABulletManager::Get(this);
	}
}

APawn* UThreatManager::GetLocalPawn() const
{
	if (!IsLive(CachedPlayerController))
	{
		return nullptr;
	}
	APawn* Pawn = CachedPlayerController->GetPawn();
	return IsLive(Pawn) ? Pawn : nullptr;
}

void UThreatManager::AddSource(const UObject* Source)
{
	if (Source != nullptr)
	{
		SeenSources.Add(Source);
		// Added to both sets, so a new source counts as tracked for the rest of this pass. The
		// swap at the end of tracking then drops the sources that were not seen again.
		TrackedSources.Add(Source);
	}
}

bool UThreatManager::IsOnScreen(const FVector& Location) const
{
	return UCorvainHelperLibrary::IsLocationOnScreen(CachedPlayerController, Location);
}

void UThreatManager::DoThreatDataTracking(float DeltaTime)
{
	const APawn* Pawn = GetLocalPawn();
	if (Pawn == nullptr)
	{
		// Reports waiting for a pawn would pile up: they are dropped.
		ThreatList.Reset();
		return;
	}
	const FVector PawnLocation = Pawn->GetActorLocation();
	const bool bUsableRange = ThreatMaxDistance - MinDistance > Epsilon;
	for (const FThreatData& Threat : ThreatList)
	{
		const FVector ToPawn = PawnLocation - Threat.WorldLocation;
		const float Distance = ToPawn.Size();
		// A report at the pawn's own position has no direction, and the division by Distance below
		// would fail.
		if (Distance <= Epsilon)
		{
			continue;
		}
		// Serious reports and melee weigh 1 at any distance. The rest start at 0.5, and only
		// ranged and damage shape reports among them lose weight with distance.
		const bool bSerious = Threat.ThreatLevel >= EThreatLevel::MEDIUM || Threat.Type == EThreatType::MELEE;
		float Weight = bSerious ? 1.f : 0.5f;
		if (!bSerious && (Threat.Type == EThreatType::RANGE || Threat.Type == EThreatType::DAMAGESHAPE))
		{
			if (Distance > ThreatMaxDistance)
			{
				continue;
			}
			Weight *= FallOff(Distance, MinDistance, ThreatMaxDistance, bUsableRange);
			if (!Threat.WorldVelocity.IsZero())
			{
				// Scaled by how directly the threat heads for the pawn. Halfway through the range
				// 0.5 becomes 0.25, and a course 60 degrees off halves that to 0.125. One moving
				// away gets 0 and is dropped below; one standing still skips this factor.
				Weight *= FMath::Max(0.f, FVector::DotProduct(NormalOrZero(Threat.WorldVelocity), ToPawn / Distance));
			}
		}
		if (Weight <= 0.f)
		{
			continue;
		}
		// Melee goes to the second band: with 30 sectors, sector 7 is written to entry 37.
		const int32 Band = Threat.Type == EThreatType::MELEE ? 1 : 0;
		WriteLevel(Band * NumSteps + SectorOf(PawnLocation, Threat.WorldLocation), Weight);
		// A component is tracked under its actor, so several reporting components of one actor
		// count as one source.
		const UActorComponent* Component = Cast<UActorComponent>(Threat.OwnerObject);
		AddSource(Component != nullptr ? static_cast<const UObject*>(Component->GetOwner()) : Threat.OwnerObject);
	}
	ThreatList.Reset();
	// The list has room again, so the next overflow may warn once more.
	bWarnedFullList = false;
}

void UThreatManager::DoBeamTracking(float DeltaTime)
{
	const APawn* Pawn = GetLocalPawn();
	ABeamManager* Beams = Pawn != nullptr ? BeamManager.Get() : nullptr;
	if (Beams == nullptr)
	{
		return;
	}
	const FVector PawnLocation = Pawn->GetActorLocation();
	Beams->ForEachActiveBeam([this, &PawnLocation](UBeamInstance* Beam) {
		if (Beam != nullptr)
		{
			TrackBeam(*Beam, PawnLocation);
		}
		return true;
	});
}

void UThreatManager::TrackBeam(const UBeamInstance& Beam, const FVector& PawnLocation)
{
	const FBeamSpawnParameters& Params = Beam.BeamParams;
	if (!Params.bGeneratesThreat || (Params.DamageTarget & AcceptedDamageTarget) == 0)
	{
		return;
	}
	const FVector Origin = Params.Origin;
	const FVector End = Beam.BeamEndLocation;
	const float OriginDistance = FVector::Dist(PawnLocation, Origin);
	if (OriginDistance <= Epsilon)
	{
		return;
	}
	const FVector Closest = FMath::ClosestPointOnSegment(PawnLocation, Origin, End);
	const float Gap = FVector::Dist(Closest, PawnLocation) - Params.CollisionRadius;
	if (Gap > BeamMaxDistance || (bIgnoreOnScreenThreat && (IsOnScreen(Closest) || IsOnScreen(Origin) || IsOnScreen(End))))
	{
		return;
	}
	const float Clearance = Gap - MinDistance;
	float Weight = FallOff(Gap, MinDistance, BeamMaxDistance, BeamMaxDistance > MinDistance);
	// Normalised by its squared length: exactly 1 stays as it is.
	FVector Direction = End - Origin;
	const float LengthSquared = Direction.SizeSquared();
	if (LengthSquared < Epsilon)
	{
		return;
	}
	if (LengthSquared != 1.f)
	{
		Direction /= FMath::Sqrt(LengthSquared);
	}
	// The cosine between the beam and the line from its origin to the pawn: 1 when aimed straight
	// at the pawn, 0 or less when it points sideways or away.
	const float Facing = FVector::DotProduct(Direction, (PawnLocation - Origin) / OriginDistance);
	if (Facing <= 0.f)
	{
		return;
	}
	Weight *= Facing;
	// A beam already within reach of the pawn shows nothing.
	if (Weight <= 0.f || Clearance <= Epsilon)
	{
		return;
	}
	// Shown where the beam passes closest, which for a long beam can be a different sector from
	// its origin.
	WriteLevel(SectorOf(PawnLocation, Closest), Weight);
}

void UThreatManager::DoDamageShapeTracking(float DeltaTime)
{
	APawn* Pawn = GetLocalPawn();
	const ADamageShapeManager* Shapes = Pawn != nullptr ? DamageShapeManager.Get() : nullptr;
	if (Shapes == nullptr)
	{
		return;
	}
	const FVector PawnLocation = Pawn->GetActorLocation();
	const bool bUsableRange = DamageShapesMaxDistance > DamageShapesMinDistance;
	for (const UDamageShapeComponent* Shape : Shapes->DamageShapeList)
	{
		// A shape whose tick is switched off is passed over, as is one that does not damage
		// players.
		if (!IsLive(Shape) || !Shape->IsComponentTickEnabled() || !IsLive(Shape->Data) || (Shape->Data->DamageTarget & static_cast<uint8>(EDamageTarget::Player)) == 0)
		{
			continue;
		}
		const FVector Closest = Shape->GetClosestPointOnDamageShapeToPlayer(Pawn);
		const float Distance = FVector::Dist(PawnLocation, Closest);
		if (Distance > DamageShapesMaxDistance)
		{
			continue;
		}
		const AActor* Owner = Shape->GetOwner();
		const FVector OwnerLocation = Owner != nullptr && Owner->GetRootComponent() != nullptr ? Owner->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		// The pawn stands behind the shape's edge as seen from its owner.
		if (FVector::DotProduct(PawnLocation - OwnerLocation, PawnLocation - Closest) < 0.f)
		{
			continue;
		}
		const float Weight = FallOff(Distance, DamageShapesMinDistance, DamageShapesMaxDistance, bUsableRange);
		if (Weight > 0.f && Distance - DamageShapesMinDistance > Epsilon)
		{
			// Damage shapes fill the third band, so they never compete with reports, beams or
			// melee for an entry.
			WriteLevel(2 * NumSteps + SectorOf(PawnLocation, Closest), Weight);
		}
	}
}

void UThreatManager::HoldOrFadeStaleLevels(float DeltaTime)
{
	// Without a delay nothing is held: an entry that no source wrote this frame falls to 0 at
	// once.
	if (DataFadeOutDelay <= 0.f || GetWorld() == nullptr)
	{
		return;
	}
	TArray<float>& Filling = LevelBuffers[WriteIndex];
	const TArray<float>& Previous = LevelBuffers[1 - WriteIndex];
	const float Now = static_cast<float>(GetWorld()->GetTimeSeconds());
	for (int32 Entry = 0; Entry < Filling.Num() && Entry < Previous.Num() && Entry < LastUpdateTimes.Num(); ++Entry)
	{
		float& Weight = Filling[Entry];
		if (Weight == 0.f)
		{
			// Carries the last level over, so a source that misses a few frames does not flicker.
			Weight = Previous[Entry];
		}
		// An entry written in this frame has an age of 0 and is left alone; fading starts once the
		// delay has passed since the last write.
		if (Weight > 0.f && Now - LastUpdateTimes[Entry] >= DataFadeOutDelay)
		{
			Weight -= Weight * DeltaTime * FadeRate;
			// Ends the endless tail of the fade, and also catches frames longer than 0.1 s, where
			// the step takes more than the whole: 0.8 at 0.15 s would become -0.4.
			Weight = Weight < 1e-8f ? 0.f : Weight;
		}
	}
}
