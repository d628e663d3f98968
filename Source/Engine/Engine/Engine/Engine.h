#pragma once

#include "CoreMinimal.h"
#include "Containers/IndirectArray.h"
#include "Containers/RecordedCalls.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SharedPointer.h"
#include "Engine.generated.h"

class IPerformanceDataConsumer;

class APlayerController;
class FOutputDevice;
class UGameInstance;
class UPendingNetGame;
class UGameViewportClient;
class ULocalPlayer;
class UNetDriver;
class UWorld;
class UGameUserSettings;
class FViewport;

// Drawn in place of the engine's own pause screen while it blocks on level streaming.
DECLARE_DELEGATE_OneParam(FBeginStreamingPauseDelegate, FViewport*);
DECLARE_DELEGATE(FEndStreamingPauseDelegate);

enum class EGetWorldErrorMode
{
	ReturnNull,
	LogAndReturnNull,
	Assert,
};

namespace EBrowseReturnVal
{
	enum Type
	{
		Success,
		Failure,
		Pending,
	};
}

// One world the engine runs, with its pending travel.
struct ENGINE_API FWorldContext
{
	EWorldType::Type WorldType = EWorldType::None;
	FName ContextHandle;
	// Set by travel requests; carried out at the start of the next engine frame.
	FString TravelURL;
	uint8 TravelType = TRAVEL_Absolute;
	FURL LastURL;
	UGameInstance* OwningGameInstance = nullptr;
	// A connection to a server waiting for its welcome (rooted while it waits).
	UPendingNetGame* PendingNetGame = nullptr;
	bool bShouldCommitPendingMapChange = true;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	UWorld* ThisCurrentWorld = nullptr;
};

// One message shown on screen (this engine prints it and keeps it in the list below).
struct ENGINE_API FScreenMessageString
{
	// INDEX_NONE for a message added without a key; a keyed message replaces the last one.
	uint64 Key = uint64(-1);
	FString ScreenMessage;
	FColor DisplayColor = FColor::White;
	float TimeToDisplay = 0.f;
	float CurrentTimeDisplayed = 0.f;
	FVector2D TextScale = FVector2D(1.f, 1.f);
	// The world PrintString named; null for a message added on the engine directly.
	TWeakObjectPtr<UWorld> World;
};

enum class EDynamicResolutionStatus : uint8
{
	Unsupported,
	Disabled,
	Paused,
	Enabled,
	DebugForceEnabled,
};

// What dynamic resolution does now. Headless nothing is drawn, so it is unsupported and the
// fractions read -1.
struct FDynamicResolutionStateInfos
{
	EDynamicResolutionStatus Status = EDynamicResolutionStatus::Unsupported;
	float ResolutionFractionApproximation = -1.f;
	float ResolutionFractionUpperBound = -1.f;
};

