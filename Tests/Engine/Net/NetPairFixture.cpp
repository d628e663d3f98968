/*
 * Puts a server world and a client world in one process, joins them through an in-process link and
 * moves both forward by the same fixed frame time. Setup brings up the server first, then the
 * client with a local player, and finishes by stepping until both ends of the connection have a
 * player controller. Tests then queue messages, step, and look up the client's copy of a server
 * actor through the two drivers' id caches.
 */
#include "NetPairFixture.h"

#include "Engine/GameInstance.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

void FNetPairTest::SetUp()
{
	ProcessNewlyLoadedUObjects();
	const FURL URL(nullptr, TEXT("NetMap"), TRAVEL_Absolute);
	ServerWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("NetServer")));
	ServerWorld->SetGameMode(URL);
	ServerWorld->InitializeActorsForPlay(URL);
	ServerWorld->BeginPlay();

	ClientWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("NetClient")));
	ClientGameInstance = NewObject<UGameInstance>(GetTransientPackage());
	ClientGameInstance->AddToRoot();
	ClientWorld->SetGameInstance(ClientGameInstance);
	FString Error;
	ClientGameInstance->CreateLocalPlayer(0, Error, false);
	// The link is made before the client world gets its game mode and begins play, so those steps
	// already run with the connection in place.
	Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
	ClientWorld->SetGameMode(URL);
	ClientWorld->InitializeActorsForPlay(URL);
	ClientWorld->BeginPlay();

	ASSERT_TRUE(StepUntil([&] { return ServerSidePC() != nullptr && ClientSide()->PlayerController != nullptr; }));
}

void FNetPairTest::TearDown()
{
	ClientWorld->DestroyWorld(false);
	ServerWorld->DestroyWorld(false);
	Link.Reset();
	// Setup rooted the game instance, so the collection below could not free it otherwise.
	ClientGameInstance->RemoveFromRoot();
	CollectGarbage(RF_NoFlags);
}

void FNetPairTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		ServerWorld->Tick(LEVELTICK_All, DeltaSeconds);
		ClientWorld->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

bool FNetPairTest::StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames)
{
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Predicate())
		{
			return true;
		}
		Step();
	}
	// Checked once more, so a condition met by the very last frame still counts.
	return Predicate();
}

AActor* FNetPairTest::FindClientCopy(const AActor* ServerActor) const
{
	const FNetObjectRef Ref = Link->GetServerDriver()->GetGuidCache().FindRef(ServerActor);
	return Ref.IsValid() ? Link->GetClientDriver()->GetGuidCache().FindActor(Ref.NetId) : nullptr;
}

APlayerController* FNetPairTest::ServerSidePC() const
{
	UNetConnection* Connection = ServerSide();
	return Connection ? Connection->PlayerController : nullptr;
}

void FNetPairTest::SendToClient(uint8 Kind, TArray<uint8>&& Body, bool bReliable)
{
	if (bReliable)
	{
		ServerSide()->SendReliable(Kind, MoveTemp(Body));
	}
	else
	{
		ServerSide()->SendUnreliable(Kind, MoveTemp(Body));
	}
}

void FNetPairTest::SendToServer(uint8 Kind, TArray<uint8>&& Body, bool bReliable)
{
	if (bReliable)
	{
		ClientSide()->SendReliable(Kind, MoveTemp(Body));
	}
	else
	{
		ClientSide()->SendUnreliable(Kind, MoveTemp(Body));
	}
}
