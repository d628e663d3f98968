// The desktop back-end: its start-up and end, the platform login and network watch, the
// connection-change refresh, the rank presence and the presence text and its sending.
#include "Game/Social/SocialManager_PC.h"

#include "CorvainGameInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/NetworkListEventSink.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "INimbrelModuleInterface.h"
#include "Containers/UnrealString.h"
#include "NetworkListManager.h"
#include "NimbrelAuthInterface.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialGameplaytype.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "OnlineSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "GameFramework/Pawn.h"

namespace
{
	// The factors of the run-time text, in single precision as it has always been shown.
	constexpr float MinutesPerSecond = 0.016666668f;
	constexpr float HoursPerSecond = 0.0002777778f;
	constexpr int32 MinutesPerHour = 60;
	const TCHAR* const PresenceSeparator = TEXT(" - ");
	constexpr int32 PresenceUserNum = 0;
	constexpr uint32 InternetFlags = NLM_CONNECTIVITY_IPV4_INTERNET | NLM_CONNECTIVITY_IPV6_INTERNET;

	// A missing subsystem gives a null interface, so callers need to test only the result.
	IOnlineIdentityPtr GetIdentityOf(IOnlineSubsystem* Subsystem)
	{
		return Subsystem != nullptr ? Subsystem->GetIdentityInterface() : nullptr;
	}
}

void USocialManager_PC::Initialize()
{
	Super::Initialize();
	bReadyToConnect = false;
	// Set before the login status is read, because OnLoginStatusChanged copies this flag into
	// bReadyToConnect. Without an identity interface that call is not made, and the manager stays
	// not ready.
	bNetworkStatusKnown = true;
	OnlineSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	if (const IOnlineIdentityPtr Identity = GetIdentityOf(OnlineSubsystem))
	{
		const ELoginStatus Status = Identity->GetLoginStatus(PresenceUserNum);
		const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(PresenceUserNum);
		// The delegate bound below reports only later changes, so the present status is passed in
		// by hand, as both old and new.
		OnLoginStatusChanged(PresenceUserNum, Status, Status, UserId.IsValid() ? *UserId : FUniqueNetId());
		Identity->AddOnLoginStatusChangedDelegate_Handle(PresenceUserNum, FOnLoginStatusChangedDelegate::CreateUObject(this, &USocialManager_PC::OnLoginStatusChanged));
	}
	StartNetworkWatch();
	if (UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetOuter()))
	{
		Instance->OnCharacterSpawned.AddUniqueDynamic(this, &USocialManager_PC::OnCharacterSpawned);
	}
	SocialGameplaytype = NewObject<USocialGameplaytype>(this);
}

void USocialManager_PC::InitializePostGameState()
{
	Super::InitializePostGameState();
}

void USocialManager_PC::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	if (SocialGameplaytype != nullptr)
	{
		// Polled before the presence is updated, so that the text is built with this frame's
		// gameplay word.
		SocialGameplaytype->PollGameplaytype();
		GameplayTypeString = SocialGameplaytype->GetGameplaytype();
	}
	UpdateEnhancedRichPresence();
}

void USocialManager_PC::BeginDestroy()
{
	Super::BeginDestroy();
	StopNetworkWatch();
}

