#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionSettings.h"
#include "SocialSessionResults.generated.h"

// The local state of a named game session; a session without an entry does not exist here.
UENUM(BlueprintType)
enum class ESocialSessionState : uint8
{
	DoesNotExist = 0,
	Creating = 1,
	Joining = 2,
	Leaving = 3,
	Destroying = 4,
	Active = 5,
};

// One joinable game session, as a search or an invitation offers it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialSessionResult
{
	GENERATED_BODY()

	// The host's numeric "address:port"; only a search fills it.
	UPROPERTY(BlueprintReadOnly, Category = "Session")
	FString ConnectString;

	UPROPERTY(BlueprintReadOnly, Category = "Session")
	FString Username;

	// "InvalidSession" when the result carries no session.
	UPROPERTY(BlueprintReadOnly, Category = "Session")
	FString SessionId;

	UPROPERTY(BlueprintReadOnly, Category = "Session")
	FString MapName;

	UPROPERTY(BlueprintReadOnly, Category = "Session")
	int32 PingInMs = 0;

	// 0 joinable; 1 another version, 2 in the editor, 3 multiplayer not unlocked, 4 not in a
	// joinable area, 5 not at a lobby device.
	UPROPERTY(BlueprintReadOnly, Category = "Session")
	int32 JoinStatus = 0;

	FOnlineSessionSearchResult SearchResult;
};

// One invitation the platform delivered and the player has not answered yet.
USTRUCT()
struct QUILLARK_API FSocialSessionInviteRcd
{
	GENERATED_BODY()

	UPROPERTY()
	bool bNotified = false;

	UPROPERTY()
	FString AppId;

	FOnlineSessionSearchResult SearchResult;
};

// The records of the session requests, each held by its task.
USTRUCT()
struct QUILLARK_API FSocialCreateSessionResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialDestroySessionResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialUpdateSessionResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialJoinSessionResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialSendSessionInviteResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialFindSessionsResult
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FSocialSessionResult> Sessions;
};
