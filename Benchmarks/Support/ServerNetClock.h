#pragma once

// Times a listen server's net driver inside its world's frame. The drivers receive and send in
// the world's post-actor-tick broadcast, and native multicasts run the newest binding first: a
// binding made before the drivers' runs after them (the span's end), one made after them runs
// before them (its start). Header only, like the other scene helpers.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "HAL/PlatformTime.h"

class FServerNetClock
{
public:
	FServerNetClock() = default;
	~FServerNetClock() { Unbind(); }

	FServerNetClock(const FServerNetClock&) = delete;
	FServerNetClock& operator=(const FServerNetClock&) = delete;

	// Before the net link makes the drivers.
	void BindEnd(UWorld* InServerWorld)
	{
		ServerWorld = InServerWorld;
		EndHandle = FWorldDelegates::OnWorldPostActorTick.AddLambda([this](UWorld* World, ELevelTick, float) {
			if (World == ServerWorld && Start > 0.0)
			{
				Seconds += FPlatformTime::Seconds() - Start;
				Start = 0.0;
			}
		});
	}

	// Once the drivers are bound.
	void BindStart()
	{
		StartHandle = FWorldDelegates::OnWorldPostActorTick.AddLambda([this](UWorld* World, ELevelTick, float) {
			if (World == ServerWorld)
			{
				Start = FPlatformTime::Seconds();
			}
		});
	}

	void Unbind()
	{
		FWorldDelegates::OnWorldPostActorTick.Remove(StartHandle);
		FWorldDelegates::OnWorldPostActorTick.Remove(EndHandle);
		StartHandle.Reset();
		EndHandle.Reset();
	}

	// Before the server world's tick: what the driver takes of that frame starts from nothing.
	void ResetFrame() { Seconds = 0.0; }
	double FrameSeconds() const { return Seconds; }

private:
	UWorld* ServerWorld = nullptr;
	FDelegateHandle StartHandle;
	FDelegateHandle EndHandle;
	double Start = 0.0;
	double Seconds = 0.0;
};
