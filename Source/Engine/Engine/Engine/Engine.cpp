/*
 * Runs worlds through their contexts, each tying a world to its game instance, its requested
 * travel and a join in progress. Travel takes two steps: a request only stores a URL in the
 * context, and TickWorldTravel later passes it to Browse, which loads a local map at once or
 * starts a pending net game. TickPendingNetGame carries that join until the server's map can be
 * loaded. A client that loses its host is, by default, sent back through the same stored travel.
 * Console commands, on-screen messages and timed garbage collection are handled here too.
 */
#include "Engine/Engine.h"
#include "GameFramework/GameUserSettings.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Private/MapFileLoader.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Engine/GameMapsSettings.h"
#include "GameFramework/OnlineSession.h"
#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "Misc/CommandLine.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "UObject/Package.h"

#include <chrono>
#include <random>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

UEngine* GEngine = nullptr;

namespace
{
	float GTimeBetweenPurgingPendingKillObjects = 60.f;
	// Bound by reference: a value set at the console counts from the next
	// ConditionalCollectGarbage call.
	FAutoConsoleVariableRef CVarTimeBetweenPurgingPendingKillObjects(
		TEXT("gc.TimeBetweenPurgingPendingKillObjects"),
		GTimeBetweenPurgingPendingKillObjects,
		TEXT("Time in seconds (game time) we should wait between purging object references to objects that are pending kill."),
		ECVF_Default);
}

UEngine::UEngine() = default;

namespace
{
	// Clock, process id and the system's entropy: two runs started in the same second still differ.
	uint32 MakeVaryingRandSeed()
	{
		std::random_device Device;
		const uint64 Clock = static_cast<uint64>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
		// Both halves of the clock are folded in. The process id is shifted by 16 so that its low
		// bits, which differ most between runs, change the upper half of the seed.
		return Device() ^ static_cast<uint32>(Clock) ^ static_cast<uint32>(Clock >> 32) ^ (static_cast<uint32>(getpid()) << 16);
	}
}

void UEngine::Init()
{
	// The process-wide generators start at fixed values; an engine seeds them once so that each run
	// draws other "random" numbers. "-FIXEDSEED" keeps them at 0 and "-seed=N" starts both at N,
	// for reproducible runs.
	int32 Seed = 0;
	// With FIXEDSEED present the second test is not evaluated, so Seed stays 0 even if "seed=" is
	// given as well.
	if (FParse::Param(FCommandLine::Get(), TEXT("FIXEDSEED")) || FParse::Value(FCommandLine::Get(), TEXT("seed="), Seed))
	{
		FMath::RandInit(Seed);
		FMath::SRandInit(Seed);
		return;
	}
	// Drawn separately, so the two generators do not start from one shared seed.
	FMath::RandInit(static_cast<int32>(MakeVaryingRandSeed()));
	FMath::SRandInit(static_cast<int32>(MakeVaryingRandSeed()));
}

void UEngine::PreExit()
{
	// ShutdownWorld itself leaves the context in the list. Walking backwards keeps the remaining
	// indexes valid should ending play remove the entry at hand.
	for (int32 Index = WorldList.Num() - 1; Index >= 0; --Index)
	{
		ShutdownWorld(WorldList[Index], EEndPlayReason::Quit);
	}
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	UWorld* World = Object != nullptr ? Object->GetWorld() : nullptr;
	if (World == nullptr)
	{
		switch (ErrorMode)
		{
		case EGetWorldErrorMode::LogAndReturnNull:
			UE_LOG(LogEngine, Warning, TEXT("No world was found for object (%s)"), Object != nullptr ? *Object->GetPathName() : TEXT("None"));
			break;
		case EGetWorldErrorMode::Assert:
			// Where checks are compiled out this does not stop, and the caller gets null as in the
			// other modes.
			checkf(false, TEXT("No world was found for object (%s)"), Object != nullptr ? *Object->GetPathName() : TEXT("None"));
			break;
		case EGetWorldErrorMode::ReturnNull:
			break;
		}
	}
	return World;
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	// The list holds the context by pointer, so the returned reference survives later additions;
	// it ends when DestroyWorldContext removes the entry. The handle's number goes up with each
	// context, so a destroyed context's name is not given out again.
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	Context->ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextWorldContextHandle++));
	WorldList.Add(Context);
	return *Context;
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].World() == InWorld)
		{
			WorldList.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	// Reuses the const search. Casting the const away is legitimate because this overload runs on
	// a non-const engine, which owns the contexts.
	return const_cast<FWorldContext*>(static_cast<const UEngine*>(this)->GetWorldContextFromWorld(InWorld));
}

const FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld) const
{
	for (const FWorldContext& Context : WorldList)
	{
		if (Context.World() == InWorld)
		{
			return &Context;
		}
	}
	return nullptr;
}

FWorldContext& UEngine::GetWorldContextFromWorldChecked(const UWorld* InWorld)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	// For callers to whom a world without a context is a programming error; others use the plain
	// lookup and test for null.
	check(Context != nullptr);
	return *Context;
}

APlayerController* UEngine::GetFirstLocalPlayerController(const UWorld* InWorld)
{
	if (InWorld == nullptr)
	{
		return nullptr;
	}
	for (FConstPlayerControllerIterator It = InWorld->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		// A server's list also holds the controllers of remote players, so being first in it is
		// not enough.
		if (Controller != nullptr && Controller->IsLocalController())
		{
			return Controller;
		}
	}
	return nullptr;
}

ULocalPlayer* UEngine::GetFirstGamePlayer(UWorld* InWorld)
{
	UGameInstance* GameInstance = InWorld != nullptr ? InWorld->GetGameInstance() : nullptr;
	return GameInstance != nullptr ? GameInstance->GetFirstGamePlayer() : nullptr;
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	FScreenMessageString Message;
	Message.Key = Key;
	Message.ScreenMessage = DebugMessage;
	Message.DisplayColor = DisplayColor;
	Message.TimeToDisplay = TimeToDisplay;
	Message.TextScale = TextScale;
	AddScreenMessage(Message);
}

void UEngine::AddWorldOnScreenDebugMessage(UWorld* InWorld, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage)
{
	FScreenMessageString Message;
	Message.ScreenMessage = DebugMessage;
	Message.DisplayColor = DisplayColor;
	Message.TimeToDisplay = TimeToDisplay;
	Message.World = InWorld;
	AddScreenMessage(Message);
}

void UEngine::AddScreenMessage(const FScreenMessageString& Message)
{
	// The engine draws these; a headless run keeps them out of its log unless asked (many are
	// shown anew every frame), and records them for tests.
	UE_LOG(LogEngine, Verbose, TEXT("%s"), *Message.ScreenMessage);
	// Records every call, including those that replace a shown message: key 5 added twice leaves
	// two entries here and one in ScreenMessages.
	AddedScreenMessages.Add(Message);
	// The key uint64(-1) means "no key": such messages are appended and never replace one another.
	// Any other key identifies one shown message.
	if (Message.Key != uint64(-1))
	{
		for (FScreenMessageString& Shown : ScreenMessages)
		{
			if (Shown.Key == Message.Key)
			{
				// The whole entry is overwritten, display time included, so repeating a keyed
				// message keeps it up at its old place in the list.
				Shown = Message;
				return;
			}
		}
	}
	ScreenMessages.Add(Message);
}

void UEngine::ClearOnScreenDebugMessages()
{
	ScreenMessages.Reset();
	AddedScreenMessages.Empty();
}

