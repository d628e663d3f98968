/*
 * Tells whether a point lies outside closed outlines drawn with splines, and keeps the gameplay
 * effects pushed for a remote player in handles so that they can be taken off again. Setup waits
 * until the chosen biome is running, then caches the door locations, the local player and the
 * loaded rooms. A query refreshes the spline list when the loaded rooms have changed, picks the
 * nearest outlines into the shared ClosestBounds and counts ray crossings against each. Room
 * changes switch the whole test on or off, and effect requests go to the server through the relay.
 */
#include "Game/Damage/OutOfBoundsManager.h"

#include "Components/SplineComponent.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"

DEFINE_LOG_CATEGORY_STATIC(LogOutOfBoundsManager, Log, All);

namespace OutOfBoundsManagerImpl
{
	// How far the ray of the inside test reaches along +X.
	constexpr float RayLength = 1000000.f;

	// A null actor or one without a root component gives the world origin, so callers need no
	// check of their own.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

AOutOfBoundsManager::AOutOfBoundsManager()
{
	PrimaryActorTick.bCanEverTick = true;
	// Reset keeps this allocation, so queries for up to 8 outlines reuse it instead of allocating
	// each time.
	ClosestBounds.Reserve(8);
}

void AOutOfBoundsManager::BeginPlay()
{
	Super::BeginPlay();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr)
	{
		return;
	}
	// The biome may be running already, in which case waiting for its state change could mean
	// waiting for an event that has passed.
	if (Biomes->GetCurrentBiome() == BiomeToWaitForInitialize && Biomes->GetCurrentBiomeState() == EBiomeState::Running)
	{
		Initialize();
		return;
	}
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &AOutOfBoundsManager::BiomeStateChanged);
}

void AOutOfBoundsManager::BiomeStateChanged(EBiome biome, EBiomeState state)
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (state != EBiomeState::Running || biome != BiomeToWaitForInitialize || Biomes == nullptr)
	{
		return;
	}
	// Unbound first, so the setup runs once even if the same biome enters the running state again.
	Biomes->OnBiomeStateChanged.RemoveDynamic(this, &AOutOfBoundsManager::BiomeStateChanged);
	Initialize();
}

bool AOutOfBoundsManager::Initialize()
{
	UWorld* World = GetWorld();
	for (TActorIterator<AOutOfBoundsManager> It(World); It; ++It)
	{
		// Any other valid manager in the world makes this one refuse before it has changed
		// anything.
		if (*It != this && IsValid(*It))
		{
			return false;
		}
	}
	// A repeated call starts over: the doors once each.
	DoorLocations.Reset();
	for (TActorIterator<ADoor> It(World); It; ++It)
	{
		DoorLocations.Add(OutOfBoundsManagerImpl::RootLocation(*It));
	}
	if (DoorLocations.IsEmpty())
	{
		return false;
	}
	// These bindings are made before the player is looked up and stay when that fails; the unique
	// add keeps a repeated call from doubling them.
	if (UProgressManager* Progress = UCorvainHelperLibrary::GetProgressManager(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &AOutOfBoundsManager::OnRoomChanged);
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &AOutOfBoundsManager::OnBiomeChanged);
	}
	SetActorTickInterval(TickIntervalWhenSafe);
	PlayerCharacter = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (!IsValid(PlayerCharacter))
	{
		return false;
	}
	LastPlayerLocation = OutOfBoundsManagerImpl::RootLocation(PlayerCharacter);
	if (IsValid(PlayerCharacter->CachedPlayerState))
	{
		CachedLoadedRooms = PlayerCharacter->CachedPlayerState->LoadedRooms;
	}
	// The cache was just filled: the splines are gathered at the next change of the loaded rooms.
	GetAllBoundsSplines();
	WindStrength = 0.f;
	TimeOutOfBounds = 0.f;
	bInitialized = true;
	bShouldBeEnabled = true;
	bEarlyWarningActive = false;
	return true;
}

void AOutOfBoundsManager::GetAllBoundsSplines()
{
	if (!IsValid(PlayerCharacter) || !IsValid(PlayerCharacter->CachedPlayerState))
	{
		return;
	}
	const TArray<int32>& LoadedRooms = PlayerCharacter->CachedPlayerState->LoadedRooms;
	// The comparison is by order as well as content: rooms 1, 2 becoming 2, 1 counts as a change.
	// It spares queries the walk over the world's actors while nothing has changed.
	if (LoadedRooms == CachedLoadedRooms)
	{
		return;
	}
	CachedLoadedRooms = LoadedRooms;
	BoundsSplines.Reset();
	UClass* Class = BoundsSplineClass.Get();
	if (Class == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(GetWorld(), Class); It; ++It)
	{
		if (IsValid(*It))
		{
			// An actor without a spline component adds a null entry, so readers of BoundsSplines
			// must test each one, as GetNClosestBounds does.
			BoundsSplines.Add(It->FindComponentByClass<USplineComponent>());
		}
	}
}