// Builds the chain from network list to connection point to event sink. A failure leaves the later
// pointers null and keeps what was already obtained, which StopNetworkWatch releases. The network
// list alone is enough for IsConnectedToInternet, even when no events can be received.
void USocialManager_PC::StartNetworkWatch()
{
	if (FAILED(CoInitialize(nullptr)))
	{
		return;
	}
	// Set only after success, since each successful CoInitialize, including one on a thread
	// already initialized, needs one CoUninitialize, and a failed one must have none.
	bComInitialized = true;
	if (FAILED(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager, reinterpret_cast<void**>(&NetworkListManager))))
	{
		NetworkListManager = nullptr;
		return;
	}
	if (FAILED(NetworkListManager->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&ConnectionPointContainer))))
	{
		ConnectionPointContainer = nullptr;
		return;
	}
	if (FAILED(ConnectionPointContainer->FindConnectionPoint(IID_INetworkListManagerEvents, &ConnectionPoint)))
	{
		ConnectionPoint = nullptr;
		return;
	}
	// The connection point holds a reference to the sink, so an event may arrive when the manager
	// is already gone. The weak pointer turns it into nothing.
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	NetworkEventSink = new FNetworkListEventSink([WeakThis](uint32 Flags) {
		if (USocialManager_PC* Manager = WeakThis.Get())
		{
			Manager->OnNetworkStatusChanged(HasInternet(Flags));
		}
	});
	DWORD Cookie = 0;
	// On success the connection point takes a reference of its own beside the manager's. On
	// failure the sink is released and nulled here, which also tells StopNetworkWatch that there
	// is nothing to unadvise.
	if (FAILED(ConnectionPoint->Advise(NetworkEventSink, &Cookie)))
	{
		NetworkEventSink->Release();
		NetworkEventSink = nullptr;
		return;
	}
	AdviseCookie = Cookie;
}

// Takes the watch down in reverse. Unadvise needs the connection point, so it comes before that
// pointer's release, and CoUninitialize comes last because the COM pointers must not be used after
// it. Each step tests its own pointer or flag and clears it, so this works after a start that
// failed halfway, and a second call does nothing.
void USocialManager_PC::StopNetworkWatch()
{
	if (ConnectionPoint != nullptr)
	{
		if (NetworkEventSink != nullptr)
		{
			ConnectionPoint->Unadvise(AdviseCookie);
		}
		ConnectionPoint->Release();
		ConnectionPoint = nullptr;
	}
	if (ConnectionPointContainer != nullptr)
	{
		ConnectionPointContainer->Release();
		ConnectionPointContainer = nullptr;
	}
	if (NetworkListManager != nullptr)
	{
		NetworkListManager->Release();
		NetworkListManager = nullptr;
	}
	if (NetworkEventSink != nullptr)
	{
		// The connection point has let go of its reference: this is the manager's own.
		NetworkEventSink->Release();
		NetworkEventSink = nullptr;
	}
	if (bComInitialized)
	{
		CoUninitialize();
		bComInitialized = false;
	}
}

bool USocialManager_PC::HasInternet(uint32 ConnectivityFlags)
{
	// Either bit is enough. A local network without internet gives false here, although
	// IsConnectedToInternet counts it as connected.
	return (ConnectivityFlags & InternetFlags) != 0;
}

// For user 0 any report makes the login status known, a logged-out one too: bReadyToConnect says
// that the status has been heard, not that the user is logged in. The renaming further down
// applies to any local user who is logged in.
void USocialManager_PC::OnLoginStatusChanged(int32 LocalUserNum, ELoginStatus OldStatus, ELoginStatus NewStatus, const FUniqueNetId& NewId)
{
	if (LocalUserNum == PresenceUserNum)
	{
		if (IsConnectedToServers() && NewStatus != ELoginStatus::LoggedIn)
		{
			SetConnectionStatus(false);
		}
		bLoginStatusKnown = true;
		bReadyToConnect = bNetworkStatusKnown;
	}
	if (NewStatus != ELoginStatus::LoggedIn)
	{
		return;
	}
	UWorld* World = GetWorld();
	// The game mode exists only on the server side, so a network client gets null here and leaves
	// without renaming.
	AGameModeBase* GameMode = World != nullptr ? World->GetAuthGameMode() : nullptr;
	APlayerController* Controller = GameMode != nullptr ? UCorvainGameplayStatics::GetLocalPlayerController(this, LocalUserNum) : nullptr;
	const IOnlineIdentityPtr Identity = GetIdentityOf(OnlineSubsystem);
	if (Controller == nullptr || !Identity.IsValid())
	{
		return;
	}
	const FString Nickname = Identity->GetPlayerNickname(LocalUserNum);
	GameMode->ChangeName(Controller, Nickname, true);
	if (APlayerCharacter* Character = Cast<APlayerCharacter>(Controller->GetPawn()))
	{
		Character->DisplayName = FText::FromString(Nickname);
	}
}

