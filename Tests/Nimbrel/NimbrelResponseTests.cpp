/*
 * Checks what a caller's callback receives for different service answers, and for no answer at
 * all. Tests on the fixture queue a canned answer on its loopback server or cut the connection,
 * start a call through the module, tick HTTP until the callback has filled an FNimbrelCallLog, and
 * compare that log. The last two tests hand a status and body straight to ParseResponse, with no
 * server. The HTTP module's size limit and timeout outlast one call, so a test that changes either
 * puts the old value back after its wait.
 */
#include "NimbrelTestFixture.h"

#include "Logging/CapturedLog.h"

#include "NimbrelConfigInterface.h"
#include "NimbrelLeaderboardInterface.h"
#include "NimbrelRequest.h"

using nlohmann::json;

// One row: Status and Body are what the server sends, the rest is what the callback must report.
struct FResponseCase
{
	const char* Name;
	int Status;
	std::string Body;
	bool bSuccess;
	// Zero on success. On failure it is the body's own code when that is a nonzero number in
	// range, so 400 with code 12 gives 12; otherwise the HTTP status, so 404 with code 0 gives
	// 404. A success status with an unreadable body gives 500.
	int32 Code;
	// Follows Code: the body's message beside a body code, but the raw body text when the HTTP
	// status had to serve as the code.
	std::string Message;
	// Checked when the call succeeds.
	json Result;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure
// instead of the object's raw bytes.
void PrintTo(const FResponseCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FNimbrelResponseTest : public FNimbrelServiceTest, public ::testing::WithParamInterface<FResponseCase>
{
};

// The status and body of an answer decide the success flag, the error record and the result.
TEST_P(FNimbrelResponseTest, MapsTheAnswerToSuccessCodeAndMessage)
{
	const FResponseCase& Case = GetParam();
	Server.Enqueue({Case.Status, Case.Body});
	FNimbrelCallLog Log;
	ASSERT_TRUE(Module->GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(Log)));
	WaitFor(Log);
	// WaitFor ticks ten frames past the first callback, so a second one would make this 2.
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_EQ(Log.bSuccess, Case.bSuccess);
	EXPECT_EQ(Log.bHadResult, Case.bSuccess);
	EXPECT_EQ(Log.Code, Case.Code);
	EXPECT_EQ(Log.Message, Case.Message);
	if (Case.bSuccess)
	{
		EXPECT_EQ(Log.Result, Case.Result);
	}
}

namespace
{
// The record with nothing filled in, as LogInto writes it. The doubled braces matter: nlohmann
// takes a list of pairs that start with a string as an object, whereas {"config", ""} alone would
// become a two-element array.
const json Defaults = {{"name", ""}, {"data", {{"config", ""}}}};
}

// With status 200 to 206 a member of the wrong type fails the whole call; other statuses are read
// only for code and message. 99999999999 is beyond a 32-bit code, so that row falls back to status
// 400 and the raw body, while a message that is an object costs only the message: code 12 stays.
// Row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Answers, FNimbrelResponseTest,
	::testing::Values(
		FResponseCase{"Ok", 200, R"({"name":"global","data":{"config":"{\"a\":1}"}})", true, 0, "", {{"name", "global"}, {"data", {{"config", "{\"a\":1}"}}}}},
		FResponseCase{"PartialContentIsSuccess", 206, R"({"name":"g"})", true, 0, "", {{"name", "g"}, {"data", {{"config", ""}}}}},
		FResponseCase{"EmptyBodyGivesDefaults", 204, "", true, 0, "", Defaults},
		FResponseCase{"MembersMatchWithoutCase", 200, R"({"NAME":"n","Data":{"CONFIG":"c"}})", true, 0, "", {{"name", "n"}, {"data", {{"config", "c"}}}}},
		FResponseCase{"NullAndUnknownMembersAreIgnored", 200, R"({"name":null,"extra":[1,2],"data":{}})", true, 0, "", Defaults},
		FResponseCase{"Status207IsFailure", 207, "multi", false, 207, "multi", nullptr},
		FResponseCase{"Status304IsFailure", 304, "", false, 304, "", nullptr},
		FResponseCase{"ServiceErrorCodeAndMessage", 400, R"({"code":12,"message":"bad board"})", false, 12, "bad board", nullptr},
		FResponseCase{"ServiceErrorWithoutMessage", 409, R"({"code":2})", false, 2, "", nullptr},
		FResponseCase{"ErrorCodeZeroGivesStatusAndBody", 404, R"({"code":0,"message":"gone"})", false, 404, R"({"code":0,"message":"gone"})", nullptr},
		FResponseCase{"ErrorWithoutCodeGivesStatusAndBody", 500, R"({"message":"oops"})", false, 500, R"({"message":"oops"})", nullptr},
		FResponseCase{"ErrorBodyNotJson", 502, "<html>bad gateway</html>", false, 502, "<html>bad gateway</html>", nullptr},
		FResponseCase{"ErrorCodeOfTheWrongType", 401, R"({"code":"x","message":"m"})", false, 401, R"({"code":"x","message":"m"})", nullptr},
		FResponseCase{"ValidCodeKeptWhenTheMessageDoesNotFit", 400, R"({"code":12,"message":{"text":"m"}})", false, 12, "", nullptr},
		FResponseCase{"ValidCodeAndMessageKeptBesideAnUnknownMember", 400, R"({"message":"m","code":12,"details":[1]})", false, 12, "m", nullptr},
		FResponseCase{"ErrorCodeOutOfRangeGivesStatusAndBody", 400, R"({"code":99999999999,"message":"m"})", false, 400, R"({"code":99999999999,"message":"m"})", nullptr},
		FResponseCase{"SuccessBodyNotJsonIsFailure", 200, "not json", false, 500, "Invalid response", nullptr},
		FResponseCase{"SuccessBodyNotAnObjectIsFailure", 200, "[1,2]", false, 500, "Invalid response", nullptr},
		FResponseCase{"SuccessBodyTruncatedIsFailure", 200, R"({"name":"g")", false, 500, "Invalid response", nullptr},
		FResponseCase{"MemberOfTheWrongTypeIsFailure", 200, R"({"name":5})", false, 500, "Invalid response", nullptr},
		FResponseCase{"NestedMemberOfTheWrongTypeIsFailure", 200, R"({"data":"text"})", false, 500, "Invalid response", nullptr},
		FResponseCase{"TooDeepIsFailure", 200, "{\"data\":" + std::string(400, '[') + std::string(400, ']') + "}", false, 500, "Invalid response", nullptr}),
	[](const ::testing::TestParamInfo<FResponseCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FNimbrelServiceTest, HugeAnswerFailsOnceAsInvalidResponse)
{
	const int64 Previous = FHttpModule::Get().GetMaxResponseBytes();
	FHttpModule::Get().SetMaxResponseBytes(4096);
	// About 64 KB of well-formed JSON against a 4096-byte limit: the size alone makes it fail.
	Server.Enqueue({200, "{\"name\":\"" + std::string(64 * 1024, 'x') + "\"}"});
	FNimbrelCallLog Log;
	Module->GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(Log));
	WaitFor(Log);
	FHttpModule::Get().SetMaxResponseBytes(Previous);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	EXPECT_EQ(Log.Code, 500);
	EXPECT_EQ(Log.Message, "Invalid response");
}

