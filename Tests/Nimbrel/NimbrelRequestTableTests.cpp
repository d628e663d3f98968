/*
 * Describes service methods as a table and checks for each one the exact HTTP request it produces.
 * Builder functions, one per service or pair of services, return the cases; AllCases joins them
 * and a parameterised test signs in, invokes the case and compares what the server recorded.
 * Separate tests cover calls without a session and path values made of dots. A new method is
 * covered by adding a case to its builder, with the path and query written in percent-encoded
 * form.
 */
#include "NimbrelTestFixture.h"

#include <functional>
#include <utility>
#include <vector>

#include "NimbrelAccumulatorInterface.h"
#include "NimbrelCapsuleInterface.h"
#include "NimbrelConfigInterface.h"
#include "NimbrelLeaderboardInterface.h"
#include "NimbrelMailboxInterface.h"
#include "NimbrelObjectInterface.h"
#include "NimbrelVivoxInterface.h"

using nlohmann::json;
using FQueryPairs = std::vector<std::pair<std::string, std::string>>;

// One service method: how it is called and what must arrive at the server.
struct FRequestCase
{
	// Also becomes the suffix of the generated test name, so it must be unique in the table and
	// made of letters, digits or underscores.
	const char* Name;
	// Takes the module and the log as arguments because the table is built outside any fixture. It
	// returns what the service method returned, which tells whether a request was started.
	std::function<bool(FNimbrelModule&, FNimbrelCallLog&)> Invoke;
	const char* Verb;
	// The path as it travels, still encoded and without the query string.
	const char* Path;
	// A vector of pairs rather than a map, because repeated keys and their order are part of what
	// is checked. Values stay encoded, so a wrong encoding shows up as a difference.
	FQueryPairs Query;
	// Null when the request carries no body; then no content type is sent either, unless
	// bJsonTypeWithoutBody.
	json Body;
	bool bJsonTypeWithoutBody = false;
};

