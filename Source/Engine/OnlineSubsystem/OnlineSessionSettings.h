#pragma once

#include "CoreMinimal.h"
#include "OnlineKeyValuePair.h"
#include "OnlineSubsystemTypes.h"

// Keys the default search asks about.
#define SETTING_MAPNAME FName(TEXT("MAPNAME"))
#define SEARCH_DEDICATED_ONLY FName(TEXT("DEDICATEDONLY"))
#define SEARCH_EMPTY_SERVERS_ONLY FName(TEXT("EMPTYONLY"))
#define SEARCH_SECURE_SERVERS_ONLY FName(TEXT("SECUREONLY"))

// One keyed setting of a session and where it travels.
struct FOnlineSessionSetting
{
	FVariantData Data;
	EOnlineDataAdvertisementType::Type AdvertisementType = EOnlineDataAdvertisementType::DontAdvertise;
	int32 ID = -1;

	FOnlineSessionSetting() = default;
	FOnlineSessionSetting(const FVariantData& InData, EOnlineDataAdvertisementType::Type InType)
		: Data(InData)
		, AdvertisementType(InType)
	{
	}
};

using FSessionSettings = TMap<FName, FOnlineSessionSetting>;

// What a host offers: slots, what joining allows, and keyed settings.
class ONLINESUBSYSTEM_API FOnlineSessionSettings
{
public:
	FOnlineSessionSettings();
	virtual ~FOnlineSessionSettings() = default;

	int32 NumPublicConnections = 0;
	int32 NumPrivateConnections = 0;
	// A further count some platforms keep beside the private one (slots held for the party).
	int32 NumPrivateConnectionsReserved = 0;
	bool bShouldAdvertise = false;
	bool bAllowJoinInProgress = false;
	bool bIsLANMatch = false;
	bool bAllowInvites = false;
	bool bUsesPresence = false;
	bool bAllowJoinViaPresence = false;
	bool bUseLobbiesIfAvailable = false;
	// Hosts of another build are not offered: FNetworkVersion's build unique id by default.
	int32 BuildUniqueId = 0;
	FSessionSettings Settings;

	template <typename ValueType>
	void Set(FName Key, const ValueType& Value, EOnlineDataAdvertisementType::Type InType = EOnlineDataAdvertisementType::DontAdvertise)
	{
		Settings.Add(Key, FOnlineSessionSetting(FVariantData(Value), InType));
	}
	// Leaves OutValue alone when the key is missing or of another type.
	template <typename ValueType>
	bool Get(FName Key, ValueType& OutValue) const
	{
		const FOnlineSessionSetting* Setting = Settings.Find(Key);
		if (!Setting)
		{
			return false;
		}
		Setting->Data.GetValue(OutValue);
		return true;
	}
	bool Remove(FName Key) { return Settings.Remove(Key) > 0; }
	EOnlineDataAdvertisementType::Type GetAdvertisementType(FName Key) const;
};

// One key of a search: the value and how a session's setting must compare with it.
struct FOnlineSessionSearchParam
{
	FVariantData Data;
	EOnlineComparisonOp::Type ComparisonOp = EOnlineComparisonOp::Equals;
	int32 ID = -1;

	FOnlineSessionSearchParam() = default;
	FOnlineSessionSearchParam(const FVariantData& InData, EOnlineComparisonOp::Type InOp)
		: Data(InData)
		, ComparisonOp(InOp)
	{
	}
};

using FSearchParams = TMap<FName, FOnlineSessionSearchParam>;

class ONLINESUBSYSTEM_API FOnlineSearchSettings
{
public:
	FSearchParams SearchParams;

	template <typename ValueType>
	void Set(FName Key, const ValueType& Value, EOnlineComparisonOp::Type InType)
	{
		SearchParams.Add(Key, FOnlineSessionSearchParam(FVariantData(Value), InType));
	}
	template <typename ValueType>
	bool Get(FName Key, ValueType& OutValue) const
	{
		const FOnlineSessionSearchParam* Param = SearchParams.Find(Key);
		if (!Param)
		{
			return false;
		}
		Param->Data.GetValue(OutValue);
		return true;
	}
	// Whether Settings holds every key of the search with a value that compares as asked (the
	// setting on the left: "greater than" asks for a setting greater than the search's value).
	// A missing key does not match.
	bool Matches(const FSessionSettings& Settings) const;
};

// A session as a host or a search sees it.
class ONLINESUBSYSTEM_API FOnlineSession
{
public:
	FOnlineSession() = default;
	explicit FOnlineSession(const FOnlineSessionSettings& InSettings)
		: SessionSettings(InSettings)
	{
	}
	virtual ~FOnlineSession() = default;

	FUniqueNetIdPtr OwningUserId;
	FString OwningUserName;
	FOnlineSessionSettings SessionSettings;
	TSharedPtr<FOnlineSessionInfo> SessionInfo;
	int32 NumOpenPrivateConnections = 0;
	int32 NumOpenPublicConnections = 0;

	FString GetSessionIdStr() const;
};

// A session this side created or joined, under its name.
class ONLINESUBSYSTEM_API FNamedOnlineSession : public FOnlineSession
{
public:
	FNamedOnlineSession(FName InSessionName, const FOnlineSessionSettings& InSettings)
		: FOnlineSession(InSettings)
		, SessionName(InSessionName)
	{
	}
	FNamedOnlineSession(FName InSessionName, const FOnlineSession& InSession)
		: FOnlineSession(InSession)
		, SessionName(InSessionName)
	{
	}

	const FName SessionName;
	int32 HostingPlayerNum = INDEX_NONE;
	bool bHosting = false;
	FUniqueNetIdPtr LocalOwnerId;
	TArray<FUniqueNetIdRef> RegisteredPlayers;
	EOnlineSessionState::Type SessionState = EOnlineSessionState::NoSession;
};

// One session a search found.
class ONLINESUBSYSTEM_API FOnlineSessionSearchResult
{
public:
	FOnlineSession Session;
	int32 PingInMs = MAX_int32;

	// A result is good for a join only with where to reach the host.
	bool IsValid() const { return Session.OwningUserId.IsValid() && IsSessionInfoValid(); }
	bool IsSessionInfoValid() const { return Session.SessionInfo.IsValid() && Session.SessionInfo->IsValid(); }
	FString GetSessionIdStr() const { return Session.GetSessionIdStr(); }
};

// A search and, once it completes, what it found.
class ONLINESUBSYSTEM_API FOnlineSessionSearch
{
public:
	FOnlineSessionSearch();
	virtual ~FOnlineSessionSearch() = default;

	TArray<FOnlineSessionSearchResult> SearchResults;
	EOnlineAsyncTaskState::Type SearchState = EOnlineAsyncTaskState::NotStarted;
	int32 MaxSearchResults = 1;
	FOnlineSearchSettings QuerySettings;
	bool bIsLanQuery = false;
	int32 PingBucketSize = 0;
	// Zero or less: the platform's own (on the LAN, "[OnlineSubsystem] LanQueryTimeoutSeconds").
	float TimeoutInSeconds = 0.f;
};
