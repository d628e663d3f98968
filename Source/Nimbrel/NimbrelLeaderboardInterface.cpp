#include "NimbrelLeaderboardInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace
{
using FQuery = TArray<TPair<FString, FString>>;

TMap<FString, FString> BoardPath(const FString& BoardId)
{
	TMap<FString, FString> PathParams;
	PathParams.Add(TEXT("board_id"), BoardId);
	return PathParams;
}
}

namespace Nimbrel
{
template <typename ResultType>
bool FLeaderboardInterface::Send(const TCHAR* Verb, const TCHAR* Path, const TMap<FString, FString>& PathParams, const FQuery& Query, const FString* Body, TNimbrelCallback<ResultType> Callback)
{
	if (FNimbrelRequest::RefuseDotSegments(PathParams, Callback))
	{
		return false;
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(Verb, FString(TEXT("/gs-quillark/leaderboards/v1/ns/main")) + Path, PathParams, Query);
	Module->ApplyAuthorizationHeader(Request);
	if (Body != nullptr)
	{
		FNimbrelRequest::SetJsonBody(Request, *Body);
	}
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FLeaderboardInterface::CreateBoard(const FLeaderboard_UpdateBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback)
{
	FQuery Query;
	Query.Emplace(TEXT("board_id"), Options.board_id);
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT("/boards"), {}, Query, &Body, MoveTemp(Callback));
}

bool FLeaderboardInterface::GetBoard(const FLeaderboard_GetBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback)
{
	return Send(TEXT("GET"), TEXT("/boards/{board_id}"), BoardPath(Options.board_id), {}, nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::UpdateBoard(const FLeaderboard_UpdateBoardOptions& Options, TNimbrelCallback<FLeaderboard_Board> Callback)
{
	FQuery Query;
	if (Options.allow_missing)
	{
		Query.Emplace(TEXT("allow_missing"), TEXT("true"));
	}
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("PATCH"), TEXT("/boards/{board_id}"), BoardPath(Options.board_id), Query, &Body, MoveTemp(Callback));
}

bool FLeaderboardInterface::DeleteBoard(const FLeaderboard_DeleteBoardOptions& Options, TNimbrelCallback<FLeaderboard_OnDeleteBoardCompleteCallbackInfo> Callback)
{
	return Send(TEXT("DELETE"), TEXT("/boards/{board_id}"), BoardPath(Options.board_id), {}, nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::SubmitScore(const FLeaderboard_SubmitScoreOptions& Options, TNimbrelCallback<FLeaderboard_BoardEntry> Callback)
{
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT("/boards/{board_id}:submit"), BoardPath(Options.board_id), {}, &Body, MoveTemp(Callback));
}

bool FLeaderboardInterface::GetScore(const FLeaderboard_GetScoreOptions& Options, TNimbrelCallback<FLeaderboard_BoardEntry> Callback)
{
	TMap<FString, FString> PathParams = BoardPath(Options.board_id);
	PathParams.Add(TEXT("user_id"), Options.user_id);
	return Send(TEXT("GET"), TEXT("/boards/{board_id}/entries/{user_id}"), PathParams, {}, nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::ListEntries(const FLeaderboard_ListEntriesOptions& Options, TNimbrelCallback<FLeaderboard_OnListEntriesCompleteCallbackInfo> Callback)
{
	FQuery Query;
	Query.Emplace(TEXT("page_size"), LexToString(Options.page_size));
	if (!Options.page_token.IsEmpty())
	{
		Query.Emplace(TEXT("page_token"), Options.page_token);
	}
	return Send(TEXT("GET"), TEXT("/boards/{board_id}/entries"), BoardPath(Options.board_id), Query, nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::BatchGetEntries(const FLeaderboard_BatchGetEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback)
{
	return Send(TEXT("GET"), TEXT("/boards/{board_id}/entries:batchGet"), BoardPath(Options.board_id), FNimbrelRequest::RepeatedQuery(TEXT("ids"), Options.ids), nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::NearByEntries(const FLeaderboard_NearByEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback)
{
	FQuery Query;
	Query.Emplace(TEXT("id"), Options.id);
	Query.Emplace(TEXT("total_size"), LexToString(Options.total_size));
	Query.Emplace(TEXT("offset"), LexToString(Options.offset));
	return Send(TEXT("GET"), TEXT("/boards/{board_id}/entries:nearby"), BoardPath(Options.board_id), Query, nullptr, MoveTemp(Callback));
}

bool FLeaderboardInterface::RangeEntries(const FLeaderboard_RangeEntriesOptions& Options, TNimbrelCallback<FLeaderboard_EntryList> Callback)
{
	FQuery Query;
	Query.Emplace(TEXT("start_rank"), LexToString(Options.start_rank));
	Query.Emplace(TEXT("end_rank"), LexToString(Options.end_rank));
	return Send(TEXT("GET"), TEXT("/boards/{board_id}/entries:range"), BoardPath(Options.board_id), Query, nullptr, MoveTemp(Callback));
}
}
