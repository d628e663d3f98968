/*
 * Turns the rooms of the running biome's map into modifiers that shape the runtime landscape, and
 * keeps a record of the rooms for intersection tests. A Running event first clears the previous
 * build, then builds at once if a landscape is usable, or else on the landscape's start event or a
 * timer, whichever comes first. BuildLandscapeModifiers picks the biome's properties before it
 * goes through the rooms, because the start room's offset and each new modifier read them. A
 * repeating poll then waits for the modifiers and ends in SetReady, which tells the listeners.
 * ModifierComponents ties the phases together: building fills it, the poll checks it and
 * StopLandscape destroys what it holds.
 */
#include "Game/Environment/MapLandscapeComponent.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Misc/ScopeLock.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "TimerManager.h"
#include "ZRNRuntimeLandscape.h"
#include "ZRNRuntimeLandscapeDelegates.h"
#include "ZRNRuntimeLandscapeModifierComponent.h"

DEFINE_LOG_CATEGORY_STATIC(MapLandscape, Log, All);

namespace
{
	// Seconds to wait for a landscape to start before building without its event.
	constexpr float PrepareDelay = 5.f;
	constexpr float ReadyPollInterval = 0.25f;
	// A room with this tag gets no record and no modifier, and does not widen the map's bounds.
	const FName IgnoreTag(TEXT("MapLandscapeIgnore"));
	const FName SpecialLevelBlockerTag(TEXT("SpecialLevelBlocker"));
	const FName StartRoomType(TEXT("Start"));

	// The inverse of the component's world transform; identity when its scale is nearly zero.
	FTransform ToModifierSpace(const UZRNRuntimeLandscapeModifierComponent* Modifier)
	{
		const FTransform& World = Modifier->GetComponentTransform();
		return World.GetScale3D().IsNearlyZero() ? FTransform::Identity : World.Inverse();
	}
}

UMapLandscapeComponent* UMapLandscapeComponent::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->GetMapLandscape() : nullptr;
}

void UMapLandscapeComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::HandleBiomeStateChanged);
	}
}

void UMapLandscapeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// OnLandscapeStart is static and outlives this component, so a binding still waiting has to be
	// taken off it here.
	UnbindLandscapeStart();
	Super::EndPlay(EndPlayReason);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void UMapLandscapeComponent::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState == EBiomeState::Shutdown)
	{
		StopLandscape();
	}
	else if (NewBiomeState == EBiomeState::Running)
	{
		// A second Running without a Shutdown would otherwise keep the first build's modifiers
		// beside the new ones: names twice, and the landscape shaped twice.
		StopLandscape();
		StartLandscape();
	}
}

// Undoes a build or a wait for one, and does no harm when there is neither. The room records and
// map bounds stay until the next build replaces them.
void UMapLandscapeComponent::StopLandscape()
{
	for (UZRNRuntimeLandscapeModifierComponent* Modifier : ModifierComponents)
	{
		if (IsValid(Modifier))
		{
			// The name is free again at once: the next build creates its modifiers under it.
			Modifier->Rename();
			Modifier->DestroyComponent();
		}
	}
	ModifierComponents.Empty();
	UnbindLandscapeStart();
	if (UWorld* World = GetWorld())
	{
		// A timer left running could build modifiers, or report ready, after the biome has shut
		// down.
		World->GetTimerManager().ClearTimer(ReadyTimerHandle);
		World->GetTimerManager().ClearTimer(PrepareTimerHandle);
	}
	RuntimeLandscape = nullptr;
	bLandscapeReady = 0;
}

