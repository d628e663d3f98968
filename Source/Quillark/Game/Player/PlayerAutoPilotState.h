#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "Containers/Set.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class ACollectibleBase;
class FNavigationPath;

// What the auto-pilot is doing.
enum class EPlayerAIState : uint8
{
	Idle = 0,
	MovingToRoomExit = 1,
	MovingToNextRoom = 2,
	MovingToCollectible = 3,
};

// What the auto-pilot does for a downed partner this step, as a player would: nothing (no
// partner down, or it cannot help), walk to the partner, or hold the interaction on it.
enum class EPlayerAIReviveStep : uint8
{
	None,
	GoToPartner,
	Interact,
};

// The last navigation-agent locations, oldest first, in a fixed ring: the step appends one a frame
// while the character stands on something, and a full ring drops its oldest without moving the rest.
struct FPlayerAIPositionHistory
{
	static constexpr int32 Capacity = 180;

	void Add(const FVector& Location)
	{
		Locations[(Start + Count) % Capacity] = Location;
		if (Count < Capacity)
		{
			++Count;
		}
		else
		{
			Start = (Start + 1) % Capacity;
		}
	}
	int32 Num() const { return Count; }
	const FVector& operator[](int32 Index) const { return Locations[(Start + Index) % Capacity]; }
	// The mean of the X and Y components; the origin while empty.
	FVector2D AverageXY() const
	{
		if (Count == 0)
		{
			return FVector2D::ZeroVector;
		}
		double X = 0.0;
		double Y = 0.0;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			X += Locations[Index].X;
			Y += Locations[Index].Y;
		}
		return FVector2D(float(X / Count), float(Y / Count));
	}

private:
	FVector Locations[Capacity];
	int32 Start = 0;
	int32 Count = 0;
};