void UEngine::TickOnScreenDebugMessages(float DeltaSeconds)
{
	for (FScreenMessageString& Message : ScreenMessages)
	{
		// Time is added before the test below. A message with 2 seconds, ticked at 0.5, goes on
		// the fourth tick; one with 0 seconds goes on the first tick after it was added.
		Message.CurrentTimeDisplayed += DeltaSeconds;
	}
	// A message is shown in the frame it was added; it goes once its time has been shown.
	ScreenMessages.RemoveAll([](const FScreenMessageString& Message) { return Message.CurrentTimeDisplayed >= Message.TimeToDisplay; });
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	// Key -1 widens to uint64(-1), the "no key" value in AddScreenMessage, while 7 stays 7.
	AddOnScreenDebugMessage(static_cast<uint64>(static_cast<int64>(Key)), TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
}

// Tries the built-in words, then exec functions, then the console manager. True means the command
// was dealt with, which includes an empty line and a built-in word lacking its argument.
bool UEngine::Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
	const FString Command = FString(Cmd).TrimStartAndEnd();
	if (Command.IsEmpty())
	{
		return true;
	}
	// Points into Command, which must therefore outlive it. FParse::Command moves it past a word
	// only on a match, so a failed test leaves it at the start for the next.
	const TCHAR* Stream = *Command;
	if (FParse::Command(&Stream, TEXT("quit")) || FParse::Command(&Stream, TEXT("exit")))
	{
		FPlatformMisc::RequestExit(false);
		return true;
	}
	if (FParse::Command(&Stream, TEXT("stat")))
	{
		FString StatName;
		if (!FParse::Token(Stream, StatName, false) || StatName.IsEmpty())
		{
			Ar.Log(TEXT("stat: which stat?"));
			return true;
		}
		const FName Name(*StatName.ToLower());
		// The command toggles: "stat FPS" shows the entry and a following "stat fps" hides it,
		// since names are lowered first.
		const bool bShown = !ShownStats.Contains(Name);
		if (bShown)
		{
			ShownStats.Add(Name);
		}
		else
		{
			ShownStats.Remove(Name);
		}
		UE_LOG(LogEngine, Log, TEXT("Stat %s %s"), *Name.ToString(), bShown ? TEXT("shown") : TEXT("hidden"));
		return true;
	}

	// "open <URL>": the player leaves for that map (options after "?"), as typed at the console.
	if (FParse::Command(&Stream, TEXT("open")))
	{
		const FString URL = FString(Stream).TrimStartAndEnd();
		if (URL.IsEmpty())
		{
			Ar.Log(TEXT("open: which map?"));
			return true;
		}
		// Only stores the request. The map changes in TickWorldTravel, not while this command is
		// still running in the world it would destroy.
		SetClientTravel(InWorld, *URL, TRAVEL_Absolute);
		return true;
	}

	// Exec functions first, so the console manager reports a name nobody knows.
	if (InWorld != nullptr)
	{
		// The console is the local player's: whichever controller has it now (the debug camera's
		// while that flies), else the first one.
		const ULocalPlayer* LocalPlayer = InWorld->GetFirstLocalPlayerFromController();
		APlayerController* PlayerController = LocalPlayer != nullptr && LocalPlayer->PlayerController != nullptr ? LocalPlayer->PlayerController : InWorld->GetFirstPlayerController();
		// The order decides who gets a name that several of these define. Entries can be null, as
		// the game mode is on a client, and the loop skips them.
		UObject* Executors[] = {
			PlayerController,
			PlayerController != nullptr ? PlayerController->CheatManager : nullptr,
			InWorld->GetAuthGameMode(),
			InWorld->GetGameInstance(),
		};
		for (UObject* Executor : Executors)
		{
			if (Executor != nullptr && Executor->CallFunctionByNameWithArguments(*Command, Ar, nullptr))
			{
				return true;
			}
		}
	}
	return IConsoleManager::Get().ProcessUserConsoleInput(*Command, Ar, InWorld);
}

void UEngine::SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	if (Context == nullptr)
	{
		UE_LOG(LogEngine, Warning, TEXT("Travel to %s ignored: the world has no context"), NextURL);
		return;
	}
	// One request is kept per context: a second one before the next TickWorldTravel replaces the
	// first.
	Context->TravelURL = NextURL;
	Context->TravelType = static_cast<uint8>(InTravelType);
}

