// The automation's per-request and per-frame costs: answering GetSceneInfo, searching 5,000
// actors by name, and a frame of two connected pairs with nothing to read.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/GetActorsContaining.h"
#include "Game/Automation/GetSystemInfo.h"
#include "Game/Automation/QPAConnection.h"
#include "Game/Automation/QPAConnectionManager.h"
#include "Game/Automation/QPAConnections.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// World and automation actor for one benchmark, built before its timed loop. Where a connection
// manager is initialised with the actor, this object is declared first, so it is destroyed last
// and the actor outlives the manager.
struct FAutomationWorld
{
	FAutomationWorld()
	{
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AutomationBench"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		Actor = World->SpawnActor<AVQEAutomationActor>();
		Actor->CreateDebugCommandManager();
	}
	// The collection must follow DestroyWorld, which takes the world off the root set; only then
	// are the world and its actors freed, so 5,000 crates do not weigh on the next benchmark.
	~FAutomationWorld()
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}
	UWorld* World = nullptr;
	AVQEAutomationActor* Actor = nullptr;
};

// The port is left at zero in the bind, so the system picks a free one and getsockname reads it
// back. The socket is closed again so that the manager can listen on that port.
int32 FreePort()
{
	const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in Address = {};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t Length = sizeof(Address);
	::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
	::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
	::close(Socket);
	return ntohs(Address.sin_port);
}

// A blocking connect on loopback returns once the listening socket's backlog takes it, with no
// accept needed. One thread can thus connect the tools first and tick the manager afterwards. The
// result is -1 on failure; otherwise the caller closes the descriptor.
int ConnectTool(int32 Port)
{
	const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in Address = {};
	Address.sin_family = AF_INET;
	Address.sin_port = htons(static_cast<uint16>(Port));
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	return ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0 ? Socket : -1;
}

void BM_ProcessGetSceneInfo(benchmark::State& State)
{
	FAutomationWorld Setup;
	UGetSystemInfo* Command = NewObject<UGetSystemInfo>(Setup.Actor);
	Command->RegisterComponent();
	DebugCommandsManager* Commands = Setup.Actor->GetDebugCommandManager();
	const FString Request = TEXT(R"({"Header":{"Version":1,"InstanceId":"bench","ThreadId":7},"Body":{"Command":"getsceneinfo"}})");
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Commands->ProcessCommand(Request));
	}
}
BENCHMARK(BM_ProcessGetSceneInfo)->Unit(benchmark::kMicrosecond);

void BM_GetActorsContaining(benchmark::State& State)
{
	FAutomationWorld Setup;
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(*FString::Printf(TEXT("BenchCrate_%d"), Index));
		Setup.World->SpawnActor<AActor>(Parameters);
	}
	QPAConnectionManager Manager(TEXT("Bench"));
	Manager.Initialise(Setup.Actor);
	UGetActorsContaining* Command = NewObject<UGetActorsContaining>(Setup.Actor);
	TSharedPtr<FJsonObject> Request = MakeShared<FJsonObject>();
	// If case is ignored, this matches 49, 490 to 499 and 4900 to 4999, so 111 of the 5,000 names.
	Request->SetStringField(TEXT("Contains"), TEXT("crate_49"));
	int64 Found = 0;
	for (auto _ : State)
	{
		TSharedPtr<FJsonObject> Reply = MakeShared<FJsonObject>();
		Command->Action(&Manager, Request, Reply);
		Found = Reply->GetArrayField(TEXT("Actors")).Num();
	}
	State.counters["found"] = static_cast<double>(Found);
}
BENCHMARK(BM_GetActorsContaining)->Unit(benchmark::kMillisecond);

void BM_AutomationIdleFrame(benchmark::State& State)
{
	FAutomationWorld Setup;
	QPAConnectionManager Manager(TEXT("Bench"));
	Manager.Initialise(Setup.Actor);
	const int32 Ports[4] = {FreePort(), FreePort(), FreePort(), FreePort()};
	Manager.Connect(TEXT("Brantor"), Ports[1], Ports[0]);
	Manager.Connect(TEXT("Mivvel"), Ports[3], Ports[2]);
	int Tools[4] = {-1, -1, -1, -1};
	// Listening after a second; the tools connect and the pairs reach their working state.
	for (int32 Frame = 0; Frame < 61; ++Frame)
	{
		// 61 steps of 1/60 make about 1.017 seconds; 60 steps could end just short of the second
		// through rounding.
		Manager.Tick(1.f / 60.f);
	}
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Tools[Index] = ConnectTool(Ports[Index]);
	}
	for (int32 Frame = 0; Frame < 130; ++Frame)
	{
		Manager.Tick(1.f / 60.f);
	}
	// Only the pair connected last is checked. There is no return after the error: the timed loop
	// then runs no iteration, and the sockets opened above still get closed below.
	if (Manager.FindPair(TEXT("Mivvel"))->GetStreamingConnection()->GetState() != SocketWait)
	{
		State.SkipWithError("the pairs did not connect");
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		// Counting restarts each frame and the sum is divided by the iterations, so the set-up's
		// allocations stay out.
		AllocationCounter::Start();
		Manager.Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	for (const int Tool : Tools)
	{
		if (Tool >= 0)
		{
			::close(Tool);
		}
	}
}
BENCHMARK(BM_AutomationIdleFrame)->Unit(benchmark::kMicrosecond);
}