void USocialManager_PC::OnNetworkStatusChanged(bool bIsOnline)
{
	if (!bIsOnline)
	{
		// Remembers whether this loss took a live connection, so that a player who was not
		// connected is not connected by the network's return.
		bReconnectWhenOnline = IsConnectedToServers();
		if (bReconnectWhenOnline)
		{
			SetConnectionStatus(false);
		}
	}
	else if (bReconnectWhenOnline && !IsConnectedToServers() && !IsConnecting())
	{
		// Cleared before connecting, so one loss leads to one attempt.
		bReconnectWhenOnline = false;
		BeginConnecting(false, true);
	}
	// Listeners hear every report, whether or not the connection was touched, and after it was
	// dealt with.
	OnInternetConnectionChanged.Broadcast(bIsOnline);
	bNetworkStatusKnown = true;
	// The counterpart of the line in OnLoginStatusChanged: whichever report comes second finds the
	// other flag set and makes the manager ready.
	bReadyToConnect = bLoginStatusKnown;
}

bool USocialManager_PC::IsConnectedToInternet() const
{
	NLM_CONNECTIVITY Flags = NLM_CONNECTIVITY_DISCONNECTED;
	if (NetworkListManager == nullptr || FAILED(NetworkListManager->GetConnectivity(&Flags)))
	{
		return false;
	}
	return Flags != NLM_CONNECTIVITY_DISCONNECTED;
}

int32 USocialManager_PC::GetLocalPlayerIndex() const
{
	const UWorld* World = GetWorld();
	const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	return Controller != nullptr ? Controller->NetPlayerIndex : 0;
}

FText USocialManager_PC::GetCurrentPlayerAccountId() const
{
	const IOnlineIdentityPtr Identity = GetIdentityOf(IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName));
	const UWorld* World = GetWorld();
	const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	if (!Identity.IsValid() || Controller == nullptr)
	{
		return FText::GetEmpty();
	}
	const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(Controller->NetPlayerIndex);
	return UserId.IsValid() ? FText::FromString(UserId->ToString()) : FText::GetEmpty();
}

void USocialManager_PC::RefreshOnlineState()
{
	if (!IsConnectedToServers())
	{
		return;
	}
	// The id has to be set first, because GetAccountId supplies the key under which the name is
	// cached below. Without an identity interface an empty name is cached.
	SetAccountId(INimbrelModuleInterface::Get().GetAuthInterface()->GetAccountId());
	const IOnlineIdentityPtr Identity = GetIdentityOf(OnlineSubsystem);
	CacheResolvedUsername(GetAccountId(), Identity.IsValid() ? Identity->GetPlayerNickname(PresenceUserNum) : FString());
}

void USocialManager_PC::OnCharacterSpawned(ACorvainCharacter* Character)
{
	UMultiplayerRankComponent* Rank = Character != nullptr ? Character->FindComponentByClass<UMultiplayerRankComponent>() : nullptr;
	if (Rank != nullptr)
	{
		// AddUObject does not look for an existing binding, so without this test a character
		// announced twice would report each rank change twice.
		if (!Rank->OnRankChanged.IsBoundToObject(this))
		{
			Rank->OnRankChanged.AddUObject(this, &USocialManager_PC::OnMultiplayerRankChanged);
		}
	}
}