void AOutOfBoundsManager::OnBiomeChanged(EBiome NewBiome)
{
	// The loaded rooms are left as they were: the list refills at their next change.
	BoundsSplines.Reset();
}

void AOutOfBoundsManager::OnRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	// A negative index leaves the last decision standing instead of switching the test off.
	if (NewRoomIndex < 0 || bDebugAlwaysActive)
	{
		return;
	}
	const bool bWasEnabled = bShouldBeEnabled;
	bShouldBeEnabled = UCorvainHelperLibrary::HasRoomAttributeByIndex(this, NewRoomIndex, TEXT("Desert"));
	if (bShouldBeEnabled != bWasEnabled)
	{
		OnOutOfBoundsProcessingToggled.Broadcast(bShouldBeEnabled);
	}
}

// Replaces ClosestBounds with up to N splines near Point. With N = 2 and squared distances 4, 25,
// 9, 16 by index, it starts with 16 and 9 from the end, passes over 25, then puts 4 in the place
// of 16 and leaves 4, 9. The result is not sorted by distance.
void AOutOfBoundsManager::GetNClosestBounds(uint8 N, const FVector& Point)
{
	GetAllBoundsSplines();
	ClosestBounds.Reset();
	if (N == 0)
	{
		return;
	}
	// Measured in the XY plane to the component's origin, not to the nearest piece of the outline.
	// The square is enough, since the values are only compared with each other.
	const auto DistanceTo = [&Point](const USplineComponent* Spline) {
		const FVector Origin = Spline->GetComponentLocation();
		return FMath::Square(Origin.X - Point.X) + FMath::Square(Origin.Y - Point.Y);
	};
	const int32 Num = BoundsSplines.Num();
	// With 3 splines and N = 8 this is 0: all are looked at in the first loop and the second never
	// runs.
	const int32 FirstKept = FMath::Max(Num - int32(N), 0);
	for (int32 Index = Num - 1; Index >= FirstKept; --Index)
	{
		USplineComponent* Spline = BoundsSplines[Index];
		if (IsValid(Spline))
		{
			ClosestBounds.Emplace(Spline, DistanceTo(Spline));
		}
	}
	// Each remaining spline takes the farthest one's place when it is nearer; a tie keeps the
	// one held. The order this leaves is the order the tick walks them in.
	for (int32 Index = FirstKept - 1; Index >= 0 && !ClosestBounds.IsEmpty(); --Index)
	{
		USplineComponent* Spline = BoundsSplines[Index];
		if (!IsValid(Spline))
		{
			continue;
		}
		// Farthest first; an insertion sort is stable and, unlike the array's, needs no buffer.
		for (int32 Sorted = 1; Sorted < ClosestBounds.Num(); ++Sorted)
		{
			for (int32 At = Sorted; At > 0 && ClosestBounds[At - 1].Value < ClosestBounds[At].Value; --At)
			{
				Swap(ClosestBounds[At - 1], ClosestBounds[At]);
			}
		}
		const float Distance = DistanceTo(Spline);
		if (Distance < ClosestBounds[0].Value)
		{
			ClosestBounds[0] = TPair<USplineComponent*, float>(Spline, Distance);
		}
	}
}

// Counts how often a ray along +X cuts the polygon through the spline's points, taking straight
// edges between them and ignoring height. For a square from (0, 0) to (100, 100), a start at (50,
// 50) cuts one side, so it is inside; one at (-50, 50) cuts two, so it is outside.
int32 AOutOfBoundsManager::CountCrossings(const USplineComponent& Spline, const FVector& Start)
{
	const FVector End = Start + FVector(OutOfBoundsManagerImpl::RayLength, 0.f, 0.f);
	const int32 Points = Spline.GetNumberOfSplinePoints();
	if (Points == 0)
	{
		return 0;
	}
	int32 Crossings = 0;
	FVector Hit;
	FVector Previous = Spline.GetLocationAtSplinePoint(Points - 1, ESplineCoordinateSpace::World);
	const FVector Last = Previous;
	for (int32 Index = Points - 1; Index >= 1; --Index)
	{
		const FVector Next = Spline.GetLocationAtSplinePoint(Index - 1, ESplineCoordinateSpace::World);
		Crossings += FMath::SegmentIntersection2D(Start, End, Previous, Next, Hit) ? 1 : 0;
		Previous = Next;
	}
	// Closes the outline from the first point back to the last. With only two points this is the
	// loop's single edge again, so a cut counts twice and the line encloses nothing.
	Crossings += FMath::SegmentIntersection2D(Start, End, Previous, Last, Hit) ? 1 : 0;
	return Crossings;
}

