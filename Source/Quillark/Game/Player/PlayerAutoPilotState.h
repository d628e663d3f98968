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

// The auto-pilot's own record, kept on the character (its step lives in PlayerCharacterAutoPilot.cpp).
// Nothing resets it when the auto-pilot is switched off: the step just stops running.
struct FPlayerAutoPilotState
{
	EPlayerAIState State = EPlayerAIState::Idle;
	// The room being travelled to; -1 before the first pick and after arrival.
	int32 TargetRoom = -1;
	// Every room the character stood in while the auto-pilot ran.
	TSet<int32> VisitedRooms;
	// Where the auto-pilot wants to go this frame; zero until a target was chosen.
	FVector TargetLocation = FVector::ZeroVector;
	FVector PathGoal = FVector::ZeroVector;
	// The target the current path was searched for.
	FVector LastPathTarget = FVector::ZeroVector;
	TSharedPtr<FNavigationPath, ESPMode::ThreadSafe> Path;
	bool bHasPath = false;
	FAIRequestID MoveRequestId;
	FPlayerAIPositionHistory PositionHistory;
	// Every collectible chosen once, never chosen again; weak, so a pickup that goes leaves no
	// dangling entry.
	TSet<TWeakObjectPtr<ACollectibleBase>> TargetedCollectibles;
	// The root location of the last combat step: the direction of travel comes from it.
	FVector LastLocation = FVector::ZeroVector;
	bool bWaitingForRoom = false;
	// Counters that grow with time.
	float IdleTimer = 0.f;
	float RepathTimer = 0.f;
	float CollectTimer = 0.f;
	float MeleeTimer = 0.f;
	// Counters that run down.
	float JumpTimer = 0.f;
	float InteractTimer = 0.f;
	float DiscoverTimer = 0.f;
	float DashCooldown = 0.f;
	float HookShotCooldown = 0.f;
	// What the log tells of the run: the room the step last stood in, and the kills made while
	// the auto-pilot ran.
	int32 LoggedRoom = -1;
	int32 EnemiesKilled = 0;
};
