/*
 * Holds the construction, start-up, per-frame tick and teardown of the social layer, plus the room
 * name table and the level and join queries other code asks. The constructor sets default classes;
 * Initialize then installs the key exchange, builds the room names and creates the sub-managers,
 * and InitializePostGameState passes each new game state on to them. Tick drives the online tasks,
 * the multiplayer state and, depending on how far the level has come, the sub-managers. Any
 * sub-manager may be null when its class setting is unusable, so callers test the pointer before
 * use. BeginDestroy undoes what Initialize hooked into the engine.
 */
#include "Game/Social/CorvainSocialManager.h"

#include "Containers/StringConv.h"
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialECDHDelegate.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/CorvainSocialServerConfig.h"
#include "Game/Social/SocialSessionManager.h"
#include "Game/Social/SocialVoiceChatManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Misc/Crc.h"
#include "Net/NetworkDelegates.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "ZRNEnumUtil.h"
#include "ZRNPolyglotTextDatabase.h"

#include <cmath>

UCorvainSocialManager::UCorvainSocialManager()
{
	// Bare managers (tests, tools) answer their challenge and ghost managers before Initialize.
	ChallengeManager = CreateDefaultSubobject<USocialChallengeManager>(TEXT("ChallengeManager"));
	GhostManager = CreateDefaultSubobject<USocialGhostManager>(TEXT("GhostManager"));
	// These are only fallbacks: config and class defaults may replace them before
	// CreateSubManagers reads them.
	CapsuleManagerClass = USocialCapsuleManager::StaticClass();
	ChallengeManagerClass = USocialChallengeManager::StaticClass();
	GhostManagerClass = USocialGhostManager::StaticClass();
	PedestalManagerClass = USocialPedestalManager::StaticClass();
	SessionManagerClass = USocialSessionManager::StaticClass();
	PartyManagerClass = USocialPartyManager::StaticClass();
	VoiceChatManagerClass = USocialVoiceChatManager::StaticClass();
	TextDatabaseClass = UZRNPolyglotTextDatabase::StaticClass();
}

UCorvainSocialManager* UCorvainSocialManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSocialManager() : nullptr;
}

// A plain UObject has no world of its own, so it comes from the outer. The world is null without
// an outer or while the outer has none, and callers such as Tick check for that.
UWorld* UCorvainSocialManager::GetWorld() const
{
	const UObject* Outer = GetOuter();
	return Outer != nullptr ? Outer->GetWorld() : nullptr;
}

// The room names are ready before any sub-manager's Initialize runs. bInitialized is set last, so
// IsInitialized still answers false to code called from within these steps.
void UCorvainSocialManager::Initialize()
{
	InstallKeyExchange();
	BuildRoomNames(UCorvainGameplayStatics::GetLevelList(true));
	CreateSubManagers();
	RegisterMultiplayerStateHandlers();
	TakeOrphanMatchId();
	if (GEngine != nullptr)
	{
		GEngine->OnNetworkFailure().AddUObject(this, &UCorvainSocialManager::HandleEngineNetworkFailure);
	}
	bInitialized = true;
}

// The engine's delegate is one raw pointer for the whole process. The copy kept in
// InstalledKeyExchange is how BeginDestroy tells this manager's object from another owner's.
void UCorvainSocialManager::InstallKeyExchange()
{
	// Another owner's key exchange stays in place.
	if (FNetDelegates::ECDHDelegate != nullptr)
	{
		return;
	}
	// Its key pair is made when a connection's handshake first asks for it: most runs never connect.
	InstalledKeyExchange = new FSocialECDHDelegate();
	FNetDelegates::ECDHDelegate = InstalledKeyExchange;
}

namespace
{
// The CRC of the name's UTF-16 code units (little-endian, no terminator), as every client
// computes it.
uint32 RoomNameCrc(const FString& MapName)
{
	TArray<UTF16CHAR> Units;
	StringConv::Utf8ToUtf16(*MapName, MapName.Len(), Units);
	// The length is in bytes, two per code unit: a three-letter ASCII map name hashes 6 bytes.
	// Counting a terminator or changing the encoding would change every room key.
	return FCrc::MemCrc32(Units.GetData(), Units.Num() * static_cast<int32>(sizeof(UTF16CHAR)), 0);
}

int64 RoomNameKey(uint32 Crc, uint8 Biome)
{
	// The CRC is widened before the shift, since a 32-bit shift would lose its top 8 bits. CRC
	// 0x89ABCDEF with biome 3 gives 0x89ABCDEF03. A key uses at most 40 bits, so it is never
	// negative and its low byte is the biome.
	return (static_cast<int64>(Crc) << 8) | static_cast<int64>(Biome);
}
}

