/*
 * Runs a server world and a client world in one process, joined by an in-process link, so that a
 * test can step both and look at either side. SetUp makes the game instances, the worlds and the
 * link, begins play on the server and then on the client, and can step until the client has
 * joined. Each step ticks the server first and then the client, by the same fixed delta. TearDown
 * takes everything apart in an order that keeps the link alive until both worlds are gone.
 */
#include "Net/NetPairTest.h"

#include "Private/MapFileLoader.h"
#include "Private/Net/NetPacketArchive.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Net/RepLayout.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

void FNetPairTest::SetUp()
{
	ProcessNewlyLoadedUObjects();
	ConfigureNetPair(Options);
	DeltaSeconds = Options.DeltaSeconds;
	if (GEngine == nullptr)
	{
		// OwnEngine stays null when an engine already exists, so TearDown removes only an engine
		// made here.
		OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
		OwnEngine->AddToRoot();
		GEngine = OwnEngine;
	}

	FString URLText = Options.MapName;
	if (Options.GameModeClass.Get() != nullptr)
	{
		// A map "Arena" and a class path "/Script/Game.Mode" give "Arena?game=/Script/Game.Mode".
		// URLOptions is appended as it stands, so it has to bring its own "?".
		URLText += FString(TEXT("?game=")) + Options.GameModeClass.Get()->GetPathName();
	}
	URLText += Options.URLOptions;
	const FURL URL(nullptr, *URLText, TRAVEL_Absolute);

	// The condition is the whole || expression: the server gets a game instance for a local player
	// or for a requested class, and otherwise none.
	ServerGameInstance = Options.bServerHasLocalPlayer || Options.ServerGameInstanceClass.Get() != nullptr ? CreateGameInstance(Options.ServerGameInstanceClass) : nullptr;
	ClientGameInstance = CreateGameInstance(Options.ClientGameInstanceClass);
	ServerWorld = CreatePeerWorld(TEXT("NetServer"), ServerGameInstance);
	ClientWorld = CreatePeerWorld(TEXT("NetClient"), ClientGameInstance);
	// Both worlds know their net mode before any actor of the map exists.
	if (BeforePeerTick)
	{
		// The hook's argument is true for the server's side and false for the client's, as in
		// Step.
		BeforePeerTick(false);
	}
	Link = FInProcessNetLink::Connect(ServerWorld, ClientWorld);
	if (!Options.MapText.IsEmpty())
	{
		for (UWorld* World : {ServerWorld, ClientWorld})
		{
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, Options.MapText, Options.MapName));
		}
	}

	ServerWorld->URL = URL;
	ServerWorld->SetGameMode(URL);
	// Has to come after SetGameMode, which provides the game mode, and before
	// InitializeActorsForPlay, which may still spawn the game state from GameStateClass.
	ReplaceGameState();
	ServerWorld->InitializeActorsForPlay(URL);
	if (Options.bServerHasLocalPlayer)
	{
		FString Error;
		// ServerGameInstance is set here, as bServerHasLocalPlayer alone is enough for it to be
		// made above.
		ULocalPlayer* Host = ServerGameInstance->GetFirstGamePlayer();
		ASSERT_NE(Host->SpawnPlayActor(URL.ToString(true), Error, ServerWorld), nullptr) << *Error;
	}
	ServerWorld->BeginPlay();

	const FURL ClientURL(nullptr, *Options.MapName, TRAVEL_Absolute);
	ClientWorld->URL = ClientURL;
	ClientWorld->SetGameMode(ClientURL);
	ClientWorld->InitializeActorsForPlay(ClientURL);
	ClientWorld->BeginPlay();

	if (Options.bJoinInSetUp)
	{
		ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	}
}

UGameInstance* FNetPairTest::CreateGameInstance(TSubclassOf<UGameInstance> Class)
{
	UGameInstance* GameInstance = NewObject<UGameInstance>(GEngine, Class.Get() ? Class.Get() : UGameInstance::StaticClass());
	// Rooted so that garbage collection during a test leaves it alone; TearDown takes it out of
	// the root set again.
	GameInstance->AddToRoot();
	GameInstance->InitializeStandalone();
	// A player is added only if initialisation has not already made one.
	if (GameInstance->GetFirstGamePlayer() == nullptr)
	{
		FString Error;
		GameInstance->CreateLocalPlayer(0, Error, false);
	}
	return GameInstance;
}

UWorld* FNetPairTest::CreatePeerWorld(const TCHAR* Name, UGameInstance* GameInstance)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(Name));
	if (GameInstance != nullptr)
	{
		World->SetGameInstance(GameInstance);
		if (FWorldContext* Context = GameInstance->GetWorldContext())
		{
			Context->SetCurrentWorld(World);
		}
	}
	return World;
}

void FNetPairTest::ReplaceGameState()
{
	AGameModeBase* GameMode = ServerWorld->GetAuthGameMode();
	UClass* Wanted = Options.GameStateClass.Get();
	// The classes are compared exactly, so a game state of a subclass of Wanted is still replaced.
	if (GameMode == nullptr || Wanted == nullptr || (GameMode->GameState != nullptr && GameMode->GameState->GetClass() == Wanted))
	{
		return;
	}
	// The game mode's initialisation waits for InitializeActorsForPlay: it spawns the wanted class.
	if (!GameMode->HasActorBegunPlay() && GameMode->GameState == nullptr)
	{
		GameMode->GameStateClass = Wanted;
		return;
	}
	// The game mode spawned its own class's game state; swap it before anything saw it.
	if (GameMode->GameState != nullptr)
	{
		GameMode->GameState->Destroy();
	}
	GameMode->GameStateClass = Wanted;
	FActorSpawnParameters Params;
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	GameMode->GameState = ServerWorld->SpawnActor<AGameStateBase>(Wanted, Params);
	// The game state was spawned by hand, so the links between it, the world and the game mode are
	// set by hand too, before InitGameState runs.
	ServerWorld->SetGameState(GameMode->GameState);
	if (GameMode->GameState != nullptr)
	{
		GameMode->GameState->AuthorityGameMode = GameMode;
	}
	GameMode->InitGameState();
}

