/*
 * Drives each tracked session from request to completion: create, join and destroy write a
 * transitional state, call the social manager, and hang continuations on the returned future that
 * promote the entry or remove it if its state has not changed since. Initialize must come first,
 * because the requests go through the SocialManager it stores. While sessions are tracked, Tick
 * rebuilds the advertised record and republishes it when a compared key differs from the last
 * copy. A successful join ends in a travel to the resolved address, once that text has passed a
 * strict numeric check. Both directions share the same typed keys, so the writer and the readers
 * here must agree on name and type.
 */
#include "Game/Social/SocialSessionManager.h"

#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "GameFramework/PlayerController.h"
#include "GeneralProjectSettings.h"
#include "Kismet/GameplayStatics.h"
#include "OnlineSubsystem.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"

#include <imgui.h>

// The engine's predefined game-session name.
const FName USocialSessionManager::NAME_PrimarySession(TEXT("GameSession"));
// From here to NAME_NotInLobbyDevice these are keys of the advertised record. A changed text or
// value type makes the reader on the other side treat the key as missing.
const FName USocialSessionManager::NAME_VoiceChannelId(TEXT("VoiceChannelId"));
const FName USocialSessionManager::NAME_HasUnlockedMultiplayer(TEXT("HasUnlockedMultiplayer"));
const FName USocialSessionManager::NAME_InJoinableArea(TEXT("InJoinableArea"));
const FName USocialSessionManager::NAME_ProjectVersion(TEXT("ProjectVersion"));
const FName USocialSessionManager::NAME_InEditor(TEXT("InEditor"));
const FName USocialSessionManager::NAME_NotInLobbyDevice(TEXT("NotInLobbyDevice"));

namespace
{
	// Written for other players to read but not compared by AreSessionSettingsDifferent, so a new
	// nickname alone does not cause an update.
	const FName NAME_HostUserName(TEXT("HOSTUSERNAME"));
	constexpr EOnlineDataAdvertisementType::Type Advertised = EOnlineDataAdvertisementType::ViaOnlineService;

	// A key of a peer's record counts only with the type it is written with.
	const FVariantData* FindTyped(const FOnlineSessionSettings& Settings, FName Key, EOnlineKeyValuePairDataType::Type Type)
	{
		const FOnlineSessionSetting* Setting = Settings.Settings.Find(Key);
		// The result points into the record's own map, so it must be used before that entry is
		// changed or removed.
		return Setting != nullptr && Setting->Data.GetType() == Type ? &Setting->Data : nullptr;
	}

	// Returns whether the key was usable and leaves bOut untouched when it was not. Callers must
	// either preset bOut or test the result first.
	bool ReadBool(const FOnlineSessionSettings& Settings, FName Key, bool& bOut)
	{
		const FVariantData* Data = FindTyped(Settings, Key, EOnlineKeyValuePairDataType::Bool);
		if (Data != nullptr)
		{
			Data->GetValue(bOut);
		}
		return Data != nullptr;
	}

	// Like ReadBool, leaves Out as it was when the key is missing or of another type, so a reused
	// buffer has to be emptied beforehand.
	bool ReadString(const FOnlineSessionSettings& Settings, FName Key, FString& Out)
	{
		const FVariantData* Data = FindTyped(Settings, Key, EOnlineKeyValuePairDataType::String);
		if (Data != nullptr)
		{
			Data->GetValue(Out);
		}
		return Data != nullptr;
	}

	// Missing or of another type: false.
	bool BoolOf(const FOnlineSessionSettings& Settings, FName Key)
	{
		bool bValue = false;
		ReadBool(Settings, Key, bValue);
		return bValue;
	}

	// Writes the key in place, so that an unchanged value keeps its storage.
	template <typename ValueType>
	void WriteKey(FOnlineSessionSettings& Out, FName Key, const ValueType& Value, uint32& Written, uint32 Bit)
	{
		FOnlineSessionSetting* Setting = Out.Settings.Find(Key);
		if (Setting == nullptr)
		{
			Out.Settings.Add(Key, FOnlineSessionSetting(FVariantData(Value), Advertised));
		}
		else
		{
			Setting->Data.SetValue(Value);
			Setting->AdvertisementType = Advertised;
		}
		// The bit records that this build produced the key, which lets BuildOnlineSessionState
		// find leftovers in a reused record.
		Written |= Bit;
	}