// Shares its two helpers with BuildRoomNames, so a key made here matches the table's key for the
// same map and biome.
int64 UCorvainSocialManager::MakeRoomNameKey(const FString& MapName, uint8 Biome)
{
	return RoomNameKey(RoomNameCrc(MapName), Biome);
}

// Replaces the whole table with one entry for each pairing of biome and map: 4 maps under 3 biomes
// would make 12 names. MapCrcs runs parallel to MapNames, so one index serves both.
void UCorvainSocialManager::BuildRoomNames(const TArray<FString>& MapNames)
{
	RoomNames.Reset();
	// A map's CRC is the same in every biome: taken once a map, not once a room.
	TArray<uint32> MapCrcs;
	MapCrcs.Reserve(MapNames.Num());
	for (const FString& MapName : MapNames)
	{
		MapCrcs.Add(RoomNameCrc(MapName));
	}
	for (uint8 Biome = 0; Biome < static_cast<uint8>(EBiome::COUNT); ++Biome)
	{
		const FString BiomeName = ZRNUEnumToString(static_cast<EBiome>(Biome));
		for (int32 MapIndex = 0; MapIndex < MapNames.Num(); ++MapIndex)
		{
			const FString& MapName = MapNames[MapIndex];
			FString RoomName;
			RoomName.Reserve(BiomeName.Len() + 1 + MapName.Len());
			RoomName.Append(BiomeName).AppendChar(TEXT('.')).Append(MapName);
			// A key met twice keeps the later name.
			RoomNames.Add(RoomNameKey(MapCrcs[MapIndex], Biome), MoveTemp(RoomName));
		}
	}
}

// Answers an object of exactly the configured class. An existing object of another class, even a
// parent of the configured one, is not reused: a new object is made in its place.
UObject* UCorvainSocialManager::MakeSubObject(UClass* Configured, UClass* Expected, const TCHAR* SettingName, UObject* Existing)
{
	if (Configured == nullptr || !Configured->IsChildOf(Expected))
	{
		UE_LOG(LogQuillark, Warning, TEXT("%s: %s is %s, not a %s; the social manager has none"), *GetClass()->GetName(), SettingName,
			Configured != nullptr ? *Configured->GetName() : TEXT("not set"), *Expected->GetName());
		return nullptr;
	}
	// The default sub-object already is of the class.
	if (Existing != nullptr && Existing->GetClass() == Configured)
	{
		return Existing;
	}
	return NewObject<UObject>(this, Configured);
}

// Each pointer is overwritten with what MakeSubObject answers, so a bad class setting leaves null
// even where the constructor had made a default object. Each manager is stored before its
// Initialize runs, so code called from there can already find it through this object.
void UCorvainSocialManager::CreateSubManagers()
{
	TextDatabase = MakeSubObject(TextDatabaseClass, UZRNPolyglotTextDatabase::StaticClass(), TEXT("TextDatabaseClass"), TextDatabase);
	CapsuleManager = Cast<USocialCapsuleManager>(MakeSubObject(CapsuleManagerClass, USocialCapsuleManager::StaticClass(), TEXT("CapsuleManagerClass"), CapsuleManager));
	if (CapsuleManager)
	{
		CapsuleManager->Initialize(this);
	}
	PedestalManager = Cast<USocialPedestalManager>(MakeSubObject(PedestalManagerClass, USocialPedestalManager::StaticClass(), TEXT("PedestalManagerClass"), PedestalManager));
	if (PedestalManager)
	{
		PedestalManager->Initialize(this);
	}
	GhostManager = Cast<USocialGhostManager>(MakeSubObject(GhostManagerClass, USocialGhostManager::StaticClass(), TEXT("GhostManagerClass"), GhostManager));
	if (GhostManager)
	{
		GhostManager->Initialize(this);
	}
	ChallengeManager = Cast<USocialChallengeManager>(MakeSubObject(ChallengeManagerClass, USocialChallengeManager::StaticClass(), TEXT("ChallengeManagerClass"), ChallengeManager));
	if (ChallengeManager)
	{
		ChallengeManager->Initialize();
	}
	SessionManager = Cast<USocialSessionManager>(MakeSubObject(SessionManagerClass, USocialSessionManager::StaticClass(), TEXT("SessionManagerClass"), SessionManager));
	if (SessionManager)
	{
		SessionManager->Initialize(this);
	}
	PartyManager = Cast<USocialPartyManager>(MakeSubObject(PartyManagerClass, USocialPartyManager::StaticClass(), TEXT("PartyManagerClass"), PartyManager));
	if (PartyManager)
	{
		PartyManager->Initialize(this);
		// The unique form keeps a repeated set-up of the same party manager from binding the
		// handler twice, which would handle one closing dialog twice.
		PartyManager->OnMultiplayerInviteDialogClosed.AddUniqueDynamic(this, &UCorvainSocialManager::InviteDialogClosed);
	}
	VoiceChatManager = Cast<USocialVoiceChatManager>(MakeSubObject(VoiceChatManagerClass, USocialVoiceChatManager::StaticClass(), TEXT("VoiceChatManagerClass"), VoiceChatManager));
	if (VoiceChatManager)
	{
		VoiceChatManager->Initialize(this);
	}
	CreateServerConfig();
}