void UEngine::TickWorldTravel(FWorldContext& WorldContext)
{
	if (WorldContext.TravelURL.IsEmpty())
	{
		return;
	}
	const FString TravelURL = WorldContext.TravelURL;
	const ETravelType TravelType = static_cast<ETravelType>(WorldContext.TravelType);
	// Cleared before browsing, not after. Loading a map runs game code that may request the next
	// travel, and clearing later would wipe that request; a URL that fails is also not retried
	// every tick.
	WorldContext.TravelURL.Empty();

	FString Error;
	// The last opened URL is the base against which a relative travel is resolved.
	const FURL NewURL(&WorldContext.LastURL, *TravelURL, TravelType);
	if (Browse(WorldContext, NewURL, Error) == EBrowseReturnVal::Failure)
	{
		UE_LOG(LogEngine, Error, TEXT("Travel to %s failed: %s"), *TravelURL, *Error);
	}
}

// Moves a join forward by one step per tick: a failed one is cancelled, one not yet welcomed
// waits, one held by the game waits too, and otherwise the server's map is loaded and the join
// completed.
void UEngine::TickPendingNetGame(FWorldContext& WorldContext, float DeltaSeconds)
{
	UPendingNetGame* Pending = WorldContext.PendingNetGame;
	if (Pending == nullptr)
	{
		return;
	}
	Pending->Tick(DeltaSeconds);
	// Compares the pointer without reading through it, because a cancel during Tick has already
	// taken the object off the root set.
	if (WorldContext.PendingNetGame != Pending)
	{
		// The failure's handling cancelled it.
		return;
	}
	if (Pending->bFailed)
	{
		UE_LOG(LogEngine, Error, TEXT("Joining %s failed: %s"), *Pending->URL.Host, *Pending->ConnectionError);
		CancelPending(WorldContext);
		return;
	}
	if (!Pending->bWelcomed)
	{
		return;
	}
	UGameInstance* GameInstance = WorldContext.OwningGameInstance;
	if (GameInstance != nullptr && GameInstance->DelayPendingNetGameTravel())
	{
		// The game is asked again on each tick; the flag keeps the message to the first one.
		if (!Pending->bTravelHeld)
		{
			UE_LOG(LogEngine, Log, TEXT("Travel to %s held by the game"), *Pending->WelcomedMap);
		}
		Pending->bTravelHeld = true;
		return;
	}
	FString Error;
	// Host, port and options stay those of the join; only the map is replaced by the one the
	// server named.
	FURL MapURL = Pending->URL;
	MapURL.Map = Pending->WelcomedMap;
	if (LoadMap(WorldContext, MapURL, Error))
	{
		// The server is told to let the player in only once the map is loaded and its world has
		// begun play.
		Pending->Join();
	}
	else
	{
		UE_LOG(LogEngine, Error, TEXT("Could not open the server's map %s: %s"), *MapURL.Map, *Error);
	}
	// Has to stay set until LoadMap returns, since LoadMap uses it to attach the connection to the
	// new world and to skip listening.
	WorldContext.PendingNetGame = nullptr;
	Pending->RemoveFromRoot();
}

FWorldContext* UEngine::FindNetContext(UWorld* World, const UNetDriver* NetDriver)
{
	if (World != nullptr)
	{
		// A world decides alone. Without one, the driver is looked for among the joins in
		// progress, whose connection does not belong to a world yet.
		return GetWorldContextFromWorld(World);
	}
	for (FWorldContext& Context : WorldList)
	{
		if (NetDriver != nullptr && Context.PendingNetGame != nullptr && Context.PendingNetGame->NetDriver == NetDriver)
		{
			return &Context;
		}
	}
	return nullptr;
}

