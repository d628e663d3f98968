/*
 * Decides whether a point lies in one room of the generated map, asking the current biome's map
 * first and falling back to a grown copy of the room's collision. SetRoomIndex must run once the
 * map is ready, because it builds that copy and no query rebuilds it. The fast and accelerated
 * queries end in EncompassesPoint unless the room indexes passed in settle the answer, while the
 * fallback query compares the actor's room index instead.
 */
#include "Game/Audio/CorvainRoomAudioVolume.h"

#include "Game/Audio/RoomAmbienceTweakables.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Spawning/RoomOverseer.h"

namespace RoomAudioVolume
{
	// Below this a box has no extent on the axis, and scaling cannot grow it.
	constexpr float FlatExtent = KINDA_SMALL_NUMBER;
}

ACorvainRoomAudioVolume::ACorvainRoomAudioVolume()
{
	DisableTick();
}

ACorvainRoomAudioVolume::ACorvainRoomAudioVolume(const FObjectInitializer& ObjectInitializer)
	: AAkSpatialAudioVolume(ObjectInitializer)
{
	DisableTick();
}

void ACorvainRoomAudioVolume::DisableTick()
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;
}

ULevelGenMapIngame* ACorvainRoomAudioVolume::GetMap() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!IsValid(Biomes))
	{
		return nullptr;
	}
	ULevelGenMapIngame* Map = Biomes->GetBiomeMap(Biomes->GetCurrentBiome());
	// Callers read MapData without a check of their own, so a map lacking it counts as no map.
	return IsValid(Map) && IsValid(Map->MapData) ? Map : nullptr;
}

void ACorvainRoomAudioVolume::SetRoomIndex(int32 InRoomIndex)
{
	RoomIndex = InRoomIndex;
	const ULevelGenMapIngame* Map = GetMap();
	if (Map == nullptr || !Map->MapData->Rooms.IsValidIndex(InRoomIndex))
	{
		// The index is already stored here, but RoomShape keeps whatever it held before.
		return;
	}
	const FMeshCollision& Collision = Map->MapData->Rooms[InRoomIndex].Collision;
	const float Expand = RoomAmbienceTweakables::Held(RoomAmbienceTweakables::RoomExpand);
	const FVector Min = Collision.AABB.Min;
	const FVector Max = Collision.AABB.Max;
	const FVector Centre = (Min + Max) * 0.5f;
	// Scaling about the centre grows the box by Expand on each side. A flat axis would need an
	// infinite scale: its faces are moved Expand apart instead.
	FVector Scale(1.f);
	FVector Flat(0.f);
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const float Extent = Max[Axis] - Min[Axis];
		if (Extent > RoomAudioVolume::FlatExtent)
		{
			// With an extent of 400 and an Expand of 50 the factor is 500 / 400 = 1.25, which adds
			// 50 at each face.
			Scale[Axis] = (Extent + 2.f * Expand) / Extent;
		}
		else
		{
			Flat[Axis] = Expand;
		}
	}
	RoomShape = Collision;
	// The scaling is meant about the centre, so the shape is moved to the origin and back;
	// otherwise the room would also shift away from its place.
	RoomShape.Translate(-Centre);
	RoomShape.Scale(Scale);
	RoomShape.Translate(Centre);
	RoomShape.AABB.Min -= Flat;
	RoomShape.AABB.Max += Flat;
}

bool ACorvainRoomAudioVolume::EncompassesPoint(FVector Point, float SphereRadius, float* OutDistanceToPoint) const
{
	if (OutDistanceToPoint != nullptr)
	{
		*OutDistanceToPoint = 0.f;
	}
	const ULevelGenMapIngame* Map = GetMap();
	if (Map == nullptr)
	{
		return false;
	}
	const int32 MapRoom = Map->GetPositionRoomIndex(Point, RoomIndex);
	return MapRoom == -1 ? RoomShape.IsPointInside(Point, true) : MapRoom == RoomIndex;
}

bool ACorvainRoomAudioVolume::EncompassesPointFast(const FVector& Point, float SphereRadius) const
{
	return EncompassesPoint(Point, SphereRadius, nullptr);
}

bool ACorvainRoomAudioVolume::EncompassesPointAccelerated(const FVector& Point, float SphereRadius, const FAkLocationAccelerationData& Data) const
{
	if (!Data.RoomIndexes.IsEmpty())
	{
		const bool bListed = Data.RoomIndexes.Contains(RoomIndex);
		if (bListed && RoomIndex != -1)
		{
			return true;
		}
		// A leading -1 makes the list inconclusive, so a room missing from it is still tested by
		// position, as is a listed room whose own index is -1.
		if (!bListed && Data.RoomIndexes[0] != -1)
		{
			return false;
		}
	}
	return EncompassesPoint(Point, SphereRadius, nullptr);
}

bool ACorvainRoomAudioVolume::EncompassesPointFallback(const AActor* Actor, int32& InOutRoomIndex) const
{
	if (InOutRoomIndex < 0)
	{
		InOutRoomIndex = ARoomOverseer::GetActorRoomIndex(Actor, -1);
	}
	return InOutRoomIndex == RoomIndex;
}
