// The engine's per-frame statistics with three performance-data consumers, and a server's poll of
// 8 listening and 8 connected loopback sockets for pending connections and data.
#include "AllocationCounter.h"
#include "ChartCreation.h"
#include "Common/TcpSocketBuilder.h"
#include "CoreMinimal.h"
#include "Engine/GameEngine.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "SocketSubsystem.h"
#include "Sockets.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
// Times two pieces of per-frame engine work: feeding frame data to registered consumers, and
// polling sockets that have nothing to deliver. The consumer adds up two fields of each frame, so
// that the engine's hand-out dominates the cost. The socket benchmark connects and accepts its
// eight pairs before the clock starts and then asks the listeners and the accepted ends for news.
class FSummingConsumer : public IPerformanceDataConsumer
{
public:
	void StartCharting() override {}
	void StopCharting() override {}
	void ProcessFrame(const FFrameData& FrameData) override { Total += FrameData.TrueDeltaSeconds + FrameData.GameThreadTimeSeconds; }
	double Total = 0.0;
};

void BM_PerformanceConsumers(benchmark::State& State)
{
	UGameEngine* Engine = NewObject<UGameEngine>();
	// The engine object is held by a local pointer alone, which garbage collection does not see;
	// the root set keeps it until the benchmark ends.
	Engine->AddToRoot();
	TSharedPtr<FSummingConsumer> Consumers[3];
	for (TSharedPtr<FSummingConsumer>& Consumer : Consumers)
	{
		Consumer = MakeShared<FSummingConsumer>();
		Engine->AddPerformanceDataConsumer(Consumer);
	}
	// An uncounted first tick keeps one-time work out of the figures.
	Engine->TickPerformanceMonitoring(1.f / 60.f);
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Engine->TickPerformanceMonitoring(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	benchmark::DoNotOptimize(Consumers[0]->Total);
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	for (TSharedPtr<FSummingConsumer>& Consumer : Consumers)
	{
		Engine->RemovePerformanceDataConsumer(Consumer);
	}
	Engine->RemoveFromRoot();
}
BENCHMARK(BM_PerformanceConsumers)->Unit(benchmark::kMicrosecond);

void BM_SocketPendingPoll(benchmark::State& State)
{
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	TArray<FSocket*> Listeners;
	TArray<FSocket*> Clients;
	TArray<FSocket*> Served;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		FSocket* Listener = FTcpSocketBuilder(TEXT("bench listener")).AsNonBlocking().BoundToAddress(FIPv4Address::InternalLoopback).Listening(8).Build();
		FSocket* Client = FTcpSocketBuilder(TEXT("bench client")).AsBlocking().Build();
		// No port was requested, so the system picks a free one, and GetPortNo reads it back for
		// the client. The null checks must come first, since Connect is called through the
		// pointer.
		if (!Listener || !Client || !Client->Connect(*FIPv4Endpoint(FIPv4Address::InternalLoopback, static_cast<uint16>(Listener->GetPortNo())).ToInternetAddr()))
		{
			State.SkipWithError("no loopback sockets");
			return;
		}
		// The listener does not block, so an Accept made too early would return nothing. Waiting
		// up to a second lets the connection arrive.
		Listener->Wait(ESocketWaitConditions::WaitForRead, 1.0);
		Listeners.Add(Listener);
		Clients.Add(Client);
		Served.Add(Listener->Accept(TEXT("bench served")));
	}
	int64 Pending = 0;
	for (auto _ : State)
	{
		for (FSocket* Listener : Listeners)
		{
			bool bPending = false;
			Listener->HasPendingConnection(bPending);
			Pending += bPending ? 1 : 0;
		}
		for (FSocket* Socket : Served)
		{
			uint32 Size = 0;
			// The clients send nothing, so this measures the empty answer. The null check passes
			// over a connection that was not accepted.
			Pending += Socket && Socket->HasPendingData(Size) ? 1 : 0;
		}
	}
	benchmark::DoNotOptimize(Pending);
	for (TArray<FSocket*>* Group : {&Served, &Clients, &Listeners})
	{
		for (FSocket* Socket : *Group)
		{
			Sockets->DestroySocket(Socket);
		}
	}
}
BENCHMARK(BM_SocketPendingPoll)->Unit(benchmark::kMicrosecond);
}