void USocialManager_PC::OnMultiplayerRankChanged(const UMultiplayerRankComponent* MultiplayerRankComponent)
{
	if (MultiplayerRankComponent == nullptr)
	{
		return;
	}
	// The rank is worked out from the points at the time of the change.
	const int32 Rank = MultiplayerRankComponent->GetRankForPoints(MultiplayerRankComponent->RankPoints);
	IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	const IOnlineIdentityPtr Identity = GetIdentityOf(Platform);
	const TSharedPtr<IOnlinePresence> Presence = Platform != nullptr ? Platform->GetPresenceInterface() : nullptr;
	const int32 UserNum = GetLocalPlayerIndex();
	if (!Identity.IsValid() || !Presence.IsValid() || Identity->GetLoginStatus(UserNum) != ELoginStatus::LoggedIn)
	{
		return;
	}
	const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(UserNum);
	if (!UserId.IsValid())
	{
		return;
	}
	FOnlineUserPresenceStatus Status;
	Status.State = EOnlinePresenceState::Online;
	Status.Properties.Add(TEXT("MPRank"), FVariantData(Rank));
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	Presence->SetPresence(*UserId, Status, FOnPresenceTaskCompleteDelegate::CreateLambda([WeakThis](const FUniqueNetId&, const bool) {
		if (USocialManager_PC* Manager = WeakThis.Get())
		{
			Manager->bPresenceUpdateInFlight = false;
		}
	}));
}

void USocialManager_PC::ConstructRichPresenceDisplayStrings(FString& Out, bool bIncludeRunTime)
{
	const float Seconds = GetPresenceSeconds();
	UpdateLocationString();
	if (!bIncludeRunTime)
	{
		Out = LocationString + PresenceSeparator + GameplayTypeString;
		return;
	}
	ConstructCurrentRunTimeDisplayString(Seconds, RunTimeString);
	// The run-time text built in this class is never empty, as less than a minute gives " <1m".
	// Only an override can lead here, and Out then keeps its former text.
	if (RunTimeString.IsEmpty())
	{
		return;
	}
	Out = LocationString + PresenceSeparator + GameplayTypeString + PresenceSeparator + RunTimeString;
}

// Total minutes and hours are both truncated from the seconds, and the minutes are reduced to the
// hour only when printed. 5400 s is 90 minutes and 1 hour, giving " 1h 30m"; 59 s gives " <1m".
// The minutes are tested before the reduction, so a full 7200 s gives " 2h 0m".
void USocialManager_PC::ConstructCurrentRunTimeDisplayString(float Seconds, FString& Out)
{
	const int32 TotalMinutes = static_cast<int32>(Seconds * MinutesPerSecond);
	const int32 Hours = static_cast<int32>(Seconds * MinutesPerSecond * MinutesPerSecond);
	Out.Reset();
	if (Hours == 0 && TotalMinutes == 0)
	{
		Out = TEXT(" <1m");
		return;
	}
	if (Hours != 0)
	{
		Out += FString::Printf(TEXT(" %dh"), Hours);
	}
	if (TotalMinutes != 0)
	{
		Out += FString::Printf(TEXT(" %dm"), TotalMinutes % MinutesPerHour);
	}
}

// 5400 s is 1.5 hours and gives "1". Below one hour Out is not touched, so a caller must set it
// beforehand.
void USocialManager_PC::GetCurrentRunTimeInHours(float Seconds, FString& Out)
{
	const int32 Hours = static_cast<int32>(Seconds * HoursPerSecond);
	if (Hours != 0)
	{
		Out = FString::FromInt(Hours);
	}
}

void USocialManager_PC::GetCurrentRunTimeInMinutes(float Seconds, FString& Out)
{
	const int32 TotalMinutes = static_cast<int32>(Seconds * MinutesPerSecond);
	// Tests the total, not the remainder: 7200 s writes "0", while 30 s leaves Out alone.
	if (TotalMinutes != 0)
	{
		Out = FString::FromInt(TotalMinutes % MinutesPerHour);
	}
}

float USocialManager_PC::GetPresenceSeconds() const
{
	const UWorld* World = GetWorld();
	float Seconds = World != nullptr ? World->GetTimeSeconds() : 0.0f;
	if (World != nullptr)
	{
		// The pawn's age replaces the world's clock whenever there is a pawn, so the shown run
		// time starts again with a new one.
		if (const APawn* Pawn = UCorvainGameplayStatics::GetLocalPlayerPawn(this, 0))
		{
			Seconds = Pawn->GetGameTimeSinceCreation();
		}
	}
	return Seconds;
}

