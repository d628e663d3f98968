/*
 * Checks signing in against a local HTTP server and what the session then does to other calls.
 * SignIn or Authorize sends a request, the server answers with canned data, and ticking the HTTP
 * module runs the callback, which fills an FNimbrelCallLog. The tests then compare that log, the
 * recorded requests and the stored token and account id. Further cases cover calls made without a
 * session, a module destroyed in mid-request and loading through the module manager.
 */
#include "NimbrelTestFixture.h"

#include "NimbrelAccumulatorInterface.h"
#include "NimbrelCapsuleInterface.h"
#include "NimbrelConfigInterface.h"
#include "NimbrelVivoxInterface.h"

using nlohmann::json;

TEST_F(FNimbrelServiceTest, SignInSendsTheCredentialAndKeepsTheSession)
{
	EXPECT_EQ(Auth().GetAccountId(), TEXT(""));
	const FNimbrelCallLog Log = SignIn("session-1", "acc-1");
	EXPECT_EQ(Log.Calls, 1);
	ASSERT_TRUE(Log.bSuccess);
	EXPECT_EQ(Log.Result["account"]["id"], "acc-1");
	EXPECT_EQ(Log.Result["account"]["origin"]["platform"], "STEAM");
	EXPECT_EQ(Log.Result["account"]["displayName"], "Dee");
	EXPECT_EQ(Auth().GetAccountId(), TEXT("acc-1"));
	EXPECT_EQ(Auth().GetAuthToken(), TEXT("session-1"));

	const FRecordedHttpRequest Request = Server.GetRequests()[0];
	EXPECT_EQ(Request.Method, "POST");
	EXPECT_EQ(Request.Target, "/gs-quillark/accounts/v1/ns/main:auth");
	// The sign-in itself is authorised with the anonymous token, as no session exists yet.
	EXPECT_EQ(Request.Header("Authorization"), std::string("Bearer ") + TestAnonymousToken);
	EXPECT_EQ(Request.Header("Content-Type"), "application/json");
	EXPECT_EQ(json::parse(Request.Body), (json{{"code", "platform-code"}, {"platform", "STEAM"}}));
}

TEST_F(FNimbrelServiceTest, SignInNeverCarriesTheSessionToken)
{
	SignIn("session-1");
	SignIn("session-2", "acc-2");
	const std::vector<FRecordedHttpRequest> Requests = Server.GetRequests();
	ASSERT_EQ(Requests.size(), 2u);
	// The second sign-in happens while session-1 is in use, yet it must still carry the anonymous
	// token.
	EXPECT_EQ(Requests[1].Header("Authorization"), std::string("Bearer ") + TestAnonymousToken);
	EXPECT_EQ(Auth().GetAuthToken(), TEXT("session-2"));
	EXPECT_EQ(Auth().GetAccountId(), TEXT("acc-2"));
}

// One unusable sign-in answer: the status and body the server sends, then the code and message the
// callback must report.
struct FBadSignInCase
{
	const char* Name;
	int Status;
	std::string Body;
	int32 Code;
	std::string Message;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FBadSignInCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FNimbrelBadSignInTest : public FNimbrelServiceTest, public ::testing::WithParamInterface<FBadSignInCase>
{
};

// A failed or malformed sign-in answer reports a failure and keeps the session in use.
TEST_P(FNimbrelBadSignInTest, KeepsThePreviousSession)
{
	const FBadSignInCase& Case = GetParam();
	// A working session has to exist first, or the checks at the end could not show that it was
	// kept.
	ASSERT_TRUE(SignIn("session-1", "acc-1").bSuccess);
	Server.Enqueue({Case.Status, Case.Body});
	FNimbrelCallLog Log;
	Auth().Authorize({}, LogInto<FAuth_OnAuthorizeCompleteCallbackInfo>(Log));
	WaitFor(Log);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bSuccess);
	// A failure passes no result object, not even an empty one.
	EXPECT_FALSE(Log.bHadResult);
	EXPECT_EQ(Log.Code, Case.Code);
	EXPECT_EQ(Log.Message, Case.Message);
	EXPECT_EQ(Auth().GetAuthToken(), TEXT("session-1"));
	EXPECT_EQ(Auth().GetAccountId(), TEXT("acc-1"));
}