void UMapLandscapeComponent::StartLandscape()
{
	RuntimeLandscape = AZRNRuntimeLandscape::TryGetInstance(this);
	// A landscape already running needs no wait: its start event may have passed and would not
	// come again for it.
	if (IsLandscapeUsable())
	{
		BuildLandscapeModifiers();
		return;
	}
	if (!LandscapeStartHandle.IsValid())
	{
		LandscapeStartHandle = FZRNRuntimeLandscapeDelegates::OnLandscapeStart.AddUObject(this, &ThisClass::HandleLandscapeStart);
	}
	if (UWorld* World = GetWorld())
	{
		// Races the start event. Whichever comes first calls BuildLandscapeModifiers, which
		// cancels the other, so one start leads to one build.
		World->GetTimerManager().SetTimer(PrepareTimerHandle, this, &ThisClass::LandscapePrepareTimer, PrepareDelay, false);
	}
}

void UMapLandscapeComponent::HandleLandscapeStart(AZRNRuntimeLandscape* InLandscape)
{
	RuntimeLandscape = InLandscape;
	BuildLandscapeModifiers();
}

void UMapLandscapeComponent::LandscapePrepareTimer()
{
	// No landscape has announced itself by now. The build still records the rooms and, if the
	// landscape is not usable, reports ready without modifiers.
	BuildLandscapeModifiers();
}

void UMapLandscapeComponent::UnbindLandscapeStart()
{
	if (LandscapeStartHandle.IsValid())
	{
		FZRNRuntimeLandscapeDelegates::OnLandscapeStart.Remove(LandscapeStartHandle);
		// Reset so that the next StartLandscape sees no binding and adds one again.
		LandscapeStartHandle.Reset();
	}
}

bool UMapLandscapeComponent::IsLandscapeUsable() const
{
	return IsValid(RuntimeLandscape) && !RuntimeLandscape->IsPendingKillPending();
}

void UMapLandscapeComponent::LandscapeReadyTimer()
{
	// A landscape that is gone counts as idle, as there is no work left to wait for.
	const bool bLandscapeIdle = !IsLandscapeUsable() || RuntimeLandscape->GetPendingWorkCount() == 0;
	if (bLandscapeIdle && !HasPendingModifiers(nullptr))
	{
		SetReady();
		return;
	}
	const UWorld* World = GetWorld();
	const float Timeout = LevelRuntimeConsoleVariables::CVarLandscapeReadyTimeout.GetValueOnGameThread();
	// Measured in world time, which stands still while the game is paused. With a timeout of 10 s
	// and a start at 100 s, the first poll at 110 s or later gives up.
	if (World == nullptr || World->TimeSince(ReadyPollStartTime) < Timeout)
	{
		return;
	}
	// One stuck modifier would otherwise hold the trees and a resume's readiness for ever.
	FString Pending;
	HasPendingModifiers(&Pending);
	UE_LOG(MapLandscape, Warning, TEXT("not applied after %.0f s, going on without: %s"), Timeout,
		Pending.IsEmpty() ? TEXT("the landscape's own work") : *Pending);
	SetReady();
}

// With null it stops at the first pending modifier, which is enough for the regular poll. With a
// string it goes through all of them and appends their names, separated by commas, for the
// timeout's warning.
bool UMapLandscapeComponent::HasPendingModifiers(FString* OutNames) const
{
	bool bPending = false;
	for (const UZRNRuntimeLandscapeModifierComponent* Modifier : ModifierComponents)
	{
		// A modifier is done once it is built and asks for no further update. Invalid ones are
		// passed over, or a destroyed modifier would hold up the poll until the timeout.
		if (!IsValid(Modifier) || (!Modifier->NeedsUpdate() && Modifier->IsBuilt()))
		{
			continue;
		}
		if (OutNames == nullptr)
		{
			return true;
		}
		bPending = true;
		*OutNames += (OutNames->IsEmpty() ? TEXT("") : TEXT(", ")) + Modifier->GetName();
	}
	return bPending;
}