bool USocialManager_PC::UpdateLocationString()
{
	// Location only points at PlanetName's buffer or a literal until it is copied into
	// LocationString. The order of the tests is the priority: a co-op run in the tower shows
	// "Tower", and an active challenge goes before both. PlanetName remains when none applies.
	const TCHAR* Location = *PlanetName;
	const USocialChallengeManager* Challenges = GetChallengeManager();
	if (Challenges != nullptr && Challenges->IsChallengeModeActive() && Challenges->GetActiveChallengeGameMode() != nullptr)
	{
		Location = TEXT("DailyChallenge");
	}
	else if (GetWorld() != nullptr && UCorvainGameplayStatics::IsTimelessTowerMode(this))
	{
		Location = TEXT("Tower");
	}
	else if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		Location = TEXT("CoOp");
	}
	// Compared before it is written: an unchanged location costs the frame nothing.
	if (FCString::Strcmp(*LocationString, Location) == 0)
	{
		return false;
	}
	LocationString = Location;
	return true;
}

// The text is rebuilt only when one of its inputs moves, as this runs every frame. Run times of 61
// s and 119 s both count as minute 1 and cause no rebuild; 120 s does. PresenceMinutes starts at
// -1, so the first call builds.
bool USocialManager_PC::RefreshPresenceText()
{
	const int32 Minutes = static_cast<int32>(GetPresenceSeconds() * MinutesPerSecond);
	// Called outside the condition so that it runs every time. Its answer must be kept:
	// ConstructRichPresenceDisplayStrings calls it again and then finds the location already
	// updated.
	const bool bLocationChanged = UpdateLocationString();
	if (!bLocationChanged && Minutes == PresenceMinutes && GameplayTypeString.Equals(PresenceGameplayType, ESearchCase::CaseSensitive))
	{
		return false;
	}
	PresenceMinutes = Minutes;
	PresenceGameplayType = GameplayTypeString;
	ConstructRichPresenceDisplayStrings(PresenceText, true);
	return true;
}

void USocialManager_PC::UpdateEnhancedRichPresence()
{
	RefreshPresenceText();
	// The comparison is with the last text the platform accepted. A text that changed during a
	// request therefore goes out once the answer is in, and a refused one is tried again on a
	// later frame.
	if (bPresenceUpdateInFlight || PresenceText.Equals(LastPresenceString, ESearchCase::IgnoreCase))
	{
		return;
	}
	const FString& Text = PresenceText;
	IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	IOnlineIdentityPtr Identity = Platform != nullptr ? Platform->GetIdentityInterface() : nullptr;
	TSharedPtr<IOnlinePresence> Presence = Platform != nullptr ? Platform->GetPresenceInterface() : nullptr;
	if (!Identity.IsValid() || !Presence.IsValid() || Identity->GetLoginStatus(PresenceUserNum) != ELoginStatus::LoggedIn)
	{
		return;
	}
	const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(PresenceUserNum);
	if (!UserId.IsValid())
	{
		return;
	}
	FOnlineUserPresenceStatus Status;
	Status.StatusStr = Text;
	Status.State = EOnlinePresenceState::Online;
	// Set before the call, because a completion that ran inside SetPresence would clear the flag
	// first, and setting it afterwards would block all later updates.
	bPresenceUpdateInFlight = true;
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	// The lambda carries its own copy of the text, since PresenceText may be rebuilt before the
	// answer arrives and the text recorded must be the one sent.
	Presence->SetPresence(*UserId, Status, FOnPresenceTaskCompleteDelegate::CreateLambda([WeakThis, Text = FString(Text)](const FUniqueNetId&, const bool bWasSuccessful) {
		if (USocialManager_PC* Manager = WeakThis.Get())
		{
			Manager->OnPresenceSent(Text, bWasSuccessful);
		}
	}));
}

void USocialManager_PC::OnPresenceSent(const FString& Text, bool bWasSuccessful)
{
	// Cleared on failure too, or no further text could be sent.
	bPresenceUpdateInFlight = false;
	if (bWasSuccessful)
	{
		LastPresenceString = Text;
	}
}