TEST_F(FNimbrelServiceTest, NothingListeningFailsOnceAsInvalidResponse)
{
	SetBaseUrl("http://127.0.0.1:" + std::to_string(FLoopbackHttpServer::FindClosedPort()));
	FNimbrelCallLog Log;
	EXPECT_TRUE(Module->GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(Log)));
	WaitFor(Log);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	EXPECT_EQ(Log.Code, 500);
	EXPECT_EQ(Log.Message, "Invalid response");
}

TEST_F(FNimbrelServiceTest, SilentServiceTimesOutOnce)
{
	FCannedHttpResponse Silent;
	Silent.bNeverAnswer = true;
	Server.SetDefault(Silent);
	const float Previous = FHttpModule::Get().GetHttpTimeout();
	// The server takes the request and never answers, so this timeout is what ends the wait.
	FHttpModule::Get().SetHttpTimeout(0.3f);
	FNimbrelCallLog Log;
	EXPECT_TRUE(Module->GetLeaderboardInterface()->GetScore({TEXT("b"), TEXT("u")}, LogInto<FLeaderboard_BoardEntry>(Log)));
	WaitFor(Log);
	FHttpModule::Get().SetHttpTimeout(Previous);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	EXPECT_EQ(Log.Code, 500);
}

TEST_F(FNimbrelServiceTest, NoServiceAddressFailsOnce)
{
	// SetUp started the module with the server's address, so the call has to read the address
	// after start-up to notice this change.
	SetBaseUrl("");
	FNimbrelCallLog Log;
	Module->GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(Log));
	WaitFor(Log);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	EXPECT_EQ(Server.GetRequestCount(), 0u);
}

// Scores and counters beyond 2^53 arrive exactly.
TEST_F(FNimbrelServiceTest, SixtyFourBitNumbersArriveExactly)
{
	// 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992; the second
	// score is the lowest int64, and 4294967295 is the largest unsigned 32-bit number. LogInto
	// writes the record back to JSON, so both directions are covered.
	Server.Enqueue({200, R"({"board":{"size":4294967295},"entries":[{"id":"a","score":9007199254740993,"rank":1},{"id":"b","score":-9223372036854775808,"rank":2}]})"});
	FNimbrelCallLog Log;
	Module->GetLeaderboardInterface()->RangeEntries({TEXT("b"), 1, 2}, LogInto<FLeaderboard_EntryList>(Log));
	WaitFor(Log);
	ASSERT_TRUE(Log.bSuccess);
	EXPECT_EQ(Log.Result["entries"][0]["score"].get<int64_t>(), 9007199254740993LL);
	EXPECT_EQ(Log.Result["entries"][1]["score"].get<int64_t>(), MIN_int64);
	EXPECT_EQ(Log.Result["board"]["size"].get<uint64_t>(), 4294967295ULL);
}