void UEngine::HandleNetworkFailure(UWorld* World, UNetDriver* NetDriver, ENetworkFailure::Type FailureType, const FString& ErrorString)
{
	// Connections that break while the engine, world or driver is already closing are part of the
	// shutdown and must not start another disconnect.
	if (IsEngineExitRequested() || (World != nullptr && World->bIsTearingDown) || (NetDriver != nullptr && NetDriver->IsShutDown()))
	{
		return;
	}
	FWorldContext* Context = FindNetContext(World, NetDriver);
	if (World == nullptr && Context != nullptr)
	{
		World = Context->World();
	}
	// Without a driver the world's net mode decides. No driver and no world counts as server, so
	// the disconnect below is not started for it.
	const bool bIsServer = NetDriver != nullptr ? NetDriver->IsServer() : World == nullptr || World->GetNetMode() != NM_Client;
	const FString Text = UNetDriver::MakePrintableText(ErrorString);
	UE_LOG(LogEngine, Warning, TEXT("Network failure %s (%s): %s"), ENetworkFailure::ToString(FailureType), bIsServer ? TEXT("server") : TEXT("client"), *Text);
	NetworkFailureEvent.Broadcast(World, NetDriver, FailureType, Text);
	UGameInstance* GameInstance = Context != nullptr ? Context->OwningGameInstance : (World != nullptr ? World->GetGameInstance() : nullptr);
	if (GameInstance != nullptr)
	{
		GameInstance->HandleNetworkError(FailureType, bIsServer);
	}
	// A host goes on without the client it lost (or without listening); a client has lost its game.
	if (!bIsServer && (NetDriver == nullptr || !NetDriver->IsShutDown()))
	{
		// The driver's state is tested again because a listener or the game instance may have shut
		// it down in response to the calls above.
		HandleDisconnect(World, NetDriver);
	}
}

// Offers the disconnect to the online session, then to the game mode, then to the default
// handling. The first one present takes it alone, so an override that wants the default travel has
// to call it.
void UEngine::HandleDisconnect(UWorld* World, UNetDriver* NetDriver)
{
	FWorldContext* Context = FindNetContext(World, NetDriver);
	UGameInstance* GameInstance = Context != nullptr ? Context->OwningGameInstance : nullptr;
	if (UOnlineSession* Session = GameInstance != nullptr ? GameInstance->GetOnlineSession() : nullptr)
	{
		Session->HandleDisconnect(World, NetDriver);
		return;
	}
	if (AGameModeBase* GameMode = World != nullptr ? World->GetAuthGameMode() : nullptr)
	{
		GameMode->HandleDisconnect(World, NetDriver);
		return;
	}
	HandleDisconnectDefault(World, NetDriver);
}

void UEngine::HandleDisconnectDefault(UWorld* World, UNetDriver* NetDriver)
{
	if (NetDriver == nullptr || NetDriver->IsServer())
	{
		return;
	}
	FWorldContext* Context = FindNetContext(World, NetDriver);
	if (Context == nullptr)
	{
		// With no context there is nowhere to store a travel, so closing the connection is what
		// remains.
		NetDriver->Shutdown();
		return;
	}
	// Tells a join still in progress from a game already entered: the former drops its pending
	// game, the latter closes the world's driver.
	if (Context->PendingNetGame != nullptr && Context->PendingNetGame->NetDriver == NetDriver)
	{
		CancelPending(*Context);
	}
	else
	{
		DestroyNamedNetDriver(Context->World(), NetDriver->NetDriverName);
	}
	FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
	DefaultMap = DefaultMap.IsEmpty() ? FString(TEXT("Untitled")) : DefaultMap;
	UE_LOG(LogEngine, Log, TEXT("Left the host's game: travelling to %s"), *DefaultMap);
	// Stored rather than browsed, so the world is not torn down inside the network code that
	// reported the loss. With no default map configured this gives "Untitled?closed".
	Context->TravelURL = DefaultMap + TEXT("?closed");
	Context->TravelType = TRAVEL_Absolute;
}

void UEngine::DestroyNamedNetDriver(UWorld* World, FName NetDriverName)
{
	if (World == nullptr)
	{
		return;
	}
	// The world's own driver is tried first; a join in progress is cancelled only if that one does
	// not carry the name.
	if (UNetDriver* Driver = World->GetNetDriver(); Driver != nullptr && Driver->NetDriverName == NetDriverName)
	{
		UE_LOG(LogEngine, Log, TEXT("%s of %s destroyed"), *NetDriverName.ToString(), *World->GetMapName());
		Driver->Shutdown();
		return;
	}
	FWorldContext* Context = GetWorldContextFromWorld(World);
	if (Context != nullptr && Context->PendingNetGame != nullptr && Context->PendingNetGame->NetDriver != nullptr
		&& Context->PendingNetGame->NetDriver->NetDriverName == NetDriverName)
	{
		CancelPending(*Context);
	}
}