	// Reads decimal digits from Pos and leaves Pos on the first character not consumed, so the
	// caller can check the separator there. It serves both the address parts (Max 255) and the
	// port (Max 65535).
	bool ParseOctet(const FString& Text, int32& Pos, int32 Max, int32& OutValue)
	{
		const int32 Start = Pos;
		OutValue = 0;
		// Five digits at most keep the value at 99999 or below, so the multiplication cannot
		// overflow an int32.
		while (Pos < Text.Len() && Pos - Start < 5 && FChar::IsDigit(Text[Pos]))
		{
			OutValue = OutValue * 10 + (Text[Pos] - '0');
			++Pos;
		}
		// The digit limit is separate from the range: as an address part, 0001 has the value 1 but
		// is refused for its four digits, while 256 has three digits and is refused for its value.
		// No digits at all also fails.
		return Pos > Start && Pos - Start <= (Max > 255 ? 5 : 3) && OutValue <= Max;
	}
}

UWorld* USocialSessionManager::GetWorld() const
{
	// Null until Initialize has stored the social manager, so callers in this class test the world
	// before using it.
	return SocialManager != nullptr ? SocialManager->GetWorld() : nullptr;
}

void USocialSessionManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	// Two subsystems can be in play: this one supplies identity and friends, while the one named
	// for sessions supplies only the session interface.
	OnlineSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	IOnlineSubsystem* SessionSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemForSessionName);
	SessionInterface = SessionSubsystem != nullptr ? SessionSubsystem->GetSessionInterface() : nullptr;
	if (!SessionInterface.IsValid())
	{
		return;
	}
	// The returned handles are not kept, so nothing here unbinds them, and a second Initialize
	// would bind each handler again. CreateUObject holds this object weakly, so binding does not
	// keep it alive.
	SessionInterface->AddOnSessionInviteReceivedDelegate_Handle(FOnSessionInviteReceivedDelegate::CreateUObject(this, &USocialSessionManager::OnInviteReceived));
	SessionInterface->AddOnSessionUserInviteAcceptedDelegate_Handle(FOnSessionUserInviteAcceptedDelegate::CreateUObject(this, &USocialSessionManager::OnInviteAccepted));
	SessionInterface->AddOnDestroySessionCompleteDelegate_Handle(FOnDestroySessionCompleteDelegate::CreateUObject(this, &USocialSessionManager::DestroySessionComplete));
	SessionInterface->AddOnUnregisterPlayersCompleteDelegate_Handle(FOnUnregisterPlayersCompleteDelegate::CreateUObject(this, &USocialSessionManager::OnUnregisterPlayersComplete));
	SessionInterface->RemoveNamedSession(NAME_PrimarySession);
	UnNotifiedInviteCount = 0;
}

void USocialSessionManager::Tick(float DeltaTime)
{
	if (SessionStates.Num() == 0)
	{
		return;
	}
	BuildOnlineSessionState(TickSessionSettings);
	// The last record starts without keys, and a missing key compares equal to false or to an
	// empty text. The first build therefore counts as a change as soon as one compared key holds
	// something else.
	if (!AreSessionSettingsDifferent(TickSessionSettings, LastSessionSettings))
	{
		return;
	}
	for (const TPair<FName, ESocialSessionState>& Entry : SessionStates)
	{
		// Sessions still being created, joined or destroyed are passed over; only Active entries
		// are republished.
		if (Entry.Value == ESocialSessionState::Active && SocialManager != nullptr)
		{
			SocialManager->UpdateSession(Entry.Key);
		}
	}
	// Becomes the baseline for the next frame. Without this copy the same difference would request
	// an update on every tick.
	LastSessionSettings = TickSessionSettings;
}

FOnlineSessionSettings USocialSessionManager::GetOnlineSessionState() const
{
	FOnlineSessionSettings Settings;
	BuildOnlineSessionState(Settings);
	return Settings;
}