void UCorvainSocialManager::CreateServerConfig()
{
	// A second call keeps the existing object and only initializes it again.
	if (ServerConfig == nullptr)
	{
		ServerConfig = NewObject<UCorvainSocialServerConfig>(this, TEXT("ServerConfig"));
	}
	ServerConfig->Initialize(this);
}

void UCorvainSocialManager::TickServerConfigRefresh(float DeltaTime)
{
	if (ServerConfig != nullptr)
	{
		ServerConfig->Tick(DeltaTime);
	}
}

// Until that next save, the stored copy still holds the id, so a run that ends earlier finds the
// orphaned match again at its next start.
void UCorvainSocialManager::TakeOrphanMatchId()
{
	// Moved, not copied: the save is not marked changed here, so it reaches storage with the next
	// save of the main save object.
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	if (IsValid(SaveGame) && !SaveGame->SocialPlayerState.OrphanMatchId.IsEmpty())
	{
		OrphanMatchId = MoveTemp(SaveGame->SocialPlayerState.OrphanMatchId);
		SaveGame->SocialPlayerState.OrphanMatchId.Reset();
	}
}

void UCorvainSocialManager::InitializePostGameState()
{
	if (CapsuleManager)
	{
		CapsuleManager->InitializePostGameState();
	}
	if (PedestalManager)
	{
		PedestalManager->InitializePostGameState();
	}
	if (GhostManager)
	{
		GhostManager->InitializePostGameState();
	}
	if (ChallengeManager)
	{
		ChallengeManager->InitializePostGameState();
	}
	if (SessionManager)
	{
		SessionManager->InitializePostGameState();
	}
	if (PartyManager)
	{
		PartyManager->InitializePostGameState();
	}
	if (VoiceChatManager)
	{
		VoiceChatManager->InitializePostGameState();
	}
}

void UCorvainSocialManager::BeginDestroy()
{
	Super::BeginDestroy();
	if (GEngine != nullptr)
	{
		GEngine->OnNetworkFailure().RemoveAll(this);
	}
	// Only the key exchange this manager installed: another owner's would be freed twice.
	if (FNetDelegates::ECDHDelegate != nullptr && FNetDelegates::ECDHDelegate == InstalledKeyExchange)
	{
		// The engine's pointer is cleared before the delete, so it is never left pointing at a
		// freed object.
		FNetDelegates::ECDHDelegate = nullptr;
	}
	// Runs even if the engine's pointer has been changed by someone else meanwhile, because the
	// object still belongs to this manager. Deleting null does nothing.
	delete InstalledKeyExchange;
	InstalledKeyExchange = nullptr;
}