void UEngine::CancelPending(UWorld* World)
{
	if (FWorldContext* Context = GetWorldContextFromWorld(World))
	{
		CancelPending(*Context);
	}
}

void UEngine::CancelPending(FWorldContext& WorldContext)
{
	UPendingNetGame* Pending = WorldContext.PendingNetGame;
	if (Pending == nullptr)
	{
		return;
	}
	// Cleared before the driver shuts down, so anything that reacts to the shutdown no longer
	// finds this join, and TickPendingNetGame can tell that it was cancelled.
	WorldContext.PendingNetGame = nullptr;
	if (Pending->NetDriver != nullptr)
	{
		Pending->NetDriver->Shutdown();
	}
	Pending->RemoveFromRoot();
}

EBrowseReturnVal::Type UEngine::Browse(FWorldContext& WorldContext, FURL URL, FString& Error)
{
	if (!URL.Valid)
	{
		Error = FString::Printf(TEXT("Invalid URL: %s"), *URL.ToString());
		return EBrowseReturnVal::Failure;
	}
	// A URL that leads to another host cannot be opened at once; Pending tells the caller that the
	// result comes through later ticks.
	if (!URL.IsLocalInternal())
	{
		UPendingNetGame* Pending = NewObject<UPendingNetGame>(GetTransientPackage());
		Pending->OwningGameInstance = WorldContext.OwningGameInstance;
		if (!Pending->Initialize(URL, Error))
		{
			return EBrowseReturnVal::Failure;
		}
		// Rooted only after a successful start, which keeps the join alive across garbage
		// collections. A failed one is left to the collector. TickPendingNetGame or CancelPending
		// undoes the rooting.
		Pending->AddToRoot();
		WorldContext.PendingNetGame = Pending;
		return EBrowseReturnVal::Pending;
	}
	return LoadMap(WorldContext, URL, Error) ? EBrowseReturnVal::Success : EBrowseReturnVal::Failure;
}

void UEngine::ShutdownWorld(FWorldContext& WorldContext, EEndPlayReason::Type Reason)
{
	UWorld* World = WorldContext.World();
	if (World == nullptr)
	{
		return;
	}
	if (World->HasBegunPlay())
	{
		World->EndPlay(Reason);
	}
	// Play ends while the context still points to the world, so code run by EndPlay can look it
	// up; after that the context lets go before the world is destroyed.
	WorldContext.SetCurrentWorld(nullptr);
	World->DestroyWorld(false);
}

bool UEngine::CheckMapFile(const FString& MapName, FString& OutFilename, FString& OutReason)
{
	// Filled whatever the check returns, so a caller can name the file in its error message too.
	OutFilename = FMapFileLoader::GetMapFilename(MapName);
	return FMapFileLoader::CheckMapFile(MapName, OutReason);
}

