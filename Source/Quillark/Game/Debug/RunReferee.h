#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "UObject/SoftObjectPtr.h"
#include "RunReferee.generated.h"

class ACollectibleBase;
class AEnemyBase;
class APawn;
class APlayerCharacter;
class UBiomeConfig;
class UMetaModifierOwnerComponent;
class UProgressionReport;
class URemotePickupWatch;
class URunChallengeReport;
class URunOnlineReport;
class URunSessionFinder;
class APlayerState;
class ARoomOverseer;
class ULevel;
class ULevelGenMapIngame;
class ULootComponent;
class UObjectiveReport;
struct FCorvainDamageEvent;
struct FLootSpawnNotification;
enum class EGameState : uint8;
enum class EBiome : uint8;
enum class ERoomActivationEventType : uint8;

DECLARE_LOG_CATEGORY_EXTERN(Run, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(RunNet, Log, All);

/**
 * Placed in a biome map, it reports a run of the generated level as a player follows it, one
 * "Run:" line per event, each taken from the game's own events, never from counting actors: the
 * map's seed and source once it is finished, each room a player enters (the progress manager's
 * room change), each room activation with what the room's overseer spawned by category (its
 * spawn broadcast, collected over the frame; a portal it spawned counts by its category, and the
 * enemy it releases later is the room's, told with whether it is elite), each hit an enemy or a player takes (their health
 * components' OnDamageTaken: dealer, damage, health left), each kill (the enemy manager's
 * OnEnemyKilled), each pickup collected (the pickup's own collection, whether a kill dropped it
 * or its room placed it; on a co-op client the collector's, for a pickup the host decided), each room cleared (the progress manager's OnRoomCleared), a player's
 * downing, revive and death, game over and restart (the game state's run state), and every
 * HashInterval frames a hash of the players, enemies, live bullets and room states.
 *
 * The run ends once every room with enemies that a player can reach from the start room (walking
 * the map's room connections; a room's overseer, known once the room is game-ready, says
 * whether it is a combat room) is cleared, or at game over: then, or at the end of play if
 * neither came, it logs "Run: seed S, rooms cleared C of R, enemies killed K, pickups P, player
 * deaths D, N s". With -ExitWhenRunEnds on the command line the engine is asked to quit then;
 * with -RunMap=FILE it writes then the run's picture, a top-down SVG of the map (rooms, doors,
 * each player's path, kills, pickups, cleared rooms shaded, the summary in its legend).
 *
 * Unless the host runs on the wall clock (-realtime), it fixes the clock of the enemy tick
 * manager's frame budget, so that no enemy update is ever put off by how long the machine took:
 * the same seed plays the same run.
 */
UCLASS()
class QUILLARK_API ARunReferee : public AInfo
{
	GENERATED_BODY()

public:
	// Stops the wall clock of the frame budgets (the enemy tick manager's, the query manager's) in
	// the context's world, so every update due runs in its frame and two plays of one seed agree
	// however loaded the machine; false, leaving them on the wall clock, under -realtime.
	static bool FreezeBudgetClocks(const UObject* WorldContextObject);

	ARunReferee();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// Players' transforms and health, enemies in the order they joined (alive, health, place),
	// live bullets' positions and each room's state (entered, activated, cleared).
	uint64 ComputeStateHash() const;
	FString MakeSummary() const;

	// The rooms with enemies a player can reach, and how many of them are cleared.
	int32 GetReachableCombatRooms() const;
	int32 GetClearedCombatRooms() const;
	bool HasRunEnded() const { return bRunEnded; }
	int32 GetFrame() const { return Frame; }

	UPROPERTY(EditAnywhere, Category = "Run")
	int32 HashInterval = 60;

	// The biomes the run goes on to, in order, each by the exit of the one before once that is
	// cleared: the level's own biome is the first; -RunBiomes=N plays the first N (default 2).
	UPROPERTY(EditAnywhere, Category = "Run")
	TArray<TSoftObjectPtr<UBiomeConfig>> NextBiomes;
	UPROPERTY(Transient)
	TArray<UBiomeConfig*> LoadedNextBiomes;

	// What the run saw, for the run's picture and for tests: every entry is made by one of the
	// game's events above.
	struct FRoomRecord
	{
		FString Name;
		bool bKnown = false;
		bool bCombat = false;
		bool bEntered = false;
		int32 Activations = 0;
		bool bCleared = false;
		// The enemies its overseer spawned (all passes), and which of them died.
		TArray<TWeakObjectPtr<AEnemyBase>> Spawned;
		int32 SpawnedAfterClear = 0;
		int32 EntriesAfterClear = 0;
		int32 Killed = 0;
	};
	struct FEnemyRecord
	{
		TWeakObjectPtr<AEnemyBase> Enemy;
		FString Name;
		int32 Room = -1;
		int32 HitsTaken = 0;
		FString LastDealer;
		bool bElite = false;
		bool bKilled = false;
		FVector KillLocation = FVector::ZeroVector;
	};
	struct FPickupRecord
	{
		FString ClassName;
		FString Player;
		FVector Location = FVector::ZeroVector;
		// The kill whose loot it was, or empty for a pickup its room placed.
		FString DroppedBy;
	};
	struct FPlayerRecord
	{
		TWeakObjectPtr<APawn> Pawn;
		FString Name;
		// Down from its fall until it stands again, and who is helping it up.
		bool bDowned = false;
		FString Reviver;
		int32 Deaths = 0;
		// The room it was last reported in.
		int32 Room = -1;
		// Where it walked, a point every HashInterval frames and at each room change.
		TArray<FVector> Path;
	};

	// What the run adds up over its biomes: a biome's counts join the totals as it is left, and
	// the summary adds the current one's. A new count of the run is one more field here.
	struct FRunTotals
	{
		int32 Biomes = 0;
		int32 RoomsCleared = 0;
		int32 Rooms = 0;
		int32 Kills = 0;
		int32 Pickups = 0;
		int32 MetaModifiers = 0;
		int32 Deaths = 0;

		void Add(const FRunTotals& Other);
	};
	// A biome's part of the run's picture, kept as the biome was left: its rooms' outlines and
	// records, its doors, where its kills, pickups and deaths were and each player's path there.
	struct FBiomePanel
	{
		FString Biome;
		int32 MapSeed = 0;
		TArray<FBox> RoomBoxes;
		TArray<FRoomRecord> Rooms;
		TArray<FVector> Doors;
		TArray<FVector> Kills;
		TArray<FVector> Pickups;
		TArray<FVector> Deaths;
		TArray<FPlayerRecord> Players;
	};
	// (RunRefereeBiomes.cpp) The whole run's totals so far, the current biome's included.
	FRunTotals GetRunTotals() const;
	// The biomes left behind, and the current one as it stands (empty before its map is known).
	TArray<FBiomePanel> GetBiomePanels() const;

	// (RunRefereeOptions.cpp) The run's options from the command line: false, with one line naming
	// the option, for a value the run cannot take.
	struct FRunOptions
	{
		int32 Runs = 1;
		int32 Biomes = 2;
		float PlayerHealth = 0.f;
		// -RunFindSession[=S]: this game joins its host's session, found within S seconds; 0
		// when it plays a run of its own (or joins by the address it was given).
		int32 FindSessionSeconds = 0;
		// A co-op client's player's health in place of PlayerHealth (-ClientHealth=N, on the host).
		float ClientHealth = 0.f;
	};
	static bool ParseRunOptions(const TCHAR* CommandLine, int32 BiomesInContent, FRunOptions& OutOptions, FString& OutError);

	// (RunRefereeMap.cpp) The run's picture as an SVG file at Path; false, with the reason, when
	// there is no map yet or the file cannot be written.
	bool WriteRunMap(const FString& Path, FString& OutError) const;

	const TArray<FRoomRecord>& GetRooms() const { return Rooms; }
	const TArray<FEnemyRecord>& GetEnemies() const { return Enemies; }
	const TArray<FPickupRecord>& GetPickups() const { return Pickups; }
	const TArray<FPlayerRecord>& GetPlayers() const { return Players; }
	int32 GetKills() const { return Kills; }

	// (RunRefereeProgression.cpp) "Iron Heart (max health +25)": a meta-modifier's name and what
	// it changes, from its definition's texts.
	static FString DescribeTakenMetaModifier(FName CodeName);

protected:
	UFUNCTION()
	void OnEnemyAdded(AEnemyBase* Enemy);
	UFUNCTION()
	void OnEnemyKilled(AEnemyBase* Enemy);
	UFUNCTION()
	void OnEnemyDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnPlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnPlayerDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	// "Player_0 gained MM_ArenaFury (Artefact)" and "... lost ...".
	UFUNCTION()
	void OnPlayerMetaModifierAdded(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void OnPlayerMetaModifierRemoved(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void OnPlayerDeathHandling(APlayerCharacter* Player, const FCorvainDamageEvent& DamageEvent);

	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* Overseer, int32 RoomIndex);
	UFUNCTION()
	void OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void OnRoomCleared(int32 RoomIndex);
	UFUNCTION()
	void OnOverseerSpawned(ARoomOverseer* Overseer, FName Category, AActor* SpawnedActor);
	// An enemy a room's portal released: the room's, reported with the portal's category.
	UFUNCTION()
	void OnPortalReleased(AActor* SpawnedActor);
	UFUNCTION()
	void OnCollectibleCollected(ACollectibleBase* Collectible, AActor* Interactor);
	UFUNCTION()
	void OnEnemyLootSpawned(ULootComponent* LootComp, const FLootSpawnNotification& Notification);

private:
	struct FPendingActivation
	{
		int32 Room = -1;
		FString Type;
		bool bPlayer = false;
		TArray<TPair<FName, int32>> ByCategory;
	};

	void BindGameEvents();
	void UnbindGameEvents();
	// The map's first line, once the generator has finished it.
	void ReportMapOnce();
	void ReportNewPlayers();
	void WatchObjectives(APlayerCharacter* Player);
	void StartObjectiveOnce();
	void JudgeObjectivesAtRunEnd();
	void WatchCollectible(ACollectibleBase* Collectible, const FString& DroppedBy);
	// A co-op peer's name for a pickup: the id the host gave the collectible ("net id 17"; "net
	// id none" if the host never sent it), and on the host to how many of its clients the
	// collection is sent, so that a check can hold a client's pickups against the host's.
	FString DescribePickupOnNet(const ACollectibleBase& Collectible) const;
	void WatchRoomCollectibles();
	void OnActorSpawnedInWorld(AActor* Actor);
	void FlushActivations();
	void WatchGameState();
	void RecordPaths(bool bForce);
	void CheckRunEnd();
	bool IsWaitingForLastKills();
	// Ends a run that no longer moves on (no kill, no room cleared, none entered for the first
	// time in StallSeconds of game time) with what still holds it open.
	void CheckStall();
	FString DescribeWhatRemains() const;
	void EndRun(const TCHAR* Reason);
	// (RunRefereeBiomes.cpp) Once a biome is cleared: on to the next one of the run, or false when
	// it was the run's last.
	bool TravelToNextBiome();
	// The left biome's records become a panel and its counts join the totals; the records start
	// afresh for the next biome's map.
	void LeaveBiome();
	FBiomePanel MakeCurrentPanel() const;
	// A co-op client's run goes on with its host's: once the biome it follows is left for
	// another, its records start afresh there.
	void FollowHostToNextBiome();
	bool HasNextBiome() const;
	EBiome CurrentBiome() const;
	FRunTotals CurrentBiomeTotals() const;
	FString CurrentBiomeName() const;
	// A travel or a restart that does not complete ends the run with the reason.
	void CheckTravelDeadline();
	// The run now waits WaitSeconds from StartsAt for What (a travel, a walk or a restart).
	void AwaitTravel(const FString& What, double WaitSeconds, double StartsAt);
	// (RunRefereeExit.cpp) The current biome's exit, once seen; the players sent there once the
	// biome is cleared (true: the run goes on, or has ended with the reason it cannot); the exit
	// forgotten as the biome is left.
	void NoteBiomeExit();
	// An exit comes into the world with a level shown or as it is spawned: only then (or for
	// another map) does NoteBiomeExit look through the world again.
	void OnLevelAddedToWorld(ULevel* Level, UWorld* InWorld);
	void NoteSpawnedExit(const AActor* Actor);
	bool MakeForTheExit();
	static double ExitWalkSeconds();
	void ForgetBiomeExit();
	// (RunRefereeRestart.cpp) As a run ends: the next one when -Runs asks for more, through the
	// game's own restart; false when this was the last run.
	bool StartNextRun();
	void ApplyRunOptions();
	void ReportRunStartOnce();
	FString DescribeGameOver() const;
	// The game-over screen is dismissed a moment after it shows, as a player would.
	void DismissGameOverWhenDue();
	void LogSummaryOnce();
	// The run's other reports (the fight referee's, each auto-pilot's) close before the summary,
	// which ends the log.
	void CloseOtherReports();
	void StopWatchingMetaModifiers();
	// On a co-op client, when the run ends (or play does): its own player's movement corrections,
	// as last noted while its pawn was there.
	void NoteOwnCorrections();
	void LogCorrectionsOnce();
	// The picture -RunMap=FILE asks for, written once, when the run ends or play does.
	void WriteRunMapOnce();
	// (RunRefereeRestart.cpp) Path as this run's own file: a later run of the process writes its
	// pictures beside the first's ("Run_2.svg", "HUD_132_2.svg") instead of over them.
	FString PathForThisRun(const FString& Path) const;
	// (RunRefereeHUD.cpp) -RunShots=0 switches the HUD pictures off.
	void ReadRunShotsOption();
	// The picture of a combat room a player of this machine entered for the first time, taken
	// once the entry shows on the HUD.
	void ScheduleRoomEntryShot(int32 RoomIndex);
	// A picture of the screen as HUD_<frame>.svg beside the run's map (a later run's
	// HUD_<frame>_<run>.svg); nothing without a map path or a viewport, or with the shots
	// switched off.
	void TakeHUDShot();
	void ShowRoomClearedNotice(int32 RoomIndex);
	// "Player_0 took Iron Heart (max health +25)" for a pickup that gives a meta-modifier, counted;
	// false, saying nothing, for any other pickup (MetaModifier none).
	bool ReportMetaModifierTaken(FName MetaModifier, const FString& Player);
	static FName TakenMetaModifierOf(const ACollectibleBase& Collectible);
	// A pickup as it was when its collection was heard: a pooled coin may be back in its pool, or
	// its copy gone, before its collector is named.
	struct FHeardPickup
	{
		TWeakObjectPtr<const AActor> Collector;
		FPickupRecord Record;
		FName MetaModifier;
		FString NetId;
	};
	FHeardPickup HearPickup(const ACollectibleBase& Collectible, const AActor* Interactor) const;
	void ReportPickup(const FHeardPickup& Heard);
	// Collections by a player not named yet, told once it is: a client names its players only
	// once it has both, and one that joined a moment ago may hear a collection before.
	void ReportHeldPickups(const AActor* Pawn);
	// Hears each collection another machine decides for Player, from the moment its pawn is here.
	void WatchRemotePickups(APlayerCharacter& Player);

	ULevelGenMapIngame* GetMap() const;
	FRoomRecord* FindRoom(int32 RoomIndex);
	FEnemyRecord* FindEnemy(const AActor* Enemy);
	FPlayerRecord* FindPlayer(const AActor* Pawn);
	FString NameOfActor(const AActor* Actor) const;
	FString NameOfDealer(const FCorvainDamageEvent& DamageEvent) const;
	FString ReviverName(const APlayerCharacter& Revived) const;
	FString RoomLabel(int32 RoomIndex) const;
	// Rooms reachable from the start room along the map's connections.
	TSet<int32> CollectReachableRooms() const;
	// Exits once the run's end allows it and no client is connected, or the wait is over.
	void ExitOnceClientsLeft();
	bool IsSaveWriteHoldingExit() const;

	TArray<FRoomRecord> Rooms;
	TArray<FEnemyRecord> Enemies;
	TArray<FPickupRecord> Pickups;
	TArray<FHeardPickup> HeldPickups;
	TArray<FPlayerRecord> Players;
	UPROPERTY()
	TArray<UProgressionReport*> ProgressionReports;
	UPROPERTY()
	TArray<URemotePickupWatch*> RemotePickupWatches;
	TArray<FPendingActivation> PendingActivations;
	TArray<TWeakObjectPtr<ACollectibleBase>> WatchedCollectibles;
	TMap<TWeakObjectPtr<ACollectibleBase>, FString> DropSources;
	TArray<TWeakObjectPtr<ARoomOverseer>> BoundOverseers;
	// Rooms a co-op client heard were game-ready or cleared before its map arrived: taken once
	// the map is there, so the client's run tracks the rooms the host's does.
	TArray<TPair<TWeakObjectPtr<ARoomOverseer>, int32>> EarlyGameReadyRooms;
	TArray<int32> EarlyClearedRooms;
	// A listen server's exit waits for its clients to end their runs and leave, until this
	// world time at the latest.
	double ExitDeadline = -1.0;
	// The portals rooms' overseers spawned, each with its room and category, until they release.
	struct FPortalRecord
	{
		TWeakObjectPtr<AActor> Portal;
		int32 Room = -1;
		FName Category;
	};
	TArray<FPortalRecord> Portals;
	FDelegateHandle ActorSpawnedHandle;
	FDelegateHandle LevelAddedHandle;
	// The first room a player was reported in (the start room), and the map's seed.
	int32 StartRoom = 0;
	bool bStartRoomKnown = false;
	int32 MapSeed = 0;
	int32 Kills = 0;
	int32 MetaModifiersTaken = 0;
	int32 Deaths = 0;
	int32 Frame = 0;
	// The run's options, its number in this process (a restart opens the level again, and with
	// it a new referee) and the run's counts and pictures of the biomes it has left.
	FRunOptions Options;
	bool bOptionsRefused = false;
	int32 RunNumber = 1;
	static int32 RunsStartedInProcess;
	bool bRunStartReported = false;
	FRunTotals LeftBiomesTotals;
	TArray<FBiomePanel> LeftBiomes;
	int32 RunSeed = 0;
	// The maps of the biomes left: the next biome's is another.
	TArray<TWeakObjectPtr<const UObject>> LeftMaps;
	EBiome ReportedBiome = {};
	bool bAwaitingHostTravel = false;
	// While the run travels to its next biome (or restarts), when it must have arrived.
	double TravelDeadline = -1.0;
	FString TravelWhat;
	// The wait the deadline stands for, as its reason tells it.
	double TravelWaitForThis = 0.0;
	static constexpr double TravelWaitSeconds = 60.0;
	// Where the current biome's exit stands, once seen.
	FVector ExitLocation = FVector::ZeroVector;
	bool bExitKnown = false;
	// Whether an exit may have come since the search last found none, and the map it was for.
	bool bExitSearchDue = true;
	TWeakObjectPtr<const ULevelGenMapIngame> ExitSearchedMap;
	// Who died last and where, for the game over's line; the first biome, where a restart begins
	// unless the game sets another.
	FString LastDeath;
	FString FirstBiome;
	bool bRestartPending = false;
	double RestartAt = -1.0;
	static constexpr double GameOverScreenSeconds = 2.0;
	TArray<FVector> DeathLocations;
	double EndTime = -1.0;
	// When a co-op client first found every reachable room cleared.
	double AllClearedTime = -1.0;
	static constexpr double LastKillsWaitSeconds = 5.0;
	static constexpr double StallSeconds = 120.0;
	// The kills, cleared rooms and entered rooms last seen, and when they last changed.
	int64 ProgressMark = -1;
	double LastProgressTime = 0.0;
	uint8 LastGameState = 0;
	bool bMapReported = false;
	bool bObjectiveStarted = false;
	UPROPERTY()
	UObjectiveReport* ObjectiveReport = nullptr;
	bool bRunEnded = false;
	bool bSummaryLogged = false;
	// The summary as the run ended: a host that waits for its client to leave plays on meanwhile,
	// and what it picks up then is no part of the run.
	FString SummaryAtRunEnd;
	bool bExitWhenRunEnds = false;
	bool bBound = false;
	bool bRunMapWritten = false;
	bool bRunShots = true;
	bool bCorrectionsLogged = false;
	struct FOwnCorrections
	{
		FString Player;
		int32 Count = 0;
		double Seconds = 0.0;
	};
	FOwnCorrections OwnCorrections;
	FString RunMapPath;

	// (RunRefereeOnline.cpp) The online services' part of the run, when they are configured
	// (signing in, the ghosts), and the daily challenge -ChallengeDate asks for; both null in an
	// offline run, which then plays as it always did.
	void StartOnlineReports();
	void TickOnlineReports();
	// False in a world that only starts the challenge (or refused its date): it plays no run.
	bool IsRunPlayedHere() const;
	void NoteOnlineDeath(const FString& PlayerName, const AActor* Pawn);
	void NoteOnlineRunEnded();
	// The run's exit waits for a ghost's upload or a challenge's submission, each bounded.
	bool IsOnlineHoldingExit();
	void CloseOnlineReports();
	UPROPERTY()
	URunOnlineReport* OnlineReport = nullptr;
	UPROPERTY()
	URunChallengeReport* ChallengeReport = nullptr;

	// (RunRefereeOptions.cpp) -RunFindSession's wait, when it is given.
	static bool ReadFindSession(const TCHAR* CommandLine, FRunOptions& InOutOptions, FString& OutError);
	// (RunRefereeSession.cpp) -RunFindSession: a world that is only where a co-op client waits to
	// find and join its host's session plays no run; the world it joins plays it. A world that
	// hosts cannot join one: the option is refused there (exit 2).
	void StartSessionFinder();
	bool IsWaitingToJoin() const { return SessionFinder != nullptr; }
	void EndSessionFinder(EEndPlayReason::Type EndPlayReason);
	UPROPERTY()
	URunSessionFinder* SessionFinder = nullptr;
};