// The order matters: task callbacks run in PollTasks before the multiplayer state is ticked, so
// that step sees their results in the same frame. The pending network error comes after the other
// steps, so an error one of them left waiting can be tried in this frame too.
void UCorvainSocialManager::Tick(float DeltaTime)
{
	TickServerConfigRefresh(DeltaTime);
	PollTasks(DeltaTime);
	TickMultiplayerState(DeltaTime);
	TickNetTravelFade(DeltaTime);
	TickMatchReviews(DeltaTime);
	TickExternalConnectionHandling(DeltaTime);
	TickSubManagers(DeltaTime);
	TickPendingNetworkError();
	const UWorld* World = GetWorld();
	// A missing world counts as no client's world, so the restart flag also drops while there is
	// none.
	if (World == nullptr || World->GetNetMode() != NM_Client)
	{
		bClientRestarting = false;
	}
}

// Counts down to the end of external connection handling. A timeout of 3.0 with frames of 0.5 s
// clears the flag on the sixth tick. After that the value is no longer positive, so a flag set
// later without a timeout is left alone.
void UCorvainSocialManager::TickExternalConnectionHandling(float DeltaTime)
{
	// The initial -1 (and any timeout already run out) does nothing.
	if (ExternalHandlingTimeout > 0.0f)
	{
		ExternalHandlingTimeout -= DeltaTime;
		if (ExternalHandlingTimeout <= 0.0f)
		{
			bExternalConnectionHandling = false;
		}
	}
}

bool UCorvainSocialManager::IsLevelReady() const
{
	return IsLevelReady(true);
}

// Without a game state nothing is ready, and outside generated maps a game state is enough. In a
// generated map a current biome must exist and be running, or booting when bRunningOnly is false.
bool UCorvainSocialManager::IsLevelReady(bool bRunningOnly) const
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr)
	{
		return false;
	}
	if (!GameState->IsGeneratedMap())
	{
		return true;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr || Biomes->GetCurrentBiome() == EBiome::NoBiome)
	{
		return false;
	}
	const EBiomeState State = Biomes->GetCurrentBiomeState();
	return State == EBiomeState::Running || (!bRunningOnly && State == EBiomeState::Booting);
}

// A missing game state counts as joinable here, while IsLevelReady answers false for it.
bool UCorvainSocialManager::InJoinableArea(bool /*bLogFailure*/) const
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	bool bJoinable = true;
	if (GameState != nullptr && GameState->IsGeneratedMap())
	{
		const UBiomeManager* Biomes = UBiomeManager::Get(this);
		// Incomplete stands in for a missing biome manager and fails both state tests below.
		const EBiomeState State = Biomes != nullptr ? Biomes->GetCurrentBiomeState() : EBiomeState::Incomplete;
		bJoinable = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0) != nullptr && Biomes != nullptr
			&& Biomes->GetCurrentBiome() != EBiome::NoBiome && (State == EBiomeState::Booting || State == EBiomeState::Running);
	}
	// The challenge manager is the one challenge mode asks about (a bare manager has no world).
	return bJoinable && !(ChallengeManager != nullptr && ChallengeManager->IsChallengeModeActive());
}

// Answers false outside generated maps, where IsLevelReady is already true. Either of the two
// being true is therefore the same as IsLevelReady(false).
bool UCorvainSocialManager::IsLevelBooting() const
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	return Biomes != nullptr && Biomes->GetCurrentBiome() != EBiome::NoBiome && Biomes->GetCurrentBiomeState() == EBiomeState::Booting;
}

// Sub-managers tick at three levels of readiness: capsules, pedestals, sessions and parties from
// booting on, ghosts only once the level is ready, and challenges in every frame whatever the
// level does.
void UCorvainSocialManager::TickSubManagers(float DeltaTime)
{
	const bool bReady = IsLevelReady();
	if (bReady || IsLevelBooting())
	{
		if (CapsuleManager)
		{
			CapsuleManager->Tick(DeltaTime);
		}
		if (PedestalManager)
		{
			PedestalManager->Tick(DeltaTime);
		}
		if (SessionManager)
		{
			SessionManager->Tick(DeltaTime);
		}
		if (PartyManager)
		{
			PartyManager->Tick(DeltaTime);
		}
	}
	if (bReady && GhostManager)
	{
		GhostManager->Tick(DeltaTime);
	}
	if (ChallengeManager)
	{
		ChallengeManager->TickChallenges(DeltaTime);
	}
}

double UCorvainSocialManager::GetTimestamp() const
{
	return static_cast<double>(FDateTime::UtcNow().ToUnixTimestamp());
}