// GoogleTest uses this to print a parameter; without it a failure would show the bytes of the
// struct.
void PrintTo(const FRequestCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

namespace
{
// Turns literals into the string array that the id lists need.
TArray<FString> Strings(std::initializer_list<const TCHAR*> Values)
{
	TArray<FString> Result;
	for (const TCHAR* Value : Values)
	{
		Result.Add(Value);
	}
	return Result;
}

// Account lookups and the console account calls. Authorize has no case here, as the test signs in
// before it invokes a case.
std::vector<FRequestCase> AuthCases()
{
	return {
		{"GetAccountsByQMXIds", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FAuth_GetAccountsByQMXIdsOptions O;
			// An id list becomes one ids pair per element, and the blank in "b 2" is sent as
			// b%202, that is b, %20, 2.
			O.ids = Strings({TEXT("a1"), TEXT("b 2")});
			return M.GetAuthInterface()->GetAccountsByQMXIds(O, LogInto<FAuth_OnGetAccountsCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accounts/v1/ns/main/accounts:batchGet", {{"ids", "a1"}, {"ids", "b%202"}}, nullptr},
		{"GetAccountsByQMXIdsWithoutIds", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// An empty list adds no pair at all, not an ids key with an empty value.
			return M.GetAuthInterface()->GetAccountsByQMXIds({}, LogInto<FAuth_OnGetAccountsCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accounts/v1/ns/main/accounts:batchGet", {}, nullptr},
		{"GetAccountsByPlatformIds", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FAuth_GetAccountsByPlatformIdsOptions O;
			// The platform pair comes before the ids, whatever order the fields are set in.
			O.platform = TEXT("STEAM");
			O.ids = Strings({TEXT("7656"), TEXT("7657")});
			return M.GetAuthInterface()->GetAccountsByPlatformIds(O, LogInto<FAuth_OnGetAccountsCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accounts/v1/ns/main/accounts:origin", {{"platform", "STEAM"}, {"ids", "7656"}, {"ids", "7657"}}, nullptr},
		{"GetRegisteredKLNAccount", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetAuthInterface()->GetRegisteredKLNAccount(LogInto<FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accounts/v1/ns/main:registeredAccount", {}, nullptr},
		{"GetKLNRegistrationURI", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// A POST with no body, and here no content type either; GetVivoxLoginToken below
			// differs in that point.
			return M.GetAuthInterface()->GetKLNRegistrationURI(LogInto<FAuth_OnGetKLNRegistrationURICompleteCallbackInfo>(L)); },
			"POST", "/gs-quillark/accounts/v1/ns/main:newRegistrationURL", {}, nullptr},
		{"DeregisterKLN", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FAuth_DeregisterKLNOptions O;
			// The account id travels in the body, so the path is the same for all accounts.
			O.accountId = TEXT("acc-9");
			return M.GetAuthInterface()->DeregisterKLN(O, LogInto<FAuth_OnDeregisterKLNCompleteCallbackInfo>(L)); },
			"POST", "/gs-quillark/accounts/v1/ns/main:deregister", {}, json{{"accountId", "acc-9"}}},
	};
}

// Reads and updates of the configuration. The two data reads differ only in the document named in
// the path, global or main.
std::vector<FRequestCase> ConfigCases()
{
	return {
		{"GetConfig", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/config/v1/ns/main/config/global", {}, nullptr},
		{"GetConfigData", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetConfigInterface()->GetConfigData(LogInto<FConfig_OnGetConfigDataCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/config/v1/ns/main/config/global:data", {}, nullptr},
		{"UpdateConfig", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FConfig_UpdateConfigOptions O;
			// The configuration is JSON text held in a string. It must arrive as a string value
			// with iD untouched, as only member names of the record itself are restyled.
			O.Data.Config = TEXT("{\"iD\":1}");
			return M.GetConfigInterface()->UpdateConfig(O, LogInto<FConfig_OnUpdateConfigCompleteCallbackInfo>(L)); },
			"PATCH", "/gs-quillark/config/v1/ns/main/config/global", {}, json{{"data", {{"config", "{\"iD\":1}"}}}}},
		{"UpdateConfigAllowMissing", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FConfig_UpdateConfigOptions O;
			// The flag goes into the query and not into the body. In the case above it is left
			// unset, and then the query is empty.
			O.allowMissing = true;
			O.Data.Config = TEXT("x");
			return M.GetConfigInterface()->UpdateConfig(O, LogInto<FConfig_OnUpdateConfigCompleteCallbackInfo>(L)); },
			"PATCH", "/gs-quillark/config/v1/ns/main/config/global", {{"allowMissing", "true"}}, json{{"data", {{"config", "x"}}}}},
		{"GetKLNLinkConfigData", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetConfigInterface()->GetKLNLinkConfigData(LogInto<FConfig_OnGetKLNLinkConfigDataCallbackInfo>(L)); },
			"GET", "/gs-quillark/config/v1/ns/main/config/main:data", {}, nullptr},
	};
}

// Creating, fetching and randomly picking stored objects.
std::vector<FRequestCase> ObjectCases()
{
	return {
		{"CreateObject", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FObject_CreateObjectOptions O;
			O.type = TEXT("corpse");
			O.address.biome = TEXT("B1");
			O.address.room = TEXT("R7");
			// 1.5, -2 and 0.25 are exact in binary, so going from float to JSON text and back to
			// double compares equal without a tolerance.
			O.position.x = 1.5f;
			O.position.y = -2.0f;
			O.position.z = 0.25f;
			O.dataFormat = TEXT("replay-v11");
			O.data = TEXT("AAEC");
			return M.GetObjectInterface()->CreateObject(O, LogInto<FObject_OnCreateObjectCompleteCallbackInfo>(L)); },
			"POST", "/gs-quillark/objects/v1/ns/main/objects", {},
			json{{"type", "corpse"}, {"address", {{"biome", "B1"}, {"room", "R7"}}}, {"position", {{"x", 1.5}, {"y", -2.0}, {"z", 0.25}}}, {"dataFormat", "replay-v11"}, {"data", "AAEC"}}},
		{"GetObject", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FObject_GetObjectOptions O;
			// The slash must become %2F, so that the id remains one path segment instead of two.
			O.ObjectId = TEXT("obj/1");
			return M.GetObjectInterface()->GetObject(O, LogInto<FObject_OnGetObjectCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/objects/v1/ns/main/objects/obj%2F1", {}, nullptr},
		{"RandomObject", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FObject_RandomObjectOptions O;
			O.filters.Add(TEXT("type"), TEXT("corpse"));
			// Left unencoded, the & would start another pair named x; encoded, the whole text
			// stays the value of address.room.
			O.filters.Add(TEXT("address.room"), TEXT("R 7&x=1"));
			// The two bytes C3 A9 are one UTF-8 character and are encoded byte by byte.
			O.filters.Add(TEXT("dataFormat"), TEXT("caf\xc3\xa9"));
			return M.GetObjectInterface()->RandomObject(O, LogInto<FObject_OnRandomObjectCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/objects/v1/ns/main/objects:random", {{"type", "corpse"}, {"address.room", "R%207%26x%3D1"}, {"dataFormat", "caf%C3%A9"}}, nullptr},
		{"RandomObjectWithoutFilters", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// Without filters the request has no query and goes to the same path.
			return M.GetObjectInterface()->RandomObject({}, LogInto<FObject_OnRandomObjectCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/objects/v1/ns/main/objects:random", {}, nullptr},
	};
}

// Boards and their entries. This service spells its query keys with underscores (page_size,
// allow_missing), unlike the mailbox with pageSize, so keys must not be copied from one service to
// the other.
std::vector<FRequestCase> LeaderboardCases()
{
	return {
		{"CreateBoard", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FLeaderboard_UpdateBoardOptions O;
			O.board_id = TEXT("daily-12");
			// Set on purpose although CreateBoard shares its options type with UpdateBoard: the
			// flag must appear neither in the query nor in the body of a create call.
			O.allow_missing = true;
			O.order = TEXT("DESC");
			return M.GetLeaderboardInterface()->CreateBoard(O, LogInto<FLeaderboard_Board>(L)); },
			"POST", "/gs-quillark/leaderboards/v1/ns/main/boards", {{"board_id", "daily-12"}}, json{{"order", "DESC"}}},
		{"GetBoard", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetLeaderboardInterface()->GetBoard({TEXT("daily-12")}, LogInto<FLeaderboard_Board>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12", {}, nullptr},
		{"UpdateBoard", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FLeaderboard_UpdateBoardOptions O;
			// For an update the id moves from the query into the path, and the body holds only the
			// order.
			O.board_id = TEXT("daily-12");
			O.order = TEXT("ASC");
			return M.GetLeaderboardInterface()->UpdateBoard(O, LogInto<FLeaderboard_Board>(L)); },
			"PATCH", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12", {}, json{{"order", "ASC"}}},
		{"UpdateBoardAllowMissing", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FLeaderboard_UpdateBoardOptions O;
			O.board_id = TEXT("daily-12");
			// Here the flag does count and adds allow_missing=true; the case above shows that the
			// default sends nothing.
			O.allow_missing = true;
			O.order = TEXT("ASC");
			return M.GetLeaderboardInterface()->UpdateBoard(O, LogInto<FLeaderboard_Board>(L)); },
			"PATCH", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12", {{"allow_missing", "true"}}, json{{"order", "ASC"}}},
		{"DeleteBoard", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetLeaderboardInterface()->DeleteBoard({TEXT("daily-12")}, LogInto<FLeaderboard_OnDeleteBoardCompleteCallbackInfo>(L)); },
			"DELETE", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12", {}, nullptr},
		{"SubmitScore", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FLeaderboard_SubmitScoreOptions O;
			O.board_id = TEXT("daily-12");
			O.board.order = TEXT("DESC");
			// This is 2^53 + 1, which a double cannot hold. If the score were rounded on the way
			// and sent as 9007199254740992, the comparison would fail.
			O.score = 9007199254740993LL;
			// A value that looks like a member name in need of restyling; as data it must arrive
			// unchanged.
			O.attachment = TEXT("iD");
			return M.GetLeaderboardInterface()->SubmitScore(O, LogInto<FLeaderboard_BoardEntry>(L)); },
			"POST", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12:submit", {},
			json{{"allow_missing", false}, {"board", {{"order", "DESC"}}}, {"score", 9007199254740993LL}, {"attachment", "iD"}}},
		{"GetScore", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The options are filled by position, board first and then the user, and both end up
			// in the path.
			return M.GetLeaderboardInterface()->GetScore({TEXT("daily-12"), TEXT("acc-1")}, LogInto<FLeaderboard_BoardEntry>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries/acc-1", {}, nullptr},
		{"ListEntries", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetLeaderboardInterface()->ListEntries({TEXT("daily-12"), 100, TEXT("next")}, LogInto<FLeaderboard_OnListEntriesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries", {{"page_size", "100"}, {"page_token", "next"}}, nullptr},
		{"ListEntriesFirstPage", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// A page size of 0 is still sent while the empty token is dropped. The mailbox treats
			// 0 differently and leaves the size out.
			return M.GetLeaderboardInterface()->ListEntries({TEXT("daily-12"), 0, FString()}, LogInto<FLeaderboard_OnListEntriesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries", {{"page_size", "0"}}, nullptr},
		{"BatchGetEntries", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The repeated "a" is sent twice: ids are passed on as given, without removing
			// duplicates.
			return M.GetLeaderboardInterface()->BatchGetEntries({TEXT("daily-12"), Strings({TEXT("a"), TEXT("b"), TEXT("a")})}, LogInto<FLeaderboard_EntryList>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries:batchGet", {{"ids", "a"}, {"ids", "b"}, {"ids", "a"}}, nullptr},
		{"NearByEntries", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The options take the offset (-3) before the total (7), but the query sends
			// total_size before offset. The negative offset keeps its sign.
			return M.GetLeaderboardInterface()->NearByEntries({TEXT("daily-12"), TEXT("acc-1"), -3, 7}, LogInto<FLeaderboard_EntryList>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries:nearby", {{"id", "acc-1"}, {"total_size", "7"}, {"offset", "-3"}}, nullptr},
		{"RangeEntries", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The bounds are sent as given, 1 and 50, under start_rank and end_rank.
			return M.GetLeaderboardInterface()->RangeEntries({TEXT("daily-12"), 1, 50}, LogInto<FLeaderboard_EntryList>(L)); },
			"GET", "/gs-quillark/leaderboards/v1/ns/main/boards/daily-12/entries:range", {{"start_rank", "1"}, {"end_rank", "50"}}, nullptr},
	};
}

// Counters kept on the server. Their numbers are chosen to be too large for narrower types.
std::vector<FRequestCase> AccumulatorCases()
{
	return {
		{"CreateAccumulator", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FAccumulator_CreateAccumulatorOptions O;
			O.accumulatorId = TEXT("pedestal-3");
			// 4000000000 is above the int32 maximum of 2147483647, so a signed 32-bit step on the
			// way would turn it negative.
			O.limit = 4000000000u;
			return M.GetAccumulatorInterface()->CreateAccumulator(O, LogInto<FAccumulator_Accumulator>(L)); },
			"POST", "/gs-quillark/accumulators/v1/ns/main/accumulators", {{"accumulatorId", "pedestal-3"}}, json{{"limit", 4000000000u}}},
		{"GetAccumulator", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetAccumulatorInterface()->GetAccumulator({TEXT("pedestal-3")}, LogInto<FAccumulator_Accumulator>(L)); },
			"GET", "/gs-quillark/accumulators/v1/ns/main/accumulators/pedestal-3", {}, nullptr},
		{"AddAccumulator", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FAccumulator_AddAccumulatorOptions O;
			O.accumulatorId = TEXT("pedestal-3");
			// Negative and beyond the exact range of a double, which checks sign and precision
			// together.
			O.value = -9007199254740993LL;
			O.allow_missing = true;
			// The largest signed 64-bit value has to survive inside the nested accumulator object
			// as a plain number.
			O.accumulator.limit = MAX_int64;
			return M.GetAccumulatorInterface()->AddAccumulator(O, LogInto<FAccumulator_Accumulator>(L)); },
			"POST", "/gs-quillark/accumulators/v1/ns/main/accumulators/pedestal-3:add", {},
			json{{"value", -9007199254740993LL}, {"allow_missing", true}, {"accumulator", {{"limit", MAX_int64}}}}},
		{"DeleteAccumulator", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetAccumulatorInterface()->DeleteAccumulator({TEXT("pedestal-3")}, LogInto<FAccumulator_OnDeleteAccumulatorCompleteCallbackInfo>(L)); },
			"DELETE", "/gs-quillark/accumulators/v1/ns/main/accumulators/pedestal-3", {}, nullptr},
		{"BatchGetAccumulators", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetAccumulatorInterface()->BatchGetAccumulators({Strings({TEXT("p1"), TEXT("p2")})}, LogInto<FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accumulators/v1/ns/main/accumulators:batchGet", {{"ids", "p1"}, {"ids", "p2"}}, nullptr},
		{"BatchGetAccumulatorsWithoutIds", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// As with the account lookup, an empty id list gives a request with no query.
			return M.GetAccumulatorInterface()->BatchGetAccumulators({}, LogInto<FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/accumulators/v1/ns/main/accumulators:batchGet", {}, nullptr},
	};
}

// Capsules are changed through add, with a signed amount, and read in batches.
std::vector<FRequestCase> CapsuleCases()
{
	return {
		{"AddCapsule", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FCapsule_AddCapsuleOptions O;
			// The id is text even though it looks like a number. It fills the path and is absent
			// from the body.
			O.capsuleId = TEXT("0");
			O.value = -750;
			O.allow_missing = true;
			// Limit and recharge rate go out nested under capsule, next to the flag that allows a
			// missing one.
			O.capsule.limit = 10000;
			O.capsule.rechargeRate = 10;
			return M.GetCapsuleInterface()->AddCapsule(O, LogInto<FCapsule_Capsule>(L)); },
			"POST", "/gs-quillark/capsules/v1/ns/main/capsules/0:add", {},
			json{{"value", -750}, {"allow_missing", true}, {"capsule", {{"limit", 10000}, {"rechargeRate", 10}}}}},
		{"BatchGetCapsules", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetCapsuleInterface()->BatchGetCapsules({Strings({TEXT("0"), TEXT("3")})}, LogInto<FCapsule_OnBatchGetCapsulesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/capsules/v1/ns/main/capsules:batchGet", {{"ids", "0"}, {"ids", "3"}}, nullptr},
	};
}

// Messages between accounts, then the two voice token calls.
std::vector<FRequestCase> MailboxAndVivoxCases()
{
	return {
		{"SendMessage", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FMailbox_SendMessageOptions O;
			O.data = TEXT("avenged");
			// Sending names the recipient in the body, because the path has no box in it. The
			// calls that read or delete a box put the recipient into the path instead.
			O.recipient = TEXT("acc-2");
			return M.GetMailboxInterface()->SendMessage(O, LogInto<FMailbox_Message>(L)); },
			"POST", "/gs-quillark/messages/v1/ns/main:send", {}, json{{"data", "avenged"}, {"recipient", "acc-2"}}},
		{"ListMessages", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetMailboxInterface()->ListMessages({TEXT("acc-1"), 20, TEXT("tok")}, LogInto<FMailbox_OnListMessagesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/messages/v1/ns/main/boxes/acc-1/messages", {{"pageSize", "20"}, {"pageToken", "tok"}}, nullptr},
		{"ListMessagesNoPaging", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// A page size of -1 and an empty token both drop out, which leaves no query at all.
			return M.GetMailboxInterface()->ListMessages({TEXT("acc-1"), -1, FString()}, LogInto<FMailbox_OnListMessagesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/messages/v1/ns/main/boxes/acc-1/messages", {}, nullptr},
		{"ListMessagesTokenOnly", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// A size of 0 is dropped too, but the token is sent on its own: the two are decided
			// separately.
			return M.GetMailboxInterface()->ListMessages({TEXT("acc-1"), 0, TEXT("tok")}, LogInto<FMailbox_OnListMessagesCompleteCallbackInfo>(L)); },
			"GET", "/gs-quillark/messages/v1/ns/main/boxes/acc-1/messages", {{"pageToken", "tok"}}, nullptr},
		{"DeleteMessage", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetMailboxInterface()->DeleteMessage({TEXT("acc-1"), TEXT("m-5")}, LogInto<FMailbox_OnDeleteMessageCompleteCallbackInfo>(L)); },
			"DELETE", "/gs-quillark/messages/v1/ns/main/boxes/acc-1/messages/m-5", {}, nullptr},
		{"BatchDeleteMessages", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FMailbox_BatchDeleteMessagesOptions O;
			// The recipient only selects the box in the path, so the body has the ids alone.
			O.recipient = TEXT("acc-1");
			O.ids = Strings({TEXT("m-1"), TEXT("m-2")});
			return M.GetMailboxInterface()->BatchDeleteMessages(O, LogInto<FMailbox_OnBatchDeleteMessagesCompleteCallbackInfo>(L)); },
			"POST", "/gs-quillark/messages/v1/ns/main/boxes/acc-1/messages:batchDelete", {}, json{{"ids", {"m-1", "m-2"}}}},
		{"GetVivoxLoginToken", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The last value of this case sets bJsonTypeWithoutBody: the POST has an empty body
			// but still announces JSON.
			return M.GetVivoxInterface()->GetVivoxLoginToken(LogInto<FVivox_OnJoinVivoxCallbackInfo>(L)); },
			"POST", "/gs-quillark/vivox/v1/ns/main:newLoginToken", {}, nullptr, true},
		{"GetVivoxChannelToken", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FVivox_JoinChannelOptions O;
			O.channelId = TEXT("room-9");
			return M.GetVivoxInterface()->GetVivoxChannelToken(O, LogInto<FVivox_OnJoinChannelCallbackInfo>(L)); },
			"POST", "/gs-quillark/vivox/v1/ns/main:newJoinToken", {}, json{{"channelId", "room-9"}}},
	};
}

// Joins the groups into the one list the test suite is made from. A new builder has to be added to
// the loop here, or its cases do not run.
std::vector<FRequestCase> AllCases()
{
	std::vector<FRequestCase> Cases;
	for (auto* Group : {&AuthCases, &ConfigCases, &ObjectCases, &LeaderboardCases, &AccumulatorCases, &CapsuleCases, &MailboxAndVivoxCases})
	{
		// The vector returned by the builder lives until the inner loop ends, so its cases can be
		// moved out instead of copied.
		for (FRequestCase& Case : (*Group)())
		{
			Cases.push_back(std::move(Case));
		}
	}
	return Cases;
}
}

// Joins the service fixture, with its server and module, to the table parameter.
class FNimbrelRequestTest : public FNimbrelServiceTest, public ::testing::WithParamInterface<FRequestCase>
{
};

// Signed in, each method sends its verb, path, query pairs in order, headers and body, and its
// callback runs exactly once with the answer.
TEST_P(FNimbrelRequestTest, SendsWhatTheServiceExpectsAndCallsBackOnce)
{
	const FRequestCase& Case = GetParam();
	// The session comes first: the bearer header depends on it, and some of the methods refuse to
	// send anything without one.
	ASSERT_TRUE(SignIn("session-xyz").bSuccess);
	// An empty JSON object is enough as an answer, since a result must be delivered even when all
	// its members are missing.
	Server.Enqueue({200, "{}"});
	FNimbrelCallLog Log;
	EXPECT_TRUE(Case.Invoke(*Module, Log));
	EXPECT_EQ(Log.Calls, 0) << "the callback runs later, from the HTTP module's tick";
	WaitFor(Log);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_TRUE(Log.bSuccess);
	EXPECT_TRUE(Log.bHadResult);
	EXPECT_EQ(Log.Code, 0);
	EXPECT_EQ(Log.Message, "");

	std::vector<FRecordedHttpRequest> Received = Server.GetRequests();
	// The sign-in and the one call under test; a stop here also keeps the index below in range.
	ASSERT_EQ(Received.size(), 2u);
	const FRecordedHttpRequest& Request = Received[1];
	EXPECT_EQ(Request.Method, Case.Verb);
	EXPECT_EQ(Request.Path(), Case.Path);
	// Compares keys, encoded values, count and order in one step.
	EXPECT_EQ(Request.Query(), Case.Query);
	EXPECT_EQ(Request.Header("Authorization"), "Bearer session-xyz");
	if (Case.Body.is_null())
	{
		EXPECT_EQ(Request.Body, "");
		// Checks presence in both directions: the header must be there for a flagged case and must
		// be missing for the other cases without a body.
		EXPECT_EQ(Request.HasHeader("Content-Type"), Case.bJsonTypeWithoutBody);
	}
	else
	{
		EXPECT_EQ(Request.Header("Content-Type"), "application/json");
		ASSERT_TRUE(json::accept(Request.Body)) << Request.Body;
		// Parsed values are compared, so member order and spacing in the text do not matter.
		EXPECT_EQ(json::parse(Request.Body), Case.Body);
	}
	if (Case.bJsonTypeWithoutBody)
	{
		// The check above covers only whether the header exists; this one covers its value.
		EXPECT_EQ(Request.Header("Content-Type"), "application/json");
	}
}

// Runs the test once per case and names each run after the case, so a single method can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Methods, FNimbrelRequestTest, ::testing::ValuesIn(AllCases()),
	[](const ::testing::TestParamInfo<FRequestCase>& Info) { return std::string(Info.param.Name); });

// Without a session the generic calls go out without a bearer header.
TEST_F(FNimbrelServiceTest, CallsWithoutASessionCarryNoBearer)
{
	Server.Enqueue({200, "{}"});
	FNimbrelCallLog Log;
	// The return value is true: unlike the console account calls, this one goes out without a
	// session.
	EXPECT_TRUE(Module->GetConfigInterface()->GetConfigData(LogInto<FConfig_OnGetConfigDataCompleteCallbackInfo>(Log)));
	WaitFor(Log);
	ASSERT_EQ(Server.GetRequestCount(), 1u);
	// The header must be missing altogether, not present with an empty token. Index 0 is the
	// config call, as no sign-in came before it.
	EXPECT_FALSE(Server.GetRequests()[0].HasHeader("Authorization"));
	EXPECT_EQ(Log.Calls, 1);
}

namespace
{
// One call with a path value made only of dots, and the placeholder that value was meant to fill.
struct FPathValueCase
{
	const char* Name;
	std::function<bool(FNimbrelModule&, FNimbrelCallLog&)> Invoke;
	// The placeholder the error record must name.
	const char* Placeholder;
};
}

// A value of "." or ".." would make the URL name another endpoint once its path is resolved
// (a recipient of ".." deletes ".../messages/m1"). Such a call sends nothing and fails once,
// at once, with an error record naming the value.
TEST_F(FNimbrelServiceTest, DotPathValuesAreRefusedUnsent)
{
	// The cases cover both dot values, first and second placeholders, and calls that would read,
	// change or delete.
	const FPathValueCase Cases[] = {
		{"DeleteMessageRecipient", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetMailboxInterface()->DeleteMessage({TEXT(".."), TEXT("m1")}, LogInto<FMailbox_OnDeleteMessageCompleteCallbackInfo>(L)); }, "recipient"},
		{"DeleteMessageId", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// Here the recipient is fine and the message id is the bad value, so later
			// placeholders must be checked as well as the first.
			return M.GetMailboxInterface()->DeleteMessage({TEXT("acc-1"), TEXT(".")}, LogInto<FMailbox_OnDeleteMessageCompleteCallbackInfo>(L)); }, "messageId"},
		{"ListMessagesRecipient", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FMailbox_ListMessagesOptions O;
			O.recipient = TEXT(".");
			return M.GetMailboxInterface()->ListMessages(O, LogInto<FMailbox_OnListMessagesCompleteCallbackInfo>(L)); }, "recipient"},
		{"GetObject", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FObject_GetObjectOptions O;
			O.ObjectId = TEXT("..");
			return M.GetObjectInterface()->GetObject(O, LogInto<FObject_OnGetObjectCompleteCallbackInfo>(L)); }, "objectId"},
		{"GetAccumulator", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetAccumulatorInterface()->GetAccumulator({TEXT("..")}, LogInto<FAccumulator_Accumulator>(L)); }, "accumulatorId"},
		{"AddCapsule", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			FCapsule_AddCapsuleOptions O;
			O.capsuleId = TEXT("..");
			return M.GetCapsuleInterface()->AddCapsule(O, LogInto<FCapsule_Capsule>(L)); }, "capsuleId"},
		{"DeleteBoard", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			return M.GetLeaderboardInterface()->DeleteBoard({TEXT(".")}, LogInto<FLeaderboard_OnDeleteBoardCompleteCallbackInfo>(L)); }, "board_id"},
		{"GetScoreUser", [](FNimbrelModule& M, FNimbrelCallLog& L) {
			// The board id is acceptable, so the record has to name user_id and not board_id.
			return M.GetLeaderboardInterface()->GetScore({TEXT("daily-12"), TEXT("..")}, LogInto<FLeaderboard_BoardEntry>(L)); }, "user_id"},
	};
	for (const FPathValueCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FNimbrelCallLog Log;
		EXPECT_FALSE(Case.Invoke(*Module, Log));
		// Checked before any tick, which shows that the callback ran during the call.
		EXPECT_EQ(Log.Calls, 1);
		TickHttpFrames(10);
		// The same count after ten frames rules out a second, delayed callback.
		EXPECT_EQ(Log.Calls, 1);
		EXPECT_FALSE(Log.bSuccess);
		EXPECT_FALSE(Log.bHadResult);
		// The 400 is made on the client, as the server count below stays at zero.
		EXPECT_EQ(Log.Code, 400);
		EXPECT_NE(Log.Message.find(Case.Placeholder), std::string::npos) << Log.Message;
	}
	// Checked once after the loop, so it covers all the cases together.
	EXPECT_EQ(Server.GetRequestCount(), 0u);
}

// Only the two exact values are refused; dots inside a value are data and go out unchanged.
TEST_F(FNimbrelServiceTest, ValuesWithDotsThatAreNotSegmentsAreSent)
{
	// A default answer serves all four requests, so none has to be queued one by one.
	Server.SetDefault({200, "{}"});
	// Near misses of the refused values: three dots, a leading dot, trailing dots, and two dots
	// followed by a slash.
	const TCHAR* const Ids[] = {TEXT("..."), TEXT(".a"), TEXT("a.."), TEXT("../x")};
	for (const TCHAR* Id : Ids)
	{
		FNimbrelCallLog Log;
		FObject_GetObjectOptions O;
		O.ObjectId = Id;
		EXPECT_TRUE(Module->GetObjectInterface()->GetObject(O, LogInto<FObject_OnGetObjectCompleteCallbackInfo>(Log)));
		// Waiting inside the loop finishes one request before the next starts, so the recorded
		// order matches the order of Ids.
		WaitFor(Log);
		EXPECT_TRUE(Log.bSuccess);
	}
	std::vector<FRecordedHttpRequest> Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 4u);
	EXPECT_EQ(Received[0].Path(), "/gs-quillark/objects/v1/ns/main/objects/...");
	// The slash is encoded, so ../x arrives as the single segment ..%2Fx and does not climb to the
	// parent path.
	EXPECT_EQ(Received[3].Path(), "/gs-quillark/objects/v1/ns/main/objects/..%2Fx");
}
