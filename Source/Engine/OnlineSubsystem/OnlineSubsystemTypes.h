#pragma once

#include "CoreMinimal.h"
#include "Online/CoreOnline.h"

#define MAX_LOCAL_PLAYERS 4

// The names sessions and ports go by.
#define NAME_GameSession FName(TEXT("GameSession"))
#define NAME_PartySession FName(TEXT("PartySession"))
#define NAME_GamePort FName(TEXT("GamePort"))
#define NAME_BeaconPort FName(TEXT("BeaconPort"))

namespace EOnlineEnvironment
{
enum Type
{
	Development,
	Certification,
	Production,
	Unknown,
};
}

enum class ELoginStatus : uint8
{
	NotLoggedIn = 0,
	UsingLocalProfile = 1,
	LoggedIn = 2,
};

ONLINESUBSYSTEM_API const TCHAR* LexToString(ELoginStatus Status);

// What a login presents: the kind of credential, the account and its secret. The token is
// never logged.
struct FOnlineAccountCredentials
{
	FString Type;
	FString Id;
	FString Token;

	FOnlineAccountCredentials() = default;
	FOnlineAccountCredentials(const FString& InType, const FString& InId, const FString& InToken)
		: Type(InType)
		, Id(InId)
		, Token(InToken)
	{
	}
};

// Where a keyed setting of a session travels.
namespace EOnlineDataAdvertisementType
{
enum Type : uint8
{
	DontAdvertise = 0,
	ViaOnlineService = 1,
	ViaOnlineServiceAndPing = 2,
};
}

// How a search key compares with a session's setting.
namespace EOnlineComparisonOp
{
enum Type : uint8
{
	Equals = 0,
	NotEquals = 1,
	GreaterThan = 2,
	GreaterThanEquals = 3,
	LessThan = 4,
	LessThanEquals = 5,
};
}

namespace EOnlineSessionState
{
enum Type : uint8
{
	NoSession,
	Creating,
	Pending,
	Starting,
	InProgress,
	Ending,
	Ended,
	Destroying,
};
}

namespace EOnlineAsyncTaskState
{
enum Type : uint8
{
	NotStarted,
	InProgress,
	Done,
	Failed,
};
}

namespace EOnJoinSessionCompleteResult
{
enum Type : uint8
{
	Success = 0,
	SessionIsFull,
	SessionDoesNotExist,
	CouldNotRetrieveAddress,
	AlreadyInSession,
	UnknownError,
};
}

// Where to reach a session and what it is called; only the platform that made it reads it.
class ONLINESUBSYSTEM_API FOnlineSessionInfo
{
public:
	virtual ~FOnlineSessionInfo() = default;
	virtual bool IsValid() const = 0;
	virtual const FUniqueNetId& GetSessionId() const = 0;
	virtual FString ToString() const = 0;
};
