/*
 * Keeps two long-lived worlds and swaps the link between them. The constructor makes the worlds
 * and the first link; Join steps both worlds until the player and the session's actors have
 * arrived, and Leave tears down the actors, drivers and link so that the next Join starts with a
 * new one. Link is null between Leave and Join, and SessionActors lists what the current session
 * must replicate and later destroy.
 */
#include "NetFuzzPair.h"

#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/URL.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FNetFuzzPair::FNetFuzzPair(const TCHAR* ServerName, const TCHAR* ClientName)
{
	const FURL URL(nullptr, TEXT("FuzzMap"), TRAVEL_Absolute);
	ServerWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(ServerName));
	ClientWorld = UWorld::CreateWorld(EWorldType::Game, false, FName(ClientName));
	ClientGameInstance = NewObject<UGameInstance>(GetTransientPackage());
	// Rooted so that the garbage collection in every Leave cannot take it; it serves all sessions.
	ClientGameInstance->AddToRoot();
	ClientWorld->SetGameInstance(ClientGameInstance);
	FString Error;
	ClientGameInstance->CreateLocalPlayer(0, Error, false);
	// The client world must know it is a client before it picks its game mode.
	Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
	for (UWorld* World : {ServerWorld, ClientWorld})
	{
		World->SetGameMode(URL);
		World->InitializeActorsForPlay(URL);
		World->BeginPlay();
	}
}

void FNetFuzzPair::Join(TFunction<void(APlayerController& ServerSidePC)> SpawnSession, FCapture Capture)
{
	// The first Join uses the constructor's link; after Leave has reset it, a new one is made
	// here.
	if (!Link.IsValid())
	{
		Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
	}
	if (ServerClientSlots > 0)
	{
		Link->GetServerDriver()->MaxClientConnections = ServerClientSlots;
	}
	// Installed before the first Step, so a capture also sees the packets that open the
	// connection.
	Link->DropFilter = MoveTemp(Capture);
	bool bSpawned = false;
	// At most 240 frames of 1/60 s, or 4 simulated seconds. bSpawned is part of the condition
	// because HasClientCopies is true for an empty SessionActors, which would end the loop before
	// SpawnSession had run.
	for (int32 Frame = 0; Frame < 240 && !(bSpawned && IsJoined() && HasClientCopies()); ++Frame)
	{
		Step();
		UNetConnection* Server = ServerSide();
		if (!bSpawned && Server != nullptr && Server->PlayerController != nullptr)
		{
			if (SpawnSession)
			{
				SpawnSession(*Server->PlayerController);
			}
			bSpawned = true;
		}
	}
	if (!IsJoined() || !HasClientCopies())
	{
		__builtin_trap();
	}
}

bool FNetFuzzPair::HasClientCopies() const
{
	for (const TWeakObjectPtr<AActor>& Actor : SessionActors)
	{
		if (FindClientCopy(Actor.Get()) == nullptr)
		{
			return false;
		}
	}
	return true;
}

void FNetFuzzPair::Leave()
{
	for (const TWeakObjectPtr<AActor>& Actor : SessionActors)
	{
		// An actor may have been destroyed during the session, as a seed recording does with its
		// unowned one; its weak pointer is then invalid and is skipped.
		if (Actor.IsValid())
		{
			Actor->Destroy();
		}
	}
	SessionActors.Reset();
	if (Link.IsValid())
	{
		// Cleared before the shutdown, so packets sent while closing no longer reach the callback.
		Link->DropFilter = nullptr;
		// The server's shutdown logs the player out and destroys its controller.
		for (UNetDriver* Driver : {Link->GetServerDriver(), Link->GetClientDriver()})
		{
			if (Driver != nullptr)
			{
				Driver->Shutdown();
			}
		}
	}
	// The client's copies of the server's actors went with its connection.
	Link.Reset();
	// Runs last, once the actors are destroyed and the drivers and link released, so that what
	// they held can be reclaimed.
	CollectGarbage(RF_NoFlags);
}

void FNetFuzzPair::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		ServerWorld->Tick(LEVELTICK_All, 1.f / 60.f);
		ClientWorld->Tick(LEVELTICK_All, 1.f / 60.f);
	}
}

bool FNetFuzzPair::IsJoined() const
{
	const UNetConnection* Server = ServerSide();
	const UNetConnection* Client = ClientSide();
	// Open connections are not enough: both ends must also have their player controller, which
	// arrives some frames later.
	return Server && Client && !Server->IsClosed() && !Client->IsClosed() && Server->PlayerController && Client->PlayerController;
}

AActor* FNetFuzzPair::SpawnSessionActor(UClass* Class, AActor* Owner)
{
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	AActor* Actor = ServerWorld->SpawnActor(Class, nullptr, nullptr, Params);
	SessionActors.Add(Actor);
	return Actor;
}

AActor* FNetFuzzPair::FindClientCopy(const AActor* ServerActor) const
{
	// The two worlds share no pointers, so the match goes through the network id: the server's
	// cache turns the actor into an id and the client's cache turns that id into its copy. Link
	// must be set; an actor without an id yet gives null.
	const FNetObjectRef Ref = Link->GetServerDriver()->GetGuidCache().FindRef(ServerActor);
	return Ref.IsValid() ? Link->GetClientDriver()->GetGuidCache().FindActor(Ref.NetId) : nullptr;
}

UNetConnection* FNetFuzzPair::ServerSide() const
{
	return Link.IsValid() ? Link->GetServerSideConnection() : nullptr;
}

UNetConnection* FNetFuzzPair::ClientSide() const
{
	return Link.IsValid() ? Link->GetClientSideConnection() : nullptr;
}