void USocialSessionManager::BuildOnlineSessionState(FOnlineSessionSettings& Out) const
{
	// Supplies the library's own values for fields this game has no opinion on, so that a reused
	// Out is reset rather than left with earlier contents.
	static const FOnlineSessionSettings Defaults;
	Out.NumPublicConnections = 2;
	Out.NumPrivateConnections = Defaults.NumPrivateConnections;
	// The platform record's further count after the private connections.
	Out.NumPrivateConnectionsReserved = 2;
	Out.bShouldAdvertise = true;
	Out.bIsLANMatch = false;
	Out.bAllowInvites = true;
	Out.bUsesPresence = false;
	Out.bAllowJoinViaPresence = false;
	Out.bUseLobbiesIfAvailable = true;
	Out.BuildUniqueId = Defaults.BuildUniqueId;
	// Holds only when there is no world; otherwise the game mode's answer replaces it below.
	Out.bAllowJoinInProgress = true;

	// One bit per key, numbered in the order of the Keys array at the end of this function. A new
	// key needs a bit here, a place in that array and a larger AllKeys.
	uint32 Written = 0;
	const IOnlineIdentityPtr Identity = OnlineSubsystem != nullptr ? OnlineSubsystem->GetIdentityInterface() : nullptr;
	// This key and the next are written on every build, with an empty text when their source is
	// absent, so their bits are always set.
	WriteKey(Out, NAME_HostUserName, Identity.IsValid() ? Identity->GetPlayerNickname(0) : FString(), Written, 1u << 0);
	WriteKey(Out, NAME_VoiceChannelId, SocialManager != nullptr ? SocialManager->GetAccountId() : FString(), Written, 1u << 1);

	UWorld* World = GetWorld();
	if (World != nullptr && SocialManager != nullptr)
	{
		const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(World->GetGameInstance());
		// Without a loaded save the key is left out instead of being written as false.
		// ComputeJoinStatus skips a missing key, whereas a false one would yield status 3.
		if (Instance != nullptr && Instance->SaveGame != nullptr)
		{
			WriteKey(Out, NAME_HasUnlockedMultiplayer, SocialManager->HasUnlockedMultiplayer(), Written, 1u << 2);
		}
		// The joinable-area key follows the same pattern: no game state yet means no key, not a
		// negative answer.
		if (World->GetGameState() != nullptr)
		{
			WriteKey(Out, NAME_InJoinableArea, SocialManager->InJoinableArea(false), Written, 1u << 3);
		}
		ACorvainGameMode* GameMode = Cast<ACorvainGameMode>(World->GetAuthGameMode());
		// The engine's game mode exists only on the authority, so on a client this is false and
		// the record says that nobody can connect.
		const bool bCanConnect = GameMode != nullptr && GameMode->CanPlayerConnect(nullptr);
		WriteKey(Out, NAME_ProjectVersion, GetDefault<UGeneralProjectSettings>()->ProjectVersion, Written, 1u << 4);
		WriteKey(Out, NAME_InEditor, World->IsPlayInEditor(), Written, 1u << 5);
		WriteKey(Out, NAME_NotInLobbyDevice, !bCanConnect, Written, 1u << 6);
		// A world keeps its map: its name is made once per world, not every frame.
		if (CachedMapWorld.Get() != World)
		{
			CachedMapWorld = World;
			// The cache members are mutable because this const builder fills them. The weak world
			// pointer is what decides whether the name is still current.
			CachedMapName = World->GetMapName();
		}
		WriteKey(Out, SETTING_MAPNAME, CachedMapName, Written, 1u << 7);
		Out.bAllowJoinInProgress = bCanConnect;
	}

	// Keys the last build wrote and this one did not (the world went) go.
	constexpr uint32 AllKeys = (1u << 8) - 1;
	// Without a world only bits 0 and 1 are set, so Written is 3 instead of 255 and the other six
	// keys are removed. In the usual complete build the loop is skipped.
	if (Written != AllKeys)
	{
		const FName Keys[] = {NAME_HostUserName, NAME_VoiceChannelId, NAME_HasUnlockedMultiplayer, NAME_InJoinableArea, NAME_ProjectVersion, NAME_InEditor, NAME_NotInLobbyDevice, SETTING_MAPNAME};
		for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Keys)); ++Index)
		{
			// Index doubles as the bit number: NAME_InJoinableArea is written with bit 3 and must
			// stay at Keys[3], or the wrong key would be removed.
			if ((Written & (1u << Index)) == 0)
			{
				Out.Settings.Remove(Keys[Index]);
			}
		}
	}
}