void UMapLandscapeComponent::SetReady()
{
	if (UWorld* World = GetWorld())
	{
		// The poll repeats, so without this it would broadcast again every quarter of a second.
		World->GetTimerManager().ClearTimer(ReadyTimerHandle);
	}
	// Set before the broadcast, so a listener that asks IsLandscapeReady gets true.
	bLandscapeReady = 1;
	UE_LOG(MapLandscape, Log, TEXT("ready, %d modifiers"), ModifierComponents.Num());
	OnLandscapeReady.Broadcast(this);
}

// ---------------------------------------------------------------------------------------------
// Building

void UMapLandscapeComponent::BuildLandscapeModifiers()
{
	// Held to the end of the function, so a room test on another thread sees the old records or
	// the finished new ones, never a half-filled array. SetReady may broadcast while it is held; a
	// listener on this thread can still query the rooms because the lock is recursive.
	FScopeLock ScopeLock(&Lock);
	UnbindLandscapeStart();
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(PrepareTimerHandle);
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const ULevelGenMapIngame* Ingame = Biomes != nullptr ? Biomes->GetBiomeMap(Biomes->GetCurrentBiome()) : nullptr;
	const ULevelGenMap* Map = Ingame != nullptr ? Ingame->MapData : nullptr;
	if (!IsValid(Map))
	{
		return;
	}
	RoomRecords.Empty();
	MapBounds = FBox(ForceInit);
	BiomeProperties.Reset();
	// The biome's own entry wins, then the NoBiome entry. With neither, BiomeProperties stays
	// unset: modifiers keep their class defaults and the start room does not move the landscape.
	if (const FBiomeRuntimeLandscapeProperties* Found = RuntimeLandscapeProperties.Find(Biomes->GetCurrentBiome()))
	{
		BiomeProperties = *Found;
	}
	else if (const FBiomeRuntimeLandscapeProperties* Fallback = RuntimeLandscapeProperties.Find(EBiome::NoBiome))
	{
		BiomeProperties = *Fallback;
	}
	for (int32 RoomIndex = 0; RoomIndex < Map->Rooms.Num(); ++RoomIndex)
	{
		BuildRoom(Map->Rooms[RoomIndex], RoomIndex);
	}
	TreeGenerationLimiters = Map->TreeGenerationLimiters;
	if (!IsLandscapeUsable())
	{
		// There are no modifiers to wait for, so readiness is reported at once instead of through
		// the poll.
		SetReady();
		return;
	}
	if (UWorld* World = GetWorld())
	{
		// Taken when the poll starts, so the time spent waiting for the landscape does not count
		// towards the timeout.
		ReadyPollStartTime = World->GetTimeSeconds();
		World->GetTimerManager().SetTimer(ReadyTimerHandle, this, &ThisClass::LandscapeReadyTimer, ReadyPollInterval, true);
	}
}

void UMapLandscapeComponent::BuildRoom(const FLevelGenMapRoomInstance& Room, int32 RoomIndex)
{
	if (Room.GenerationTags.Contains(IgnoreTag))
	{
		return;
	}
	// The reference holds only until the next record is added, as the array may move; it is used
	// within this call alone. Ignored rooms leave no gap: if room 1 of 0 to 2 is ignored, the
	// second record has RoomIndex 2.
	FRoomRecord& Record = RoomRecords.AddDefaulted_GetRef();
	Record.RoomName = Room.Room != nullptr ? Room.Room->RoomName : FString();
	Record.RoomIndex = RoomIndex;
	Record.Location = Room.Transform.GetLocation();
	// The identity transform means the triangles are taken as already being in world space.
	Record.Collision = FCollisionMesh(Room.Collision.Tris, FTransform::Identity);
	Record.Bounds = Record.Collision.GetWorldBounds();
	Record.GenerationTags = Room.GenerationTags;
	// An invalid box has no extent to add. The first valid one becomes the map's bounds as it is,
	// since MapBounds starts out invalid.
	if (Room.Collision.AABB.IsValid)
	{
		MapBounds += Room.Collision.AABB;
	}
	// The record above is made even without a landscape, because the room tests need it; only the
	// modifiers depend on one.
	if (!IsLandscapeUsable())
	{
		return;
	}
	ApplyStartRoomOffset(Room);
	// The tag works as an exception: rooms without it block, rooms with it do not.
	const bool bBlocker = !Room.GenerationTags.Contains(SpecialLevelBlockerTag);
	if (!Room.LandscapeVertexCounts.IsEmpty())
	{
		BuildPatchModifiers(Room, RoomIndex, Record.RoomName, bBlocker);
		return;
	}
	UZRNRuntimeLandscapeModifierComponent* Modifier = CreateModifier(Record.Location, FString::Printf(TEXT("RTLModifier_%d_%s"), RoomIndex, *Record.RoomName));
	Modifier->bLevelBlocker = bBlocker;
	FitModifierToRoom(Room.Collision.AABB, Room.Collision.Tris, Modifier);
	// Comes after the fitting, so the update is asked for with the outline in place.
	Modifier->MarkNeedsUpdate();
}