// The engine: its world contexts, map loading and the console entry point.
UCLASS(Abstract, Config = Engine, Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine();

	// The user's machine settings, made and loaded on first use.
	UGameUserSettings* GetGameUserSettings();
	const UGameUserSettings* GetGameUserSettings() const { return const_cast<UEngine*>(this)->GetGameUserSettings(); }

	// The game's view of its window: widgets on screen and the route of keys (see
	// UGameViewportClient). Made by the game engine; null in tests that make none.
	UPROPERTY(Transient)
	UGameViewportClient* GameViewport = nullptr;

	// The display gamma the game applies.
	UPROPERTY(Config)
	float DisplayGamma = 2.2f;

	virtual void Init();
	virtual void Start() {}
	virtual void PreExit();
	virtual void Tick(float DeltaSeconds, bool bIdleMode = false) {}

	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const { return GetWorldFromContextObject(Object, EGetWorldErrorMode::Assert); }

	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldList; }
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	void DestroyWorldContext(UWorld* InWorld);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	const FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) const;
	FWorldContext& GetWorldContextFromWorldChecked(const UWorld* InWorld);

	APlayerController* GetFirstLocalPlayerController(const UWorld* InWorld);
	ULocalPlayer* GetFirstGamePlayer(UWorld* InWorld);

	// Prints the message and keeps it on the (imaginary) screen for TimeToDisplay seconds of
	// engine frames; 0 shows it for one frame. Key -1 adds a message; any other key replaces the
	// message shown under it.
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.f, 1.f));
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.f, 1.f));
	// The messages on screen now, oldest first, and the record of every message added (bounded).
	const TArray<FScreenMessageString>& GetOnScreenDebugMessages() const { return ScreenMessages; }
	const TRecordedCalls<FScreenMessageString>& GetAddedOnScreenDebugMessages() const { return AddedScreenMessages; }
	void ClearOnScreenDebugMessages();
	// Ages the messages by one frame, dropping those whose time ran out (the frame loop calls it).
	void TickOnScreenDebugMessages(float DeltaSeconds);
	// Records a message PrintString sent for a world.
	void AddWorldOnScreenDebugMessage(UWorld* InWorld, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage);

	// The stat displays "stat <name>" toggles; this host draws none of them, so showing one only
	// marks it shown (and says so in the log).
	bool IsStatShown(FName StatName) const { return ShownStats.Contains(StatName); }

	// "quit"/"exit", "stat <name>", then Exec functions of the first player controller, its cheat manager, the game
	// mode and the game instance, then the console manager (variables and commands). Returns
	// whether the command was known.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);

	// A network failure of NetDriver, World's driver (World is the context's world for a pending
	// game's driver, which has none yet). The text is cut to 256 printable characters first. The
	// failure is logged and broadcast, then the game instance's HandleNetworkError hears it (with
	// whether the driver is a server's), and a client then leaves (HandleDisconnect). Nothing
	// happens while the engine, the world or the driver tears down.
	DECLARE_EVENT_FourParams(UEngine, FOnNetworkFailure, UWorld*, UNetDriver*, ENetworkFailure::Type, const FString&);
	FOnNetworkFailure& OnNetworkFailure() { return NetworkFailureEvent; }
	virtual void HandleNetworkFailure(UWorld* World, UNetDriver* NetDriver, ENetworkFailure::Type FailureType, const FString& ErrorString);
	// A client's connection through NetDriver is gone: the game instance's online session
	// decides (UOnlineSession::HandleDisconnect); without one the world's authority game mode
	// (AGameModeBase::HandleDisconnect), else HandleDisconnectDefault. Both defaults end in
	// HandleDisconnectDefault.
	void HandleDisconnect(UWorld* World, UNetDriver* NetDriver);
	// The engine's own handling: a client destroys the driver (by its name) and travels to the
	// default map with "?closed"; a host or a standalone game stays where it is.
	void HandleDisconnectDefault(UWorld* World, UNetDriver* NetDriver);
	// Shuts down World's driver of that name, or the pending game's of World's context; an
	// unknown name does nothing.
	void DestroyNamedNetDriver(UWorld* World, FName NetDriverName);
	// Drops the context's pending game and its driver; nothing when there is none.
	void CancelPending(UWorld* World);
	void CancelPending(FWorldContext& WorldContext);

	// Map travel: recorded now, carried out by TickWorldTravel at the start of the next frame.
	void SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType);
	void TickWorldTravel(FWorldContext& WorldContext);
	// Opens the server's map as a client world once the server welcomed the pending connection
	// and the game instance no longer holds the travel (DelayPendingNetGameTravel): the first
	// frame without the hold travels. A failed pending game is dropped.
	void TickPendingNetGame(FWorldContext& WorldContext, float DeltaSeconds);
	virtual EBrowseReturnVal::Type Browse(FWorldContext& WorldContext, FURL URL, FString& Error);
	// Replaces the context's world with a fresh world for URL: game mode, game state, the local
	// players' controllers, then BeginPlay.
	virtual bool LoadMap(FWorldContext& WorldContext, FURL URL, FString& Error);
	// Whether LoadMap can load MapName's file (its path in OutFilename): false with the reason
	// ("no such file", "line N: ...") when it cannot. The classes the file names must be loaded.
	// The format is documented in Private/MapFileLoader.h.
	static bool CheckMapFile(const FString& MapName, FString& OutFilename, FString& OutReason);

	// Asks for a garbage collection at the end of this frame (once, however often it is asked);
	// bFullPurge is kept for the engine's signature: every collection here purges fully.
	void ForceGarbageCollection(bool bFullPurge = false);
	bool IsGarbageCollectionForced() const { return bShouldForceGarbageCollection; }

	// Whether a pending map change may be committed for the world, as its level-generation code
	// records it (nothing here changes maps in the background).
	void SetShouldCommitPendingMapChange(UWorld* InWorld, bool bNewShouldCommitPendingMapChange);
	bool ShouldCommitPendingMapChange(const UWorld* InWorld) const;

	// Consumers receive each engine frame's timings, in the order added, once the worlds and
	// tickable objects have ticked. Adding starts a consumer's charting and removing stops it;
	// one removed inside a frame's calls receives no further call, that frame included.
	void AddPerformanceDataConsumer(TSharedPtr<IPerformanceDataConsumer> Consumer);
	void RemovePerformanceDataConsumer(TSharedPtr<IPerformanceDataConsumer> Consumer);
	// The frame's statistics: the frame globals, the running averages (GAverageFPS, GAverageMS),
	// the consumers, and "stat unit"'s line once a second while it is shown. The frame loop calls it.
	void TickPerformanceMonitoring(float DeltaSeconds);
	void GetDynamicResolutionCurrentStateInfos(FDynamicResolutionStateInfos& OutInfos) const { OutInfos = FDynamicResolutionStateInfos(); }

	// Ends play in, then destroys the world of WorldContext.
	void ShutdownWorld(FWorldContext& WorldContext, EEndPlayReason::Type Reason);

	// The delegates are owned by the caller, which resets them to null before they go.
	void RegisterBeginStreamingPauseRenderingDelegate(FBeginStreamingPauseDelegate* InDelegate) { BeginStreamingPauseDelegate = InDelegate; }
	void RegisterEndStreamingPauseRenderingDelegate(FEndStreamingPauseDelegate* InDelegate) { EndStreamingPauseDelegate = InDelegate; }
	FBeginStreamingPauseDelegate* BeginStreamingPauseDelegate = nullptr;
	FEndStreamingPauseDelegate* EndStreamingPauseDelegate = nullptr;