// Three kinds of failure: a JSON error body supplies its own code and message (1001, "expired"); a
// plain error body gives the HTTP status and the body text (503, "busy"); a 200 without a usable
// string token is reported as 500, "Invalid response".
INSTANTIATE_TEST_SUITE_P(Answers, FNimbrelBadSignInTest,
	::testing::Values(
		FBadSignInCase{"Refused", 401, R"({"code":1001,"message":"expired"})", 1001, "expired"},
		FBadSignInCase{"ServerError", 503, "busy", 503, "busy"},
		FBadSignInCase{"NotJson", 200, "garbage", 500, "Invalid response"},
		FBadSignInCase{"EmptyBody", 200, "", 500, "Invalid response"},
		FBadSignInCase{"NoToken", 200, R"({"account":{"id":"other"}})", 500, "Invalid response"},
		FBadSignInCase{"EmptyToken", 200, R"({"token":"","account":{"id":"other"}})", 500, "Invalid response"},
		FBadSignInCase{"TokenOfTheWrongType", 200, R"({"token":42,"account":{"id":"other"}})", 500, "Invalid response"}),
	[](const ::testing::TestParamInfo<FBadSignInCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FNimbrelServiceTest, LaterRequestsCarryTheNewSession)
{
	SignIn("session-1");
	Server.Enqueue({200, "{}"});
	FNimbrelCallLog Log;
	Module->GetConfigInterface()->GetConfigData(LogInto<FConfig_OnGetConfigDataCompleteCallbackInfo>(Log));
	WaitFor(Log);
	// Index 0 is the sign-in, so index 1 is the config call.
	EXPECT_EQ(Server.GetRequests()[1].Header("Authorization"), "Bearer session-1");
}

TEST_F(FNimbrelServiceTest, SignInWithAnEmptyCompletionStillKeepsTheSession)
{
	Server.Enqueue({200, R"({"token":"timer-session","account":{"id":"acc-7"}})"});
	EXPECT_TRUE(Auth().Authorize({}, TNimbrelCallback<FAuth_OnAuthorizeCompleteCallbackInfo>()));
	// With no callback to wait for, the stored token is the only sign that the answer has been
	// handled, so the loop polls it.
	ASSERT_TRUE(TickHttpUntil([&] { return !Auth().GetAuthToken().IsEmpty(); }));
	EXPECT_EQ(Auth().GetAccountId(), TEXT("acc-7"));
}

TEST_F(FNimbrelServiceTest, SignInThatArrivesAfterTheModuleIsGoneIsDropped)
{
	FCannedHttpResponse Slow;
	// Holding the answer back keeps the request in flight while the module is destroyed.
	Slow.bNeverAnswer = true;
	Server.SetDefault(Slow);
	FNimbrelCallLog Log;
	Auth().Authorize({}, LogInto<FAuth_OnAuthorizeCompleteCallbackInfo>(Log));
	// Waits until the server has the request; otherwise the module could go away before anything
	// was sent.
	ASSERT_TRUE(TickHttpUntil([&] { return Server.GetRequestCount() == 1; }));
	Module.reset();
	// Stopping the server after the module is gone ends the open request, and the ticks below let
	// its completion run. The callback must still not be called.
	Server.Stop();
	TickHttpUntil([] { return FHttpModule::Get().GetHttpManager().GetNumRequests() == 0; });
	TickHttpFrames(5);
	EXPECT_EQ(Log.Calls, 0);
}

TEST_F(FNimbrelServiceTest, ConsoleAccountCallsWithoutASessionFailAtOnce)
{
	FNimbrelCallLog Registered;
	FNimbrelCallLog Uri;
	EXPECT_FALSE(Auth().GetRegisteredKLNAccount(LogInto<FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo>(Registered)));
	EXPECT_FALSE(Auth().GetKLNRegistrationURI(LogInto<FAuth_OnGetKLNRegistrationURICompleteCallbackInfo>(Uri)));
	for (const FNimbrelCallLog* Log : {&Registered, &Uri})
	{
		// The count is already 1 before any tick, so the callback ran inside the call itself.
		EXPECT_EQ(Log->Calls, 1);
		EXPECT_FALSE(Log->bSuccess);
		EXPECT_FALSE(Log->bHadResult);
		EXPECT_EQ(Log->Code, 403);
		EXPECT_EQ(Log->Message, "");
	}
	// The extra frames would expose a second, delayed callback or a request sent after all.
	TickHttpFrames(20);
	EXPECT_EQ(Registered.Calls, 1);
	EXPECT_EQ(Uri.Calls, 1);
	EXPECT_EQ(Server.GetRequestCount(), 0u);
	// An empty callback must be tolerated on the immediate failure path too.
	EXPECT_FALSE(Auth().GetKLNRegistrationURI(TNimbrelCallback<FAuth_OnGetKLNRegistrationURICompleteCallbackInfo>()));
}

TEST_F(FNimbrelServiceTest, VoiceTokensWithoutASessionSendNothingAndNeverCallBack)
{
	FNimbrelCallLog Login;
	FNimbrelCallLog Channel;
	// Unlike the console account calls above, these report the missing session only through the
	// return value.
	EXPECT_FALSE(Module->GetVivoxInterface()->GetVivoxLoginToken(LogInto<FVivox_OnJoinVivoxCallbackInfo>(Login)));
	EXPECT_FALSE(Module->GetVivoxInterface()->GetVivoxChannelToken({}, LogInto<FVivox_OnJoinChannelCallbackInfo>(Channel)));
	TickHttpFrames(20);
	EXPECT_EQ(Login.Calls, 0);
	EXPECT_EQ(Channel.Calls, 0);
	EXPECT_EQ(Server.GetRequestCount(), 0u);
}

TEST_F(FNimbrelServiceTest, UpdateAccumulatorSendsNothing)
{
	FNimbrelCallLog Log;
	EXPECT_FALSE(Module->GetAccumulatorInterface()->UpdateAccumulator({}, LogInto<FAccumulator_OnUpdateAccumulatorCompleteCallbackInfo>(Log)));
	TickHttpFrames(20);
	EXPECT_EQ(Log.Calls, 0);
	EXPECT_EQ(Server.GetRequestCount(), 0u);
}

TEST_F(FNimbrelServiceTest, ModuleHandsOutItsInterfaces)
{
	EXPECT_TRUE(Module->GetAuthInterface().IsValid());
	EXPECT_TRUE(Module->GetConfigInterface().IsValid());
	EXPECT_TRUE(Module->GetObjectInterface().IsValid());
	EXPECT_TRUE(Module->GetLeaderboardInterface().IsValid());
	EXPECT_TRUE(Module->GetAccumulatorInterface().IsValid());
	EXPECT_TRUE(Module->GetMailboxInterface().IsValid());
	EXPECT_TRUE(Module->GetVivoxInterface().IsValid());
	EXPECT_TRUE(Module->GetCapsuleInterface().IsValid());
	// Asking twice gives the same object, so callers share one interface per module.
	EXPECT_EQ(Module->GetAuthInterface().Get(), Module->GetAuthInterface().Get());
	EXPECT_EQ(Module->GetAuthInterface()->Module, Module.get());
	EXPECT_FALSE(Module->IsGameModule());

	// A module that was constructed but not started has no interfaces and cannot add the header.
	FNimbrelModule Unstarted;
	EXPECT_FALSE(Unstarted.GetAuthInterface().IsValid());
	EXPECT_FALSE(Unstarted.ApplyAuthorizationHeader(FHttpModule::Get().CreateRequest()));
}

TEST_F(FNimbrelServiceTest, BearerHeaderOnlyWithASession)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	// A refused call returns false and leaves the request without the header, so the same request
	// can be used again after the sign-in.
	EXPECT_FALSE(Module->ApplyAuthorizationHeader(Request));
	EXPECT_EQ(Request->GetHeader(TEXT("Authorization")), TEXT(""));
	SignIn("session-9");
	EXPECT_TRUE(Module->ApplyAuthorizationHeader(Request));
	EXPECT_EQ(Request->GetHeader(TEXT("Authorization")), TEXT("Bearer session-9"));
}

TEST(NimbrelModuleManager, LoadsByName)
{
	INimbrelModuleInterface& Nimbrel = INimbrelModuleInterface::Get();
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("Nimbrel")));
	EXPECT_TRUE(Nimbrel.GetAuthInterface().IsValid());
	// Repeated lookups return the same module instance.
	EXPECT_EQ(&INimbrelModuleInterface::Get(), &Nimbrel);
}