FString USocialSessionManager::StringSetting(const FOnlineSessionSettings& Settings, FName Key)
{
	FString Value;
	ReadString(Settings, Key, Value);
	return Value;
}

bool USocialSessionManager::AreSessionSettingsDifferent(const FOnlineSessionSettings& A, const FOnlineSessionSettings& B)
{
	// BoolOf turns a missing key into false, so a flag that goes from absent to false is no
	// difference, while absent to true is.
	if (BoolOf(A, NAME_HasUnlockedMultiplayer) != BoolOf(B, NAME_HasUnlockedMultiplayer) || BoolOf(A, NAME_InJoinableArea) != BoolOf(B, NAME_InJoinableArea)
		|| BoolOf(A, NAME_NotInLobbyDevice) != BoolOf(B, NAME_NotInLobbyDevice))
	{
		return true;
	}
	// Compared every frame: the texts are read into kept buffers, not fresh strings.
	static thread_local FString TextA;
	static thread_local FString TextB;
	const auto TextsDiffer = [](const FOnlineSessionSettings& Left, const FOnlineSessionSettings& Right, FName Key) {
		// Reset keeps the allocation. Emptying is required as well, because ReadString leaves the
		// buffer alone for a missing key and the text of the previous comparison would remain.
		TextA.Reset();
		TextB.Reset();
		ReadString(Left, Key, TextA);
		ReadString(Right, Key, TextB);
		return !TextA.Equals(TextB, ESearchCase::IgnoreCase);
	};
	// The two flags and texts that rarely change during play come last, so a change in the flags
	// above returns before any text is read.
	return TextsDiffer(A, B, NAME_ProjectVersion) || BoolOf(A, NAME_InEditor) != BoolOf(B, NAME_InEditor) || TextsDiffer(A, B, SETTING_MAPNAME);
}

int32 USocialSessionManager::ComputeJoinStatus(const FOnlineSessionSettings& Settings, const FString& LocalProjectVersion)
{
	// The tests run in rising order and each overwrites the result. A host in the editor (2) that
	// is also outside a joinable area (4) ends as 4, so reordering the blocks changes which reason
	// is reported.
	int32 Status = 0;
	FString Version;
	// The version is the one key whose absence blocks a join: a record without it gets status 1,
	// whereas the flags below count only when present.
	if (!ReadString(Settings, NAME_ProjectVersion, Version) || !Version.Equals(LocalProjectVersion, ESearchCase::IgnoreCase))
	{
		Status = 1;
	}
	bool bFlag = false;
	if (ReadBool(Settings, NAME_InEditor, bFlag) && bFlag)
	{
		Status = 2;
	}
	// ReadBool's result is tested first because bFlag may still hold the value of the previous
	// key.
	if (ReadBool(Settings, NAME_HasUnlockedMultiplayer, bFlag) && !bFlag)
	{
		Status = 3;
	}
	if (ReadBool(Settings, NAME_InJoinableArea, bFlag) && !bFlag)
	{
		Status = 4;
	}
	if (ReadBool(Settings, NAME_NotInLobbyDevice, bFlag) && bFlag)
	{
		Status = 5;
	}
	return Status;
}

FString USocialSessionManager::RewriteLocalAddress(const FString& ConnectString, const FString& LocalIp)
{
	// Split leaves its outputs alone when there is no colon, so Host starts as the whole text and
	// Port stays empty.
	FString Host = ConnectString;
	FString Port;
	ConnectString.Split(TEXT(":"), &Host, &Port);
	// An unknown local address must not match an empty host, so it leaves the text unchanged.
	if (LocalIp.IsEmpty() || !Host.Equals(LocalIp, ESearchCase::IgnoreCase))
	{
		return ConnectString;
	}
	return Port.IsEmpty() ? FString(TEXT("127.0.0.1")) : FString(TEXT("127.0.0.1:")) + Port;
}