// GoogleTest calls this even when an assertion stopped SetUp halfway, hence the null checks.
void FNetPairTest::TearDown()
{
	// A test's drop filter often captures the test body's locals by reference, and the body's
	// frame is gone by now; closing the connections below still sends their goodbyes through it.
	if (Link.IsValid())
	{
		Link->DropFilter = nullptr;
	}
	for (UGameInstance* GameInstance : {ClientGameInstance, ServerGameInstance})
	{
		if (GameInstance != nullptr)
		{
			GameInstance->Shutdown();
		}
	}
	for (UWorld* World : {ClientWorld, ServerWorld})
	{
		if (World != nullptr)
		{
			World->DestroyWorld(false);
			if (GEngine != nullptr)
			{
				GEngine->DestroyWorldContext(World);
			}
		}
	}
	// Released only after both worlds are destroyed, since their connections still use it while
	// they close.
	Link.Reset();
	for (UGameInstance* GameInstance : {ClientGameInstance, ServerGameInstance})
	{
		if (GameInstance != nullptr)
		{
			GameInstance->RemoveFromRoot();
		}
	}
	ClientGameInstance = ServerGameInstance = nullptr;
	ClientWorld = ServerWorld = nullptr;
	if (OwnEngine != nullptr)
	{
		// An engine that someone else has put into GEngine since SetUp stays there.
		if (GEngine == OwnEngine)
		{
			GEngine = nullptr;
		}
		OwnEngine->RemoveFromRoot();
		OwnEngine = nullptr;
	}
	// Comes last, when the objects made in SetUp are no longer rooted, so that they can be
	// collected before the next test.
	CollectGarbage(RF_NoFlags);
}

void FNetPairTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		if (BeforePeerTick)
		{
			BeforePeerTick(true);
		}
		ServerWorld->Tick(LEVELTICK_All, DeltaSeconds);
		if (BeforePeerTick)
		{
			BeforePeerTick(false);
		}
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
	// Looks once more after the last step: with MaxFrames 1 the predicate is tried before and
	// after that single step.
	return Predicate();
}

void FNetPairTest::AdvanceTime(float Seconds)
{
	const double Target = ServerWorld->GetTimeSeconds() + Seconds;
	// Tolerates the float rounding of summed frame deltas.
	const int32 MaxFrames = static_cast<int32>(std::ceil(Seconds / DeltaSeconds)) + 2;
	// One second at a delta of 0.25 allows ceil(4) + 2 = 6 frames, but the loop ends after 4 if
	// each adds its full delta to server time. The cap also ends it when server time stands still.
	for (int32 Frame = 0; Frame < MaxFrames && ServerWorld->GetTimeSeconds() < Target - 1.0e-6; ++Frame)
	{
		Step();
	}
}

bool FNetPairTest::IsJoined() const
{
	return ServerSidePC() != nullptr && ClientSide() != nullptr && ClientSide()->PlayerController != nullptr;
}

AActor* FNetPairTest::FindClientCopy(const AActor* ServerActor) const
{
	// Both drivers know an actor by the same NetId, so the id from the server's cache finds the
	// client's own copy. The result is null while the server has no valid reference for the actor.
	const FNetObjectRef Ref = Link->GetServerDriver()->GetGuidCache().FindRef(ServerActor);
	return Ref.IsValid() ? Link->GetClientDriver()->GetGuidCache().FindActor(Ref.NetId) : nullptr;
}

APlayerController* FNetPairTest::ServerSidePC() const
{
	UNetConnection* Connection = ServerSide();
	return Connection ? Connection->PlayerController : nullptr;
}

APlayerController* FNetPairTest::ClientPC() const
{
	UNetConnection* Connection = ClientSide();
	return Connection ? Connection->PlayerController : nullptr;
}

APlayerController* FNetPairTest::HostPC() const
{
	ULocalPlayer* Host = ServerGameInstance ? ServerGameInstance->GetFirstGamePlayer() : nullptr;
	return Host ? Host->PlayerController : nullptr;
}

// The connection must already exist. Body is moved on, so the caller should not count on its
// contents afterwards.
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

TArray<uint8> FNetPairTest::ForgeCall(const UObject* Target, const TCHAR* FunctionName, TFunctionRef<void(FNetPacketWriter&)> WriteParams) const
{
	const UFunction* Function = Target->GetClass()->FindFunctionByName(FName(FunctionName));
	// These are EXPECT checks because a failed ASSERT returns without a value, which a function
	// with a result can't do.
	EXPECT_NE(Function, nullptr) << FunctionName;
	const FNetObjectRef Ref = Link->GetServerDriver()->GetGuidCache().FindRef(Target);
	EXPECT_TRUE(Ref.IsValid()) << *Target->GetName() << " is not a network object";
	FNetPacketWriter Writer;
	// The call starts with a 32-bit NetId, a 16-bit SubId and a 16-bit function index, in this
	// order, and WriteParams appends the arguments.
	Writer.WriteUInt32(Ref.NetId);
	Writer.WriteUInt16(Ref.SubId);
	Writer.WriteUInt16(static_cast<uint16>(FRepLayout::Get(Target->GetClass()).GetRemoteFunctionIndex(Function)));
	WriteParams(Writer);
	// Bytes is a member of Writer, so returning it without MoveTemp would copy the array.
	return MoveTemp(Writer.Bytes);
}
