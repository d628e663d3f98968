#pragma once

#include "CoreMinimal.h"

#include "NimbrelLeaderboardTypes.generated.h"

USTRUCT()
struct NIMBREL_API FLeaderboard_Board
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	UPROPERTY()
	FString order;

	UPROPERTY()
	uint32 size = 0;
};

// One board entry. Scores are 64-bit, as they are submitted.
USTRUCT()
struct NIMBREL_API FLeaderboard_BoardEntry
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	UPROPERTY()
	int64 score = 0;

	UPROPERTY()
	int32 rank = 0;

	UPROPERTY()
	FString attachment;
};

USTRUCT()
struct NIMBREL_API FLeaderboard_EntryList
{
	GENERATED_BODY()

	UPROPERTY()
	FLeaderboard_Board board;

	UPROPERTY()
	TArray<FLeaderboard_BoardEntry> entries;
};

USTRUCT()
struct NIMBREL_API FLeaderboard_OnListEntriesCompleteCallbackInfo : public FLeaderboard_EntryList
{
	GENERATED_BODY()

	UPROPERTY()
	FString nextPageToken;
};

USTRUCT()
struct NIMBREL_API FLeaderboard_OnDeleteBoardCompleteCallbackInfo
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FLeaderboard_BoardCreateData
{
	GENERATED_BODY()

	UPROPERTY()
	FString order;
};

USTRUCT()
struct NIMBREL_API FLeaderboard_UpdateBoardOptions
{
	GENERATED_BODY()

	// Path (update) or query (create) only.
	FString board_id;
	// Query only: update adds "allow_missing=true".
	bool allow_missing = false;

	UPROPERTY()
	FString order;
};

USTRUCT()
struct NIMBREL_API FLeaderboard_SubmitScoreOptions
{
	GENERATED_BODY()

	// Path only.
	FString board_id;

	UPROPERTY()
	bool allow_missing = false;

	UPROPERTY()
	FLeaderboard_BoardCreateData board;

	UPROPERTY()
	int64 score = 0;

	UPROPERTY()
	FString attachment;
};

struct FLeaderboard_GetBoardOptions
{
	FString board_id;
};

struct FLeaderboard_DeleteBoardOptions
{
	FString board_id;
};

struct FLeaderboard_GetScoreOptions
{
	FString board_id;
	FString user_id;
};

struct FLeaderboard_ListEntriesOptions
{
	FString board_id;
	int32 page_size = 0;
	FString page_token;
};

struct FLeaderboard_BatchGetEntriesOptions
{
	FString board_id;
	TArray<FString> ids;
};

struct FLeaderboard_NearByEntriesOptions
{
	FString board_id;
	FString id;
	int32 offset = 0;
	int32 total_size = 0;
};

struct FLeaderboard_RangeEntriesOptions
{
	FString board_id;
	int32 start_rank = 0;
	int32 end_rank = 0;
};