FDateTime UCorvainSocialManager::ConvertTimestampToDateTime(double Timestamp)
{
	// Outside the calendar's range (or not a number) the cast would be undefined: the epoch.
	constexpr double MaxSeconds = 2.5e11;
	// Truncation goes towards zero: 1.9 becomes 1 and -1.9 becomes -1.
	const double Whole = std::trunc(Timestamp);
	// Written as a negated "less than" because a comparison with NaN is false, so NaN takes this
	// branch too. Testing for "greater or equal" would let it through to the cast.
	if (!(FMath::Abs(Whole) < MaxSeconds))
	{
		return FDateTime(1970, 1, 1);
	}
	// Whole seconds are multiplied as integers, so no precision is lost: at the limit, 2.5e11
	// seconds of 1e7 ticks make 2.5e18, which still fits an int64.
	return FDateTime(1970, 1, 1) + FTimespan(static_cast<int64>(Whole) * ETimespan::TicksPerSecond);
}

double UCorvainSocialManager::ConvertDateTimeToTimestamp(const FDateTime& DateTime) const
{
	return static_cast<double>(DateTime.ToUnixTimestamp());
}

FString UCorvainSocialManager::Describe() const
{
	return FString::Printf(TEXT("Social: manager %s, state %s, tasks %d pending %d active, room names %d"), *GetClass()->GetName(),
		*ZRNUEnumToString(MultiplayerState), GetNumPendingTasks(), GetNumActiveTasks(), RoomNames.Num());
}

void UCorvainSocialManager::ClientJoined(APlayerController* NewPlayer)
{
	++ClientsJoined;
	// A controller may have no player state, in which case the log shows "?" rather than reading
	// through null.
	UE_LOG(LogQuillark, Log, TEXT("Social: player %s joined"), NewPlayer != nullptr && NewPlayer->PlayerState != nullptr ? *NewPlayer->PlayerState->GetPlayerName() : TEXT("?"));
	// The local HUD is found through the world the player joined.
	ACorvainHUD::HUDShowNotificationByClass(NewPlayer, PlayerJoinedNotification);
	OnMultiplayerStatusChanged.Broadcast();
}

void UCorvainSocialManager::ClientLeft(AController* Exiting)
{
	++ClientsLeft;
	UE_LOG(LogQuillark, Log, TEXT("Social: player %s left"), Exiting != nullptr && Exiting->PlayerState != nullptr ? *Exiting->PlayerState->GetPlayerName() : TEXT("?"));
	ACorvainHUD::HUDShowNotificationByClass(Exiting, PlayerLeftNotification);
	// The specific event goes out before the general one, so listeners to the status change run
	// after those that handle the departure.
	OnMultiplayerClientLeft.Broadcast();
	OnMultiplayerStatusChanged.Broadcast();
}

// Queued join work or a waiting address counts only outside the Online state. Once the machine is
// Online, a leftover address no longer reads as a join.
bool UCorvainSocialManager::IsGameJoinInProgress() const
{
	if (MultiplayerState == ESocialMultiplayerState::JoiningGameSession)
	{
		return true;
	}
	return MultiplayerState != ESocialMultiplayerState::Online && (bJoinWorkQueued || !PendingJoinAddress.IsEmpty());
}

// True from the moment a pending net game exists, even before it has a driver or a server
// connection. It turns false once that connection opens, although the pending game may still be
// waiting to travel.
bool UCorvainSocialManager::IsConnectingToHost() const
{
	const UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	const FWorldContext* Context = Instance ? Instance->GetWorldContext() : nullptr;
	const UPendingNetGame* Pending = Context ? Context->PendingNetGame : nullptr;
	if (Pending == nullptr)
	{
		return false;
	}
	const UNetConnection* Connection = Pending->NetDriver ? Pending->NetDriver->ServerConnection : nullptr;
	return Connection == nullptr || Connection->State != USOCK_Open;
}

// The new state is stored before the broadcast, so listeners that ask for the state read the new
// one. The previous state and the time in the state are not touched here.
void UCorvainSocialManager::SetMultiplayerState(ESocialMultiplayerState NewState)
{
	if (NewState == MultiplayerState)
	{
		return;
	}
	MultiplayerState = NewState;
	OnMultiplayerStateChanged.Broadcast();
}