bool USocialSessionManager::IsValidConnectString(const FString& ConnectString)
{
	int32 Pos = 0;
	int32 Value = 0;
	for (int32 Octet = 0; Octet < 4; ++Octet)
	{
		if (!ParseOctet(ConnectString, Pos, 255, Value))
		{
			return false;
		}
		// The fourth part must be followed by a colon, which makes the port mandatory.
		const TCHAR Separator = Octet < 3 ? '.' : ':';
		// The length test comes first, because a text that ends after a number leaves Pos one past
		// its last character.
		if (Pos >= ConnectString.Len() || ConnectString[Pos] != Separator)
		{
			return false;
		}
		++Pos;
	}
	// Port 0 fails the lower bound and 65536 fails inside ParseOctet. The final length test
	// refuses anything after the digits, such as options: parsing 80?x stops at the question mark,
	// before the end.
	return ParseOctet(ConnectString, Pos, 65535, Value) && Value >= 1 && Pos == ConnectString.Len();
}

FString USocialSessionManager::CutPeerText(const FString& Text)
{
	if (Text.Len() <= MaxPeerTextBytes)
	{
		return Text;
	}
	// Text is UTF-8: step back over continuation bytes so no character is split.
	int32 Cut = MaxPeerTextBytes;
	// Text[Cut] exists because the text is longer than the limit. If a three-byte character
	// occupies bytes 127 to 129, byte 128 is a continuation and byte 127 a lead byte, so Cut stops
	// at 127 and bytes 0 to 126 are kept.
	while (Cut > 0 && (static_cast<uint8>(Text[Cut]) & 0xC0) == 0x80)
	{
		--Cut;
	}
	return Text.Left(Cut);
}

FSocialSessionResult USocialSessionManager::CreateSessionResult(const FOnlineSessionSearchResult& SearchResult) const
{
	FSocialSessionResult Result;
	Result.Username = CutPeerText(SearchResult.Session.OwningUserName);
	// A result without valid session info gets a fixed placeholder, so the id text is not empty
	// for that reason.
	Result.SessionId = SearchResult.IsSessionInfoValid() ? CutPeerText(SearchResult.GetSessionIdStr()) : FString(TEXT("InvalidSession"));
	Result.PingInMs = SearchResult.PingInMs;
	Result.JoinStatus = 0;
	// The complete search result is kept beside the shortened texts.
	Result.SearchResult = SearchResult;
	return Result;
}

FSocialSessionInviteRcd USocialSessionManager::CreateSessionInviteRecord(const FString& AppId, const FOnlineSessionSearchResult& SearchResult) const
{
	FSocialSessionInviteRcd Record;
	// A new record starts as not shown, which is what NotifySessionInviteReceived looks for.
	Record.bNotified = false;
	Record.AppId = CutPeerText(AppId);
	Record.SearchResult = SearchResult;
	return Record;
}

FSocialSessionResult USocialSessionManager::ConsumePendingInvite()
{
	// The first entry is copied out before the list is emptied. Further pending invitations are
	// dropped with it, and an empty list yields a default result.
	FSocialSessionResult Invite = PendingInvites.Num() > 0 ? PendingInvites[0] : FSocialSessionResult();
	PendingInvites.Reset();
	return Invite;
}

ESocialSessionState USocialSessionManager::GetSessionState(FName SessionName) const
{
	const ESocialSessionState* State = SessionStates.Find(SessionName);
	return State != nullptr ? *State : ESocialSessionState::DoesNotExist;
}

void USocialSessionManager::SetSessionState(FName SessionName, ESocialSessionState State)
{
	// DoesNotExist is never stored, so an empty map means that nothing is tracked, which Tick
	// relies on to return early.
	if (State == ESocialSessionState::DoesNotExist)
	{
		SessionStates.Remove(SessionName);
	}
	else
	{
		SessionStates.Add(SessionName, State);
	}
}

// If a join fails after DestroySession was called for the same name, the entry is Destroying
// rather than Joining and stays until the destroy completes.
void USocialSessionManager::ForgetSession(FName SessionName, ESocialSessionState Expected)
{
	// A completion for a session whose state a later request or completion changed is stale.
	if (GetSessionState(SessionName) == Expected)
	{
		SessionStates.Remove(SessionName);
	}
}