void UMapLandscapeComponent::ApplyStartRoomOffset(const FLevelGenMapRoomInstance& Room) const
{
	const bool bStartRoom = Room.Room != nullptr && Room.Room->Attributes != nullptr && Room.Room->Attributes->RoomType == StartRoomType;
	if (!bStartRoom || !BiomeProperties.IsSet() || !BiomeProperties->bApplyLandscapeOffset)
	{
		return;
	}
	// The room's own height also stands in when its collision box is invalid. Otherwise the bottom
	// of the box counts: a floor at 200 with an offset of -50 puts the landscape at 150.
	const float ReferenceHeight = bUseRoomLocation || !Room.Collision.AABB.IsValid ? Room.Transform.GetLocation().Z : Room.Collision.AABB.Min.Z;
	// Starts from the current location, so only the height changes.
	FVector Location = RuntimeLandscape->GetActorLocation();
	Location.Z = ReferenceHeight + BiomeProperties->LandscapeOffset;
	RuntimeLandscape->SetActorLocation(Location);
}

// Cuts the room's single vertex list into patches by their counts: 4 and 3 give vertices 0 to 3
// and 4 to 6. Each accepted patch gets its own modifier, with its number at the end of the name.
void UMapLandscapeComponent::BuildPatchModifiers(const FLevelGenMapRoomInstance& Room, int32 RoomIndex, const FString& RoomName, bool bBlocker)
{
	int32 First = 0;
	for (int32 Patch = 0; Patch < Room.LandscapeVertexCounts.Num(); ++Patch)
	{
		// Checked against the vertices left rather than by adding to First, which could overflow
		// on a huge count. With 10 vertices and First at 4, a count of 6 passes and 7 is refused.
		const int32 Count = Room.LandscapeVertexCounts[Patch];
		// The counts come with the map, from a co-op host too: one past the vertices is refused,
		// and with it every later patch, whose start it no longer knows.
		if (Count < 0 || Count > Room.LandscapeVertices.Num() - First)
		{
			UE_LOG(MapLandscape, Warning, TEXT("room %d (%s) patch %d asks for %d vertices from %d of %d; skipped"), RoomIndex, *RoomName,
				Patch, Count, First, Room.LandscapeVertices.Num());
			First = Room.LandscapeVertices.Num();
			continue;
		}
		UZRNRuntimeLandscapeModifierComponent* Modifier = CreateModifier(Room.Transform.GetLocation(), FString::Printf(TEXT("RTLModifier_%d_%s_%d"), RoomIndex, *RoomName, Patch));
		Modifier->bLevelBlocker = bBlocker;
		// Read after CreateModifier has placed the component, since the points are stored relative
		// to that place.
		const FTransform ToLocal = ToModifierSpace(Modifier);
		Modifier->Points.Empty(Count);
		for (int32 Vertex = First; Vertex < First + Count; ++Vertex)
		{
			// RoomTrn takes the vertex out of the room's space first, then ToLocal brings it into
			// the modifier's.
			Modifier->Points.Add(ToLocal.TransformPosition(FVector(Room.RoomTrn.TransformPosition(Room.LandscapeVertices[Vertex]))));
		}
		First += Count;
		// The list may be shorter than the patches; a patch without an entry keeps the values from
		// CreateModifier.
		if (Room.LandscapeProperties.IsValidIndex(Patch))
		{
			const FRadudLandscapeModifierProperties& Properties = Room.LandscapeProperties[Patch];
			Modifier->ModifierPriority = Properties.ModifierPriority;
			// The priority above applies to any patch with an entry. The rest replaces the biome's
			// values only when the patch asks for it.
			if (Properties.OverrideBiomeProperties)
			{
				Modifier->FalloffDistance = Properties.FalloffDistance;
				Modifier->FalloffSubdivisionCount = Properties.FalloffSubdivisionCount;
				Modifier->MinFalloffNoiseDistance = Properties.MinFalloffNoiseDistance;
				Modifier->MaxFalloffNoiseDistance = Properties.MaxFalloffNoiseDistance;
				Modifier->FalloffEaseFunction = static_cast<uint8>(Properties.FalloffEaseFunction);
				Modifier->ThresholdTop = Properties.ThresholdTop;
				Modifier->ThresholdBottom = Properties.ThresholdBottom;
				Modifier->VertexSmoothCount = Properties.VertexSmoothCount;
				Modifier->ModifierAlpha = Properties.ModifierAlpha;
				Modifier->bConsiderForSeamFix = Properties.bConsiderForSeamFix;
				Modifier->bMaskRead = Properties.bMaskRead;
				Modifier->bMaskWrite = Properties.bMaskWrite;
				Modifier->bWriteSmaller = Properties.bWriteSmaller;
				Modifier->bWriteLarger = Properties.bWriteLarger;
			}
		}
		Modifier->MarkNeedsUpdate();
	}
}

