#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "LAN/LanBeacon.h"
#include "SteamStandInClient.h"

#include <benchmark/benchmark.h>

/*
 * The Steam stand-in client's frame with two peers known and nothing changing: the poll finds
 * no datagram most frames, presence goes out every two seconds (the peers' arrive as often),
 * friends are checked for their time-out. Three clients on a beacon range of the benchmark's
 * own; the measured one is ticked at 60 frames a second, the two others outside the timing.
 */
namespace
{
int32 FreePort()
{
	FLanBeacon Probe;
	return Probe.InitSearch() ? Probe.GetBoundPort() : 0;
}

FSteamStandInClient::FOptions Options(const TCHAR* Persona, int32 Port)
{
	FSteamStandInClient::FOptions Result;
	Result.Persona = Persona;
	Result.BeaconPort = Port;
	Result.BeaconPortCount = 3;
	return Result;
}

void BM_SteamStandInIdleFrame(benchmark::State& State)
{
	const int32 Port = FreePort();
	FSteamStandInClient Measured(Options(TEXT("Measured"), Port));
	FSteamStandInClient First(Options(TEXT("First"), Port));
	FSteamStandInClient Second(Options(TEXT("Second"), Port));
	Measured.Start();
	First.Start();
	Second.Start();
	Measured.SetRichPresence(TEXT("steam_display"), TEXT("#InTheArena"));
	for (int32 Frame = 0; Frame < 180; ++Frame)
	{
		for (FSteamStandInClient* Client : {&Measured, &First, &Second})
		{
			Client->Tick(1.f / 60.f);
		}
	}
	TArray<const FSteamStandInClient::FPeer*> Friends;
	Measured.GetFriends(Friends);
	if (Friends.Num() != 2)
	{
		State.SkipWithError("the two peers were not heard");
		return;
	}
	int64 Allocations = 0;
	int64 Frames = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Measured.Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
		++Frames;
		if (Frames % 30 == 0)
		{
			State.PauseTiming();
			First.Tick(0.5f);
			Second.Tick(0.5f);
			State.ResumeTiming();
		}
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Measured.GetFriends(Friends);
	State.counters["friends"] = static_cast<double>(Friends.Num());
}
BENCHMARK(BM_SteamStandInIdleFrame)->Unit(benchmark::kMicrosecond);
}