// False also stands for "not tested": the check is off, there is no player or no outline was
// found, as with OnlyTestClosest at 0. The output array is written only when the result is true,
// and ClosestBounds is overwritten by each query that gets past the first check.
bool AOutOfBoundsManager::IsPointOutOfBounds(const FVector& Point, TArray<USplineComponent*>& OutOutOfBoundSplines, uint8 OnlyTestClosest)
{
	if (!bShouldBeEnabled || !IsValid(PlayerCharacter))
	{
		return false;
	}
	GetNClosestBounds(OnlyTestClosest, Point);
	if (ClosestBounds.IsEmpty())
	{
		return false;
	}
	// Inside one polygon (an odd count, as the tick decides) is in bounds.
	for (const TPair<USplineComponent*, float>& Entry : ClosestBounds)
	{
		if (CountCrossings(*Entry.Key, Point) % 2 == 1)
		{
			return false;
		}
	}
	OutOutOfBoundSplines.Reset();
	for (const TPair<USplineComponent*, float>& Entry : ClosestBounds)
	{
		OutOutOfBoundSplines.Add(Entry.Key);
	}
	return true;
}

// Each class has to appear in the always-on list or in one of the boundary bands, and a single
// unknown one refuses the whole list. An empty list passes. The length is tested first, which
// bounds the work of the search.
bool AOutOfBoundsManager::IsRemoteEffectListAllowed(const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply) const
{
	if (EffectsToApply.Num() > MaxRemoteEffectClasses)
	{
		return false;
	}
	for (const TSubclassOf<UGameplayEffect>& Effect : EffectsToApply)
	{
		bool bListed = AlwaysOnGamePlayEffects.Contains(Effect);
		for (int32 Band = 0; !bListed && Band < Boundaries.Num(); ++Band)
		{
			bListed = Boundaries[Band].GameplayEffects.Contains(Effect);
		}
		if (!bListed)
		{
			return false;
		}
	}
	return true;
}

void AOutOfBoundsManager::ApplyGameplayEffectsForRemote(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply, bool bAlwaysOnEffects)
{
	if (!IsValid(PlayerController))
	{
		return;
	}
	FCorvainGameplayEffectHandle& Handle = bAlwaysOnEffects ? RemoteAlwaysOnEffectHandle : RemoteBoundaryEffectHandle;
	// The client sends the always-on effects again at every band change: they must not pile up.
	if (Handle.AbilityActor.IsValid())
	{
		// Popped before the handle is overwritten: the handle is what a later pop needs, so the
		// earlier effects could not be taken off through it afterwards.
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(PlayerController->GetPawn(), EffectsToApply, EGameplayEffectStackType::DefaultStack);
}

void AOutOfBoundsManager::RemoveGameplayEffectsFromRemote(bool bAlwaysOnEffects)
{
	FCorvainGameplayEffectHandle& Handle = bAlwaysOnEffects ? RemoteAlwaysOnEffectHandle : RemoteBoundaryEffectHandle;
	if (Handle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
}

void AOutOfBoundsManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Covers the handles for the local player and for the remote one, since effects left on would
	// outlast the manager that holds their handles.
	for (FCorvainGameplayEffectHandle* Handle : {&BoundaryEffectHandle, &AlwaysOnEffectHandle, &RemoteBoundaryEffectHandle, &RemoteAlwaysOnEffectHandle})
	{
		if (Handle->AbilityActor.IsValid())
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(*Handle);
		}
	}
	Super::EndPlay(EndPlayReason);
}

void AOutOfBoundsManager::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	for (int32 Index = 1; Index < Boundaries.Num(); ++Index)
	{
		// Only warns, and the array is saved as it is. Thresholds of 100, 300, 200 give one
		// warning, for the last pair; equal neighbours give none.
		if (Boundaries[Index].DistanceThreshold < Boundaries[Index - 1].DistanceThreshold)
		{
			UE_LOG(LogOutOfBoundsManager, Warning, TEXT("AOutOfBoundsManager: Boundaries array doesn't have DistanceThresholds in increasing order. Is this intended?"));
		}
	}
}

// Needs a PlayerCharacter that is set, since it is used here without a check. Without a local
// relay nothing is sent.
void AOutOfBoundsManager::SendRemoteApply(const TArray<TSubclassOf<UGameplayEffect>>& Effects, bool bAlwaysOnEffects)
{
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerOutOfBoundsApplyGameplayEffects(Cast<ACorvainPlayerController>(PlayerCharacter->GetController()), Effects, bAlwaysOnEffects);
	}
}

// Sends no effect list: the flag alone picks which of the two remote handles is popped in
// RemoveGameplayEffectsFromRemote.
void AOutOfBoundsManager::SendRemoteRemove(bool bAlwaysOnEffects)
{
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerOutOfBoundsRemoveGameplayEffects(bAlwaysOnEffects);
	}
}