FSocialFuture<FSocialCreateSessionResult> USocialSessionManager::CreateSession(FName SessionName)
{
	// The state is written before the request starts, so a continuation that runs at once already
	// finds it.
	SetSessionState(SessionName, ESocialSessionState::Creating);
	FSocialFuture<FSocialCreateSessionResult> Future = SocialManager->CreateSession(SessionName);
	Future.OnSuccess([this, SessionName](const FSocialCreateSessionResult&) { SetSessionState(SessionName, ESocialSessionState::Active); });
	Future.OnFailure([this, SessionName]() { ForgetSession(SessionName, ESocialSessionState::Creating); });
	return Future;
}

// Shared by both ways of joining, so they differ only in how the session is named to the social
// manager. Success still depends on TravelToSession finding the entry in Joining.
void USocialSessionManager::WatchJoin(FSocialFuture<FSocialJoinSessionResult>& Future, FName SessionName)
{
	Future.OnSuccess([this, SessionName](const FSocialJoinSessionResult&) { TravelToSession(SessionName); });
	Future.OnFailure([this, SessionName]() { ForgetSession(SessionName, ESocialSessionState::Joining); });
}

FSocialFuture<FSocialJoinSessionResult> USocialSessionManager::JoinSession(const FSocialSessionResult& Result)
{
	// The entry is keyed by the session id, not by NAME_PrimarySession. DestroyAllSessions with
	// bKeepPrimary therefore spares a created primary session but not one joined under its id.
	const FName SessionName(*Result.SessionId);
	SetSessionState(SessionName, ESocialSessionState::Joining);
	FSocialFuture<FSocialJoinSessionResult> Future = SocialManager->JoinSession(Result);
	WatchJoin(Future, SessionName);
	return Future;
}

FSocialFuture<FSocialJoinSessionResult> USocialSessionManager::JoinSessionById(const FString& SessionId)
{
	const FName SessionName(*SessionId);
	SetSessionState(SessionName, ESocialSessionState::Joining);
	FSocialFuture<FSocialJoinSessionResult> Future = SocialManager->JoinSessionById(SessionId);
	WatchJoin(Future, SessionName);
	return Future;
}

FSocialFuture<FSocialDestroySessionResult> USocialSessionManager::DestroySession(FName SessionName)
{
	// Overwriting Joining here is also what makes a late join success do nothing in
	// TravelToSession.
	SetSessionState(SessionName, ESocialSessionState::Destroying);
	FSocialFuture<FSocialDestroySessionResult> Future = SocialManager->DestroySession(SessionName);
	Future.OnSuccess([this, SessionName](const FSocialDestroySessionResult&) { ForgetSession(SessionName, ESocialSessionState::Destroying); });
	// Failure removes the entry just as success does: after a destroy request the session is no
	// longer tracked either way.
	Future.OnFailure([this, SessionName]() { ForgetSession(SessionName, ESocialSessionState::Destroying); });
	return Future;
}

void USocialSessionManager::DestroyAllSessions(bool bKeepPrimary)
{
	// Names are gathered first because DestroySession writes to SessionStates, and a map must not
	// be changed while it is iterated.
	TArray<FName> Active;
	for (const TPair<FName, ESocialSessionState>& Entry : SessionStates)
	{
		if (Entry.Value == ESocialSessionState::Active && !(bKeepPrimary && Entry.Key == NAME_PrimarySession))
		{
			Active.Add(Entry.Key);
		}
	}
	for (const FName& Name : Active)
	{
		DestroySession(Name);
	}
}

FSocialFuture<FSocialUpdateSessionResult> USocialSessionManager::UpdateSession(FName SessionName)
{
	// Forwards without touching SessionStates, as do FindSessions and SendSessionInvite below.
	return SocialManager->UpdateSession(SessionName);
}

FSocialFuture<FSocialFindSessionsResult> USocialSessionManager::FindSessions()
{
	return SocialManager->FindSessions();
}

FSocialFuture<FSocialSendSessionInviteResult> USocialSessionManager::SendSessionInvite(int32 LocalUserNum, FName SessionName, const FUniqueNetIdRef& Friend)
{
	return SocialManager->SendSessionInvite(LocalUserNum, SessionName, Friend);
}