// Replaces the context's world. The order matters: the old world is gone before the new one is
// created, the map and game mode are in place before actors are initialized, and local players
// have controllers before play begins.
bool UEngine::LoadMap(FWorldContext& WorldContext, FURL URL, FString& Error)
{
	UGameInstance* GameInstance = WorldContext.OwningGameInstance;
	UWorld* OldWorld = WorldContext.World();
	if (OldWorld != nullptr)
	{
		// The match of the map being left ends first: its listeners may still act in its world.
		if (AGameMode* GameMode = Cast<AGameMode>(OldWorld->GetAuthGameMode()))
		{
			GameMode->StartToLeaveMap();
		}
		ShutdownWorld(WorldContext, EEndPlayReason::LevelTransition);
		// Frees the old map's objects before the new map is loaded, so the two do not take up
		// memory together.
		CollectGarbage(RF_NoFlags);
	}

	const FString MapName = URL.GetMapShortName();
	UWorld* World = UWorld::CreateWorld(WorldContext.WorldType, false, FName(MapName.IsEmpty() ? TEXT("Untitled") : *MapName));
	World->SetGameInstance(GameInstance);
	WorldContext.SetCurrentWorld(World);
	WorldContext.LastURL = URL;
	if (WorldContext.PendingNetGame != nullptr)
	{
		// Hands over the connection before anything is loaded, so the steps below, such as the
		// NM_Client test, see a client's world.
		WorldContext.PendingNetGame->AttachToWorld(World);
	}
	if (GameInstance != nullptr)
	{
		GameInstance->OnWorldChanged(OldWorld, World);
	}

	FMapFileLoader::LoadIntoWorld(World, MapName);
	World->SetGameMode(URL);
	// A joining client does not listen, even if its URL carries the option. A failure to listen is
	// reported in Error but does not stop the map from opening.
	if (WorldContext.PendingNetGame == nullptr && URL.HasOption(TEXT("listen")) && !World->Listen(URL))
	{
		Error = FString::Printf(TEXT("Cannot listen on port %d"), URL.Port);
	}
	World->InitializeActorsForPlay(URL);

	// A client's player controllers come from the server.
	if (GameInstance != nullptr && !World->IsNetMode(NM_Client))
	{
		for (ULocalPlayer* LocalPlayer : GameInstance->GetLocalPlayers())
		{
			FString SpawnError;
			if (LocalPlayer != nullptr && LocalPlayer->SpawnPlayActor(URL.ToString(true), SpawnError, World) == nullptr)
			{
				// One player's failure does not stop the loop: the others still get controllers,
				// and Error keeps the last failure.
				Error = SpawnError;
				UE_LOG(LogEngine, Warning, TEXT("Could not spawn the local player's controller: %s"), *SpawnError);
			}
		}
	}

	World->BeginPlay();
	if (GameInstance != nullptr)
	{
		GameInstance->LoadComplete(0.f, MapName);
	}
	UE_LOG(LogEngine, Log, TEXT("Opened map %s"), *World->GetMapName());
	return true;
}

void UEngine::ConditionalCollectGarbage(float DeltaSeconds)
{
	TimeSinceLastPendingKillPurge += DeltaSeconds;
	// With the default 60 seconds and ticks of 0.5, the purge comes on the 120th tick. A forced
	// collection restarts the count as well.
	if (bShouldForceGarbageCollection || TimeSinceLastPendingKillPurge >= GTimeBetweenPurgingPendingKillObjects)
	{
		bShouldForceGarbageCollection = false;
		TimeSinceLastPendingKillPurge = 0.f;
		CollectGarbage(RF_NoFlags);
	}
}

void UEngine::ForceGarbageCollection(bool bFullPurge)
{
	// Only leaves a request; the collection runs in the next ConditionalCollectGarbage, not under
	// the caller.
	bShouldForceGarbageCollection = true;
}

void UEngine::SetShouldCommitPendingMapChange(UWorld* InWorld, bool bNewShouldCommitPendingMapChange)
{
	if (FWorldContext* Context = GetWorldContextFromWorld(InWorld))
	{
		Context->bShouldCommitPendingMapChange = bNewShouldCommitPendingMapChange;
	}
}

bool UEngine::ShouldCommitPendingMapChange(const UWorld* InWorld) const
{
	const FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	// A world without a context counts as ready to commit, so only an explicit false in a context
	// holds the change back.
	return Context == nullptr || Context->bShouldCommitPendingMapChange;
}

UGameUserSettings* UEngine::GetGameUserSettings()
{
	// Created and loaded on first use; later calls return the same object with whatever was
	// changed in it since.
	if (GameUserSettings == nullptr)
	{
		GameUserSettings = NewObject<UGameUserSettings>(this);
		GameUserSettings->LoadSettings();
	}
	return GameUserSettings;
}
