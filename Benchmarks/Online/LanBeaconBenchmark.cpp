#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "LAN/LanBeacon.h"
#include "LAN/LanBeaconPacket.h"
#include "Net/NetworkVersion.h"
#include "OnlineSubsystemImpl.h"

#include <benchmark/benchmark.h>

/*
 * The Null subsystem's frame with a hosted session on the LAN beacon: idle (no datagram waits)
 * and the frame in which 16 queries arrive (it reads them all and sends the first answers; the
 * others go out on the next frames, outside the timing). The queries come from a bare socket
 * of the benchmark, sent and their answers drained outside the timing.
 */
namespace
{
constexpr int32 GamePort = 7777;

int32 FreeLoopbackPort()
{
	FLanBeacon Probe;
	return Probe.InitSearch() ? Probe.GetBoundPort() : 0;
}

struct FHostedSession
{
	FHostedSession()
		: BeaconPort(FreeLoopbackPort())
	{
		Subsystem.SetLanBeaconPorts(BeaconPort, 1);
		Subsystem.SetGamePortSource([] { return GamePort; });
		FOnlineSessionSettings Settings;
		Settings.NumPublicConnections = 2;
		Settings.bShouldAdvertise = true;
		Settings.Set(SETTING_MAPNAME, FString(TEXT("Arena")), EOnlineDataAdvertisementType::ViaOnlineService);
		Settings.Set(FName(TEXT("ProjectVersion")), FString(TEXT("1.0.0.0")), EOnlineDataAdvertisementType::ViaOnlineService);
		Subsystem.GetSessionInterface()->CreateSession(0, NAME_GameSession, Settings);
		Subsystem.Tick(1.f / 60.f);
	}
	int32 BeaconPort;
	FOnlineSubsystemNull Subsystem;
};

void BM_LanBeaconIdlePoll(benchmark::State& State)
{
	FHostedSession Host;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Host.Subsystem.Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LanBeaconIdlePoll)->Unit(benchmark::kMicrosecond);

void BM_LanBeaconAnswer(benchmark::State& State)
{
	FHostedSession Host;
	FLanBeacon Probe;
	Probe.InitSearch();
	TArray<uint8> Query;
	LanBeacon::WriteQuery(FNetworkVersion::GetLocalNetworkVersion(), 1, Query);
	int64 Answers = 0;
	uint8 Buffer[1500];
	for (auto _ : State)
	{
		State.PauseTiming();
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Probe.SendTo(Query.GetData(), Query.Num(), LanBeacon::LoopbackIp, Host.BeaconPort);
		}
		State.ResumeTiming();
		Host.Subsystem.Tick(1.f / 60.f);
		State.PauseTiming();
		// The answers left for the next frames, then a new second for the host's per-sender
		// limit, so that every iteration starts alike.
		for (int32 Frame = 0; Frame < 8; ++Frame)
		{
			Host.Subsystem.Tick(0.f);
		}
		int32 Bytes = 0;
		uint32 Ip = 0;
		int32 Port = 0;
		for (int32 Index = 0; Index < 64 && Probe.Receive(Buffer, sizeof(Buffer), Bytes, Ip, Port); ++Index)
		{
			++Answers;
		}
		Host.Subsystem.Tick(1.f);
		State.ResumeTiming();
	}
	State.counters["answers"] = benchmark::Counter(static_cast<double>(Answers), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LanBeaconAnswer)->Unit(benchmark::kMicrosecond);
}