TEST_F(FNimbrelServiceTest, NumberOutOfItsFieldsRangeIsFailure)
{
	// One past the signed 32-bit maximum of 2147483647; a plain narrowing would turn it into a
	// negative rank.
	Server.Enqueue({200, R"({"entries":[{"rank":2147483648}]})"});
	FNimbrelCallLog Log;
	Module->GetLeaderboardInterface()->RangeEntries({TEXT("b"), 1, 2}, LogInto<FLeaderboard_EntryList>(Log));
	WaitFor(Log);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	EXPECT_EQ(Log.Code, 500);
}

TEST_F(FNimbrelServiceTest, UnboundCallbackIsNotCalled)
{
	Server.Enqueue({200, "{}"});
	EXPECT_TRUE(Module->GetConfigInterface()->GetConfig(TNimbrelCallback<FConfig_OnGetConfigCompleteCallbackInfo>()));
	// With no log to wait on, the test watches the server get the request, then ticks on so the
	// completion can run.
	ASSERT_TRUE(TickHttpUntil([&] { return Server.GetRequestCount() == 1; }));
	TickHttpFrames(20);
}

TEST_F(FNimbrelServiceTest, CompletionAfterTheServiceIsGoneIsDropped)
{
	FCannedHttpResponse Slow;
	Slow.bNeverAnswer = true;
	Server.SetDefault(Slow);
	FNimbrelCallLog Log;
	Module->GetConfigInterface()->GetConfig(LogInto<FConfig_OnGetConfigCompleteCallbackInfo>(Log));
	ASSERT_TRUE(TickHttpUntil([&] { return Server.GetRequestCount() == 1; }));
	// The module goes while its request is still open; stopping the server afterwards ends that
	// request, so the completion arrives with its service gone.
	Module.reset();
	Server.Stop();
	TickHttpUntil([] { return FHttpModule::Get().GetHttpManager().GetNumRequests() == 0; });
	TickHttpFrames(5);
	EXPECT_EQ(Log.Calls, 0);
}

// A fresh checkout has no service address: start-up says so once, so that failing online calls
// have an explanation in the log; a configured address says nothing.
TEST_F(FNimbrelServiceTest, StartupSaysOnceWhenNoServiceAddressIsSet)
{
	for (const bool bConfigured : {false, true})
	{
		SetBaseUrl(bConfigured ? Server.GetBaseUrl() : "");
		// Starts after SetUp has started the fixture's own module, so only lines from Fresh are
		// counted.
		FCapturedLog Captured(TEXT("LogNimbrel"));
		FNimbrelModule Fresh;
		Fresh.StartupModule();
		if (bConfigured)
		{
			EXPECT_TRUE(Captured.Lines.empty());
			continue;
		}
		ASSERT_EQ(Captured.Lines.size(), 1u);
		EXPECT_NE(Captured.Lines[0].find("not configured"), std::string::npos) << Captured.Lines[0];
		EXPECT_NE(Captured.Lines[0].find("ServiceBaseUrl"), std::string::npos) << Captured.Lines[0];
	}
}

TEST(NimbrelResponse, ParserNeverTouchesTheRecordOnAServiceError)
{
	FLeaderboard_BoardEntry Entry;
	Entry.name = TEXT("kept");
	FNimbrelError Error;
	EXPECT_FALSE(Nimbrel::FNimbrelRequest::ParseResponse(500, TEXT("{\"name\":\"x\",\"code\":3}"), FLeaderboard_BoardEntry::StaticStruct(), &Entry, Error));
	EXPECT_EQ(Entry.name, TEXT("kept"));
	EXPECT_EQ(Error.Code, 3);
}

// Only 200 to 206 are successes (1xx statuses never reach a completion over HTTP, so the
// parser is asked directly).
TEST(NimbrelResponse, SuccessRangeIs200To206)
{
	const struct
	{
		int32 Status;
		bool bSuccess;
	} Cases[] = {{199, false}, {200, true}, {201, true}, {204, true}, {206, true}, {207, false}, {304, false}, {404, false}};
	for (const auto& Case : Cases)
	{
		FLeaderboard_BoardEntry Entry;
		FNimbrelError Error;
		EXPECT_EQ(Nimbrel::FNimbrelRequest::ParseResponse(Case.Status, TEXT("body"), FLeaderboard_BoardEntry::StaticStruct(), &Entry, Error), false) << "a non-JSON body never succeeds";
		// Both kinds of status return false here, so the code tells them apart: 206 tries the body
		// and reports 500, 207 reports 207.
		EXPECT_EQ(Error.Code, Case.bSuccess ? 500 : Case.Status) << Case.Status;
		EXPECT_EQ(Nimbrel::FNimbrelRequest::ParseResponse(Case.Status, TEXT("{}"), FLeaderboard_BoardEntry::StaticStruct(), &Entry, Error), Case.bSuccess) << Case.Status;
	}
}