void USocialSessionManager::TravelToSession(FName SessionName)
{
	// A completion for a session this side stopped tracking (destroyed meanwhile) changes nothing.
	if (GetSessionState(SessionName) != ESocialSessionState::Joining)
	{
		return;
	}
	// Set before the travel checks, so a joined session counts as active even when no travel
	// follows, and DestroyAllSessions can still find it.
	SetSessionState(SessionName, ESocialSessionState::Active);
	UWorld* World = GetWorld();
	APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	FString ConnectString;
	// The game port's address is asked for only once a controller and a session interface exist;
	// if resolving fails, the session stays active without travel.
	if (Controller == nullptr || !SessionInterface.IsValid() || !SessionInterface->GetResolvedConnectString(SessionName, ConnectString, NAME_GamePort))
	{
		return;
	}
	// The address comes from the peer's session: only a numeric address and port is travelled to.
	if (!IsValidConnectString(ConnectString))
	{
		UE_LOG(LogTemp, Warning, TEXT("Social: session %s has no usable host address; not travelling"), *CutPeerText(SessionName.ToString()));
		return;
	}
	UE_LOG(LogQuillark, Log, TEXT("Social: travelling to %s"), *ConnectString);
	Controller->ClientTravel(ConnectString, TRAVEL_Absolute, false);
}

void USocialSessionManager::DestroySessionComplete(FName SessionName, bool bWasSuccessful)
{
	// A destroy requested through DestroySession finds the entry in Destroying or already gone, so
	// its success ends here. A success while the entry is still Active was not requested that way
	// and goes on to disconnect, as does a failure in any state.
	if (bWasSuccessful && GetSessionState(SessionName) != ESocialSessionState::Active)
	{
		return;
	}
	if (SocialManager != nullptr)
	{
		SocialManager->Disconnect();
	}
}

void USocialSessionManager::OnUnregisterPlayersComplete(FName SessionName, const TArray<FUniqueNetIdRef>& Players, bool bWasSuccessful)
{
	UWorld* World = GetWorld();
	UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return;
	}
	// A net driver has a server connection on a client and client connections on a host, so this
	// function covers both sides.
	if (Driver->ServerConnection != nullptr && Driver->ServerConnection->State == USOCK_Open)
	{
		Driver->ServerConnection->Close();
	}
	// Iterates over a copy, because closing a connection can change the driver's own list.
	const TArray<UNetConnection*> Clients = Driver->ClientConnections;
	for (UNetConnection* Client : Clients)
	{
		if (Client != nullptr && Client->State == USOCK_Open)
		{
			Client->Close();
		}
	}
}

void USocialSessionManager::JoinIP(const FString& Address)
{
	// Typed text opens a level: only an address and port, never a map name or options.
	if (!IsValidConnectString(Address))
	{
		UE_LOG(LogQuillark, Display, TEXT("Social: Join IP refused: %s is not a numeric IPv4 address with a port"), *CutPeerText(Address));
		return;
	}
	// The fade has to begin before the level is opened; without a social manager the address is
	// opened without one.
	if (SocialManager != nullptr)
	{
		SocialManager->BeginFadeOutForNetTravel();
	}
	UGameplayStatics::OpenLevel(this, FName(*Address), true, FString());
}

void USocialSessionManager::DoImgui()
{
	ImGui::Text("Active Sessions");
	ImGui::Columns(2, "Sessions");
	ImGui::Text("Id");
	ImGui::NextColumn();
	ImGui::Text("State");
	ImGui::NextColumn();
	ImGui::Separator();
	for (const TPair<FName, ESocialSessionState>& Entry : SessionStates)
	{
		// The name goes through a format argument, so a percent sign in it is printed rather than
		// interpreted.
		ImGui::Text("%s", *CutPeerText(Entry.Key.ToString()));
		ImGui::NextColumn();
		ImGui::Text("%s", *ZRNUEnumToString(Entry.Value));
		ImGui::NextColumn();
	}
	// Restores a single column, or whatever is drawn next in the window would continue in this
	// table.
	ImGui::Columns(1);
}