protected:
	// Collects garbage once the configured interval of frame time has passed.
	void ConditionalCollectGarbage(float DeltaSeconds);

private:
	// The context World belongs to, else (World null) the one whose pending game owns NetDriver.
	FWorldContext* FindNetContext(UWorld* World, const UNetDriver* NetDriver);

	FOnNetworkFailure NetworkFailureEvent;
	TIndirectArray<FWorldContext> WorldList;
	int32 NextWorldContextHandle = 0;
	float TimeSinceLastPendingKillPurge = 0.f;
	bool bShouldForceGarbageCollection = false;

	UPROPERTY(Transient)
	UGameUserSettings* GameUserSettings = nullptr;

	void AddScreenMessage(const FScreenMessageString& Message);

	TArray<FScreenMessageString> ScreenMessages;
	TSet<FName> ShownStats;
	TArray<TSharedPtr<IPerformanceDataConsumer>> PerformanceConsumers;
	bool bDispatchingPerformanceData = false;
	bool bPerformanceConsumerRemoved = false;
	double AverageWindowSeconds = 0.0;
	int32 AverageWindowFrames = 0;
	double StatUnitSeconds = 0.0;
	TRecordedCalls<FScreenMessageString> AddedScreenMessages{1024};
};

extern ENGINE_API UEngine* GEngine;

// The engine's running averages over (about) the last second of frames.
extern ENGINE_API float GAverageFPS;
extern ENGINE_API float GAverageMS;
