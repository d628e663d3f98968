#pragma once

#include "CoreMinimal.h"
#include "NimbrelError.h"
#include "NimbrelLeaderboardTypes.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Leaderboards ("boards") and their entries.
class NIMBREL_API FLeaderboardInterface : public TSharedFromThis<FLeaderboardInterface, ESPMode::ThreadSafe>
{
public:
	static constexpr int32 MaxPageSize = 32;

	explicit FLeaderboardInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool CreateBoard(const FLeaderboard_UpdateBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback);
	bool GetBoard(const FLeaderboard_GetBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback);
	bool UpdateBoard(const FLeaderboard_UpdateBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback);
	bool DeleteBoard(const FLeaderboard_DeleteBoardOptions& Options, TNimbrelCallback<FLeaderboard_OnDeleteBoardCompleteCallbackInfo> Callback);
	bool SubmitScore(const FLeaderboard_SubmitScoreOptions& Options, TNimbrelCallback<FLeaderboard_BoardEntry> Callback);
	bool GetScore(const FLeaderboard_GetScoreOptions& Options, TNimbrelCallback<FLeaderboard_BoardEntry> Callback);
	// The page size is sent as given; MaxPageSize does not limit it.
	bool ListEntries(const FLeaderboard_ListEntriesOptions& Options, TNimbrelCallback<FLeaderboard_OnListEntriesCompleteCallbackInfo> Callback);
	bool BatchGetEntries(const FLeaderboard_BatchGetEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback);
	bool NearByEntries(const FLeaderboard_NearByEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback);
	bool RangeEntries(const FLeaderboard_RangeEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback);

	INimbrelModuleInterface* Module = nullptr;

private:
	template <typename ResultType>
	bool Send(const TCHAR* Verb, const TCHAR* Path, const TMap<FString, FString>& PathParams, const TArray<TPair<FString, FString>>& Query, const FString* Body, TNimbrelCallback<ResultType> Callback);
};
}