UZRNRuntimeLandscapeModifierComponent* UMapLandscapeComponent::CreateModifier(const FVector& Location, const FString& Name)
{
	// Two rooms of one index and name cannot happen in a map; a name taken all the same gets a
	// number rather than no modifier.
	FName ModifierName(*Name);
	// Object names are unique within their owner, so that is where the name is looked up.
	if (StaticFindObjectFast(nullptr, GetOwner(), ModifierName) != nullptr)
	{
		ModifierName = MakeUniqueObjectName(GetOwner(), UZRNRuntimeLandscapeModifierComponent::StaticClass(), ModifierName);
	}
	UZRNRuntimeLandscapeModifierComponent* Modifier = NewObject<UZRNRuntimeLandscapeModifierComponent>(GetOwner(), ModifierName);
	Modifier->bModifierEnabled = true;
	Modifier->bModifyHeight = true;
	Modifier->bRemoveFoliage = true;
	Modifier->bDrawDebug = false;
	// Base values from the biome; BuildPatchModifiers may overwrite them for a single patch
	// afterwards.
	if (BiomeProperties.IsSet())
	{
		Modifier->FalloffDistance = BiomeProperties->FalloffDistance;
		Modifier->FalloffSubdivisionCount = BiomeProperties->FalloffSubdivisionCount;
		Modifier->VertexSmoothCount = BiomeProperties->VertexSmoothCount;
		Modifier->ThresholdBottom = BiomeProperties->ThresholdBottom;
	}
	Modifier->RegisterComponent();
	Modifier->SetWorldLocation(Location);
	// The list is how StopLandscape and the ready poll find the modifier again, and as a reflected
	// property it keeps the object from being garbage collected.
	ModifierComponents.Add(Modifier);
	// Returned without an outline: the caller sets the points and then marks it for update.
	return Modifier;
}
